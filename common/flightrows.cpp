// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/flightrows.h"

#include "common/random.h"
#include "toolkit/image.h"
#include "toolkit/time/timer.h"

using toolkit::Image;

namespace rows {

// Flies pictures leftwards along nine rows and moves the player's picture between them. The
// functions in rows compute places from plain numbers; FlightRows reads the present places from
// the pictures, applies those functions and moves the pictures, so it stores no position itself.
// Launch switches on a row's timer, Step moves that row's picture, and Park ends the flight and
// leaves the row free for another launch. Rows count from 1 but the arrays from 0, hence the row -
// 1.
int RowAt(int top) {
    for (int row = 1; row <= Rows; ++row) {
        if (RowTop(row) == top) {
            return row;
        }
    }
    return 0;
}

Move StepLeft(int left, int top, int playerTop, Meeting meeting) {
    // The exact comparison relies on Parked being a whole number of steps from MeetingLeft: 324 -
    // 19 × 18 = -18. A change to any of the three constants must keep that.
    const auto meets = [&](int at) { return top == playerTop && at == MeetingLeft; };
    if (meeting == Meeting::AlsoBeforeTheStep && meets(left)) {
        return {left, Outcome::Met};
    }
    const int next = left - rows::Step;
    // A picture at -18 would go to -36, which equals GoneLeft, so it is parked instead of being
    // shown there.
    if (next <= GoneLeft) {
        return {Parked, Outcome::Gone};
    }
    return {next, meets(next) ? Outcome::Met : Outcome::Flying};
}

int MovedPlayerTop(int playerTop, int keyIndex) {
    if (keyIndex == 0 && playerTop > TopRow) {
        return playerTop - RowSpacing;
    }
    if (keyIndex == 1 && playerTop < BottomRow) {
        return playerTop + RowSpacing;
    }
    return playerTop;
}

}  // namespace rows

Image* FlightRows::MakePlayer(QWidget* parent) {
    auto* image = new Image(parent, 0, rows::MiddleRow, rows::Size, rows::Size);
    image->SetTransparent(true);
    return image;
}

Image* FlightRows::MakeFlyer(QWidget* parent, int row) {
    auto* image = new Image(parent, rows::Parked, rows::RowTop(row), rows::Size, rows::Size);
    image->SetTransparent(true);
    return image;
}

FlightRows::FlightRows(Image* player, std::array<Image*, rows::Rows> flyers,
                       std::array<toolkit::Timer*, rows::Rows> timers, toolkit::Timer* launcher)
    : player_(player), flyers_(flyers), timers_(timers), launcher_(launcher) {}

void FlightRows::ShareFirstPicture() {
    for (Image* flyer : flyers_) {
        if (flyer != flyers_[0]) {
            flyer->SetPicture(flyers_[0]->Picture());
        }
    }
}

void FlightRows::Reset(int stepInterval) {
    for (toolkit::Timer* timer : timers_) {
        timer->SetInterval(stepInterval);
    }
    // Parking also stops each row's timer, but the launcher keeps its state; Halt is what stops
    // it.
    for (int row = 1; row <= rows::Rows; ++row) {
        Park(row);
    }
    player_->move(0, rows::MiddleRow);
}

void FlightRows::StartLaunching() {
    launcher_->SetEnabled(true);
}

void FlightRows::Launch() {
    // The drawn number is used as an array index, not as a row number, so it has to lie in 0 … 8.
    timers_[Random(rows::Rows)]->SetEnabled(true);
}

rows::Outcome FlightRows::Step(int row, rows::Meeting meeting) {
    Image* flyer = flyers_[row - 1];
    const rows::Move step = rows::StepLeft(flyer->x(), flyer->y(), player_->y(), meeting);
    // Park is needed here because the timer must stop as well. After Met the row's timer is left
    // running, and the caller decides what follows.
    if (step.outcome == rows::Outcome::Gone) {
        Park(row);
    } else {
        flyer->move(step.left, flyer->y());
    }
    return step.outcome;
}

void FlightRows::Park(int row) {
    timers_[row - 1]->SetEnabled(false);
    Image* flyer = flyers_[row - 1];
    flyer->move(rows::Parked, flyer->y());
}

void FlightRows::Halt() {
    launcher_->SetEnabled(false);
    for (toolkit::Timer* timer : timers_) {
        timer->SetEnabled(false);
    }
}

int FlightRows::Left(int row) const {
    return flyers_[row - 1]->x();
}

int FlightRows::PlayerRow() const {
    return rows::RowAt(player_->y());
}

void FlightRows::MovePlayer(int keyIndex) {
    player_->move(0, rows::MovedPlayerTop(player_->y(), keyIndex));
}
