// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/movehistory.h"

#include <algorithm>

// Moves pass as whole blocks between one flat list of played moves and a stack of steps taken
// back; a new move empties that stack, since its steps followed from a position that is gone.
void MoveHistory::Play(int move) {
    moves_.push_back(move);
    undone_.clear();
}

std::vector<int> MoveHistory::TakeBack(int count) {
    // With 2 moves played, a count of 5 takes back 2. A count of 0 or less stops here, so that no
    // empty step gets onto undone_ and makes CanPlayAgain true.
    count = std::clamp(count, 0, Count());
    if (count == 0) {
        return {};
    }
    std::vector<int> step(moves_.end() - count, moves_.end());
    moves_.resize(moves_.size() - count);
    undone_.push_back(step);
    return step;
}

std::vector<int> MoveHistory::PlayAgain() {
    if (undone_.empty()) {
        return {};
    }
    std::vector<int> step = std::move(undone_.back());
    undone_.pop_back();
    moves_.insert(moves_.end(), step.begin(), step.end());
    return step;
}

void MoveHistory::Clear() {
    moves_.clear();
    undone_.clear();
}

int MoveHistory::StepBack(const std::function<bool(int index)>& byPerson) const {
    // Person, then computer: move 1 is not the person's, move 0 is, so the result is 2 − 0 = 2.
    for (int i = Count() - 1; i >= 0; --i) {
        if (byPerson(i)) {
            return Count() - i;
        }
    }
    return 0;
}
