#pragma once

#include <array>

class QWidget;

namespace toolkit {
class Image;
class Timer;
}  // namespace toolkit

// Nine rows of pictures that fly in from the right edge of a window towards
// the player's picture at its left edge, which moves between the rows. Each
// flying picture keeps its row for good and is stepped by a timer of its own;
// one more timer launches them at random. A picture out of play is parked just
// beyond the right edge with its timer stopped.
//
// Rows are numbered 1 … 9 from the top; the window's tick handlers name them.
class FlightRows {
public:
    static constexpr int Rows = 9;
    static constexpr int Parked = 324;
    static constexpr int Step = 18;
    // The one place where a flying picture meets the player's picture: a step
    // short of passing it.
    static constexpr int MeetingLeft = -18;
    // A step further it has flown out past the left edge.
    static constexpr int GoneLeft = MeetingLeft - Step;
    static constexpr int TopRow = 8;
    static constexpr int BottomRow = 328;
    static constexpr int MiddleRow = 168;
    static constexpr int RowSpacing = 40;
    static constexpr int Size = 32;

    static constexpr int RowTop(int row) { return TopRow + RowSpacing * (row - 1); }

    // The player's picture at the left edge of the middle row, and a row's
    // parked picture, both shown transparent.
    static toolkit::Image* MakePlayer(QWidget* parent);
    static toolkit::Image* MakeFlyer(QWidget* parent, int row);

    FlightRows(toolkit::Image* player, std::array<toolkit::Image*, Rows> flyers,
               std::array<toolkit::Timer*, Rows> timers, toolkit::Timer* launcher);

    // Every row shows the picture of the first.
    void ShareFirstPicture();
    // A new game: the flights step at this interval, every picture is parked
    // and the player is back in the middle row.
    void Reset(int stepInterval);

    // The launcher's tick: a row drawn at random takes off; a picture that
    // flies already is not disturbed, so a tick may launch nothing.
    void Launch();
    // One step of the row's picture to the left. True when it has flown out
    // past the left edge, and is parked.
    bool StepLeft(int row);
    // Whether the row's picture stands where it meets the player: at
    // MeetingLeft, in the player's row.
    bool MeetsPlayer(int row) const;
    void Park(int row);
    // The launcher and every flight stop; the pictures stay where they are.
    void Halt();

    int Left(int row) const;
    // The row the player's picture is in; 0 if it stands between rows.
    int PlayerRow() const;
    // The key of the first of the player's two key fields (0) moves the
    // player up a row, of the second (1) down; past the top or the bottom row,
    // or for any other index, nothing moves.
    void MovePlayer(int keyIndex);

private:
    toolkit::Image* player_;
    std::array<toolkit::Image*, Rows> flyers_;
    std::array<toolkit::Timer*, Rows> timers_;
    toolkit::Timer* launcher_;
};
