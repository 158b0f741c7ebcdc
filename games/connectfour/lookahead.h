// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "games/connectfour/position.h"

namespace connectfour {

// How a position looks to the player to move, without searching it to the
// end: its threats (holes that would complete four), worth more on the rows
// where the player can hope to fill them last, and its counters near the
// centre, which share in the most lines.
struct Evaluation {
    int threat = 8;        // a hole that would complete four
    int threatOnRow = 0;   // more for a threat on one of the player's own rows
    int centre = 0;        // a counter in the middle column
    int nextToCentre = 0;  // a counter in either column beside it

    int Score(const Position& position) const;
};

// A search to a fixed depth in moves, with the evaluation at its leaves: the
// value of each column that the player to move can play, exact for what the
// search sees, so that equally good moves tie.
class Lookahead {
public:
    using Clock = std::chrono::steady_clock;

    // What a four completed within the depth is worth; above any evaluation,
    // and more the sooner it comes.
    static constexpr int Win = 100000;

    explicit Lookahead(Evaluation evaluation) : evaluation_(evaluation) {}

    // The value of each open column (none for a full one) at this depth, or
    // none when stop was raised or the deadline passed first. The best
    // columns' values are exact; a worse column's may be only a bound below
    // the best.
    std::optional<std::array<std::optional<int>, Position::Width>> Columns(
        const Position& position, int depth, const std::atomic<bool>& stop,
        Clock::time_point deadline = Clock::time_point::max());

private:
    int Negamax(const Position& position, int depth, int alpha, int beta);

    Evaluation evaluation_;
    const std::atomic<bool>* stop_ = nullptr;
    Clock::time_point deadline_;
    std::uint64_t nodes_ = 0;
};

}  // namespace connectfour
