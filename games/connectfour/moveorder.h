// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "games/connectfour/position.h"

namespace connectfour {

// The columns from the centre out: central counters take part in more lines,
// so they are tried first among otherwise equal moves.
inline constexpr std::array<int, Position::Width> kCentreFirst = {3, 2, 4, 1, 5, 0, 6};

// The moves of a position in the order to try them: best score first, and
// among equal scores in the order they were added.
class MoveOrder {
public:
    void Add(Position::Bits move, int score) {
        int at = count_++;
        // Moves come in centre-first order: an equal score stays behind.
        while (at > 0 && entries_[at - 1].score < score) {
            entries_[at] = entries_[at - 1];
            --at;
        }
        entries_[at] = {move, score};
    }

    const auto* begin() const { return entries_.data(); }
    const auto* end() const { return entries_.data() + count_; }

private:
    struct Entry {
        Position::Bits move;
        int score;
    };
    std::array<Entry, Position::Width> entries_{};
    int count_ = 0;
};

}  // namespace connectfour
