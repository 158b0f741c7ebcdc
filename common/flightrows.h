// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

class QWidget;

namespace toolkit {
class Image;
class Timer;
}  // namespace toolkit

// The geometry of nine rows along which pictures fly in from the right edge
// of a window towards the player's picture at its left edge, which moves
// between the rows. Plain numbers only: the pictures' places are kept by the
// pictures themselves, and these rules tell where they go next.
//
// Rows are numbered 1 … 9 from the top.
namespace rows {
constexpr int Rows = 9;
constexpr int Parked = 324;
constexpr int Step = 18;
// The one place where a flying picture meets the player's picture: a step
// short of passing it.
constexpr int MeetingLeft = -18;
// A step further it has flown out past the left edge.
constexpr int GoneLeft = MeetingLeft - Step;
constexpr int TopRow = 8;
constexpr int BottomRow = 328;
constexpr int MiddleRow = 168;
constexpr int RowSpacing = 40;
constexpr int Size = 32;

constexpr int RowTop(int row) {
    return TopRow + RowSpacing * (row - 1);
}
// The row whose pictures fly at top; 0 between rows.
int RowAt(int top);

// Whether a picture that already stands at the meeting place meets the player
// who moves into its row: in Väistely the circle runs into the triangle, in
// Tähtäys the target flies on past the gun.
enum class Meeting { AfterTheStep, AlsoBeforeTheStep };
enum class Outcome { Flying, Met, Gone };
struct Move {
    int left;  // where the picture stands now; Parked once it is gone
    Outcome outcome;
};
// One step to the left of the picture at left in the row at top, with the
// player's picture at playerTop. A picture that meets the player stays at
// the meeting place.
Move StepLeft(int left, int top, int playerTop, Meeting meeting);

// The player's top after a key: the first of the player's two key fields (0)
// moves up a row, the second (1) down; past the top or the bottom row, or for
// any other index, nothing moves.
int MovedPlayerTop(int playerTop, int keyIndex);
}  // namespace rows

// The rows' pictures in a window: the player's picture, one flying picture
// and its step timer per row, and a timer that launches them at random. A
// picture out of play is parked just beyond the right edge with its timer
// stopped.
class FlightRows {
public:
    // The player's picture at the left edge of the middle row, and a row's
    // parked picture, both shown transparent.
    static toolkit::Image* MakePlayer(QWidget* parent);
    static toolkit::Image* MakeFlyer(QWidget* parent, int row);

    FlightRows(toolkit::Image* player, std::array<toolkit::Image*, rows::Rows> flyers,
               std::array<toolkit::Timer*, rows::Rows> timers, toolkit::Timer* launcher);

    // Every row shows the picture of the first.
    void ShareFirstPicture();
    // A new game: the flights step at this interval, every picture is parked
    // and the player is back in the middle row.
    void Reset(int stepInterval);
    // At "NYT": the launcher starts.
    void StartLaunching();

    // The launcher's tick: a row drawn at random takes off; a picture that
    // flies already is not disturbed, so a tick may launch nothing.
    void Launch();
    // A row's step timer: one step of its picture, which is parked once gone.
    rows::Outcome Step(int row, rows::Meeting meeting);
    void Park(int row);
    // The launcher and every flight stop; the pictures stay where they are.
    void Halt();

    int Left(int row) const;
    // The row the player's picture is in; 0 if it stands between rows.
    int PlayerRow() const;
    void MovePlayer(int keyIndex);

private:
    toolkit::Image* player_;
    std::array<toolkit::Image*, rows::Rows> flyers_;
    std::array<toolkit::Timer*, rows::Rows> timers_;
    toolkit::Timer* launcher_;
};
