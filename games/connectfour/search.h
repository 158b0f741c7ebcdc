// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "games/connectfour/position.h"
#include "games/connectfour/table.h"

namespace connectfour {

// A position's exact game value for the player to move, with perfect play on
// both sides: 0 for a draw; a win is positive and worth more the sooner it
// comes, a loss negative and worth more the later it comes. Winning with
// one's k-th counter of the game is worth 22 − k.
constexpr int WinNowValue(int moves) {
    return (Position::Cells + 1 - moves) / 2;
}

// The search was told to stop, or ran out of time, before it knew.
struct SearchStopped {};

// The exact search: negamax with alpha-beta on a null window, narrowing in on
// the value, with the table remembering bounds between searches and
// positions, threatening moves first, and the moves that hand the other
// player a win left out.
class Solver {
public:
    using Clock = std::chrono::steady_clock;

    explicit Solver(TranspositionTable& table) : table_(table) {}

    // Makes Value and Test throw SearchStopped once stop is raised or the
    // deadline has passed.
    void Limit(const std::atomic<bool>* stop, Clock::time_point deadline) {
        stop_ = stop;
        deadline_ = deadline;
    }
    // The same once this many positions have been searched, counted from now.
    void LimitNodes(std::uint64_t most) { mostNodes_ = nodes_ + most; }

    // The value of a position of a game still going; the narrower the
    // bounds already known, the sooner it is found.
    int Value(const Position& position);
    int Value(const Position& position, int lowest, int highest);
    // Whether the value is at least this, in the cheapest way: one window.
    bool AtLeast(const Position& position, int value);

    std::uint64_t Nodes() const { return nodes_; }

private:
    int Negamax(const Position& position, int alpha, int beta);
    void CheckLimits();

    TranspositionTable& table_;
    const std::atomic<bool>* stop_ = nullptr;
    Clock::time_point deadline_ = Clock::time_point::max();
    std::uint64_t nodes_ = 0;
    std::uint64_t mostNodes_ = UINT64_MAX;
};

}  // namespace connectfour
