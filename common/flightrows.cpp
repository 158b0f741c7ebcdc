#include "common/flightrows.h"

#include "common/random.h"
#include "toolkit/image.h"
#include "toolkit/timer.h"

using toolkit::Image;

Image* FlightRows::MakePlayer(QWidget* parent) {
    auto* image = new Image(parent, 0, MiddleRow, Size, Size);
    image->SetTransparent(true);
    return image;
}

Image* FlightRows::MakeFlyer(QWidget* parent, int row) {
    auto* image = new Image(parent, Parked, RowTop(row), Size, Size);
    image->SetTransparent(true);
    return image;
}

FlightRows::FlightRows(Image* player, std::array<Image*, Rows> flyers,
                       std::array<toolkit::Timer*, Rows> timers, toolkit::Timer* launcher)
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
    for (int row = 1; row <= Rows; ++row) {
        Park(row);
    }
    player_->move(0, MiddleRow);
}

void FlightRows::Launch() {
    timers_[Random(Rows)]->SetEnabled(true);
}

bool FlightRows::StepLeft(int row) {
    Image* flyer = flyers_[row - 1];
    flyer->move(flyer->x() - Step, flyer->y());
    if (flyer->x() > GoneLeft) {
        return false;
    }
    Park(row);
    return true;
}

bool FlightRows::MeetsPlayer(int row) const {
    const Image* flyer = flyers_[row - 1];
    return flyer->y() == player_->y() && flyer->x() == MeetingLeft;
}

void FlightRows::Park(int row) {
    timers_[row - 1]->SetEnabled(false);
    Image* flyer = flyers_[row - 1];
    flyer->move(Parked, flyer->y());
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
    for (int row = 1; row <= Rows; ++row) {
        if (flyers_[row - 1]->y() == player_->y()) {
            return row;
        }
    }
    return 0;
}

void FlightRows::MovePlayer(int keyIndex) {
    const int top = player_->y();
    if (keyIndex == 0 && top > TopRow) {
        player_->move(0, top - RowSpacing);
    } else if (keyIndex == 1 && top < BottomRow) {
        player_->move(0, top + RowSpacing);
    }
}
