// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/search.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "games/connectfour/moveorder.h"

namespace connectfour {

namespace {
constexpr int kCells = Position::Cells;

// The most and least a position can still be worth for the player to move,
// who cannot win at once.
int Lowest(const Position& position) {
    return -(kCells - position.Moves()) / 2;
}
int Highest(const Position& position) {
    return (kCells + 1 - position.Moves()) / 2;
}

// A game still going: the player who moved last has no four, and a hole is left.
[[maybe_unused]] bool Going(const Position& position) {
    return position.Moves() < kCells && !Position::HasFour(position.Own() ^ position.Taken());
}
}  // namespace

int Solver::Value(const Position& position) {
    return Value(position, Lowest(position), Highest(position));
}

int Solver::Value(const Position& position, int lowest, int highest) {
    assert(Going(position));
    if (position.CanWinNow()) {
        return WinNowValue(position.Moves());
    }
    lowest = std::max(lowest, Lowest(position));
    highest = std::min(highest, Highest(position));
    // Narrow in with null windows, nearer zero first: most values are small,
    // and a window near zero is cut off soonest.
    while (lowest < highest) {
        int middle = lowest + (highest - lowest) / 2;
        if (middle <= 0 && lowest / 2 < middle) {
            middle = lowest / 2;
        } else if (middle >= 0 && highest / 2 > middle) {
            middle = highest / 2;
        }
        const int found = Negamax(position, middle, middle + 1);
        if (found <= middle) {
            highest = found;
        } else {
            lowest = found;
        }
    }
    return lowest;
}

bool Solver::AtLeast(const Position& position, int value) {
    assert(Going(position));
    assert(-MostValue < value && value <= MostValue);
    if (position.CanWinNow()) {
        return WinNowValue(position.Moves()) >= value;
    }
    return Negamax(position, value - 1, value) >= value;
}

void Solver::CheckLimits() {
    if ((stop_ != nullptr && stop_->load(std::memory_order_relaxed)) || nodes_ >= mostNodes_ ||
        Clock::now() >= deadline_) {
        throw SearchStopped{};
    }
}

// The value within alpha … beta: a result at or below alpha is only an upper
// bound, one at or above beta only a lower bound. The player to move cannot
// win at once.
int Solver::Negamax(const Position& position, int alpha, int beta) {
    assert(alpha < beta && -MostValue <= alpha && beta <= MostValue);
    assert(!position.CanWinNow());
    if ((++nodes_ & 0xfff) == 0) {
        CheckLimits();
    }
    const Position::Bits safe = position.SafeLandings();
    if (safe == 0) {
        return -(kCells - position.Moves()) / 2;  // the other player wins next
    }
    if (position.Moves() >= kCells - 2) {
        return 0;  // the last two counters make no four
    }
    const int lowest = -(kCells - 2 - position.Moves()) / 2;
    if (alpha < lowest) {
        alpha = lowest;
        if (alpha >= beta) {
            return alpha;
        }
    }
    int highest = (kCells - 1 - position.Moves()) / 2;
    const Position::Bits key = position.Key();
    if (const auto bound = table_.Get(key)) {
        if (bound->lower) {
            if (alpha < bound->value) {
                alpha = bound->value;
                if (alpha >= beta) {
                    return alpha;
                }
            }
        } else if (highest > bound->value) {
            highest = bound->value;
        }
    }
    if (beta > highest) {
        beta = highest;
        if (alpha >= beta) {
            return beta;
        }
    }

    // Every move's entry is asked for before any is read, so that the
    // memory's waits overlap.
    std::array<Position::Bits, Position::Width> moves{};
    std::array<Position::Bits, Position::Width> keys{};
    int count = 0;
    for (const int column : kCentreFirst) {
        if (const Position::Bits move = safe & Position::ColumnOf(column)) {
            Position next = position;
            next.Play(move);
            moves[count] = move;
            keys[count] = next.Key();
            table_.Prefetch(keys[count++]);
        }
    }
    MoveOrder order;
    for (int i = 0; i < count; ++i) {
        // A move the table already knows to be good enough ends the search
        // here, before any is searched.
        if (const auto bound = table_.Get(keys[i]);
            bound && !bound->lower && -bound->value >= beta) {
            return -bound->value;
        }
        order.Add(moves[i], position.ThreatsAfter(moves[i]));
    }
    for (const auto& entry : order) {
        Position next = position;
        next.Play(entry.move);
        const int value = -Negamax(next, -beta, -alpha);
        if (value >= beta) {
            table_.PutLower(key, value);
            return value;
        }
        if (value > alpha) {
            alpha = value;
        }
    }
    table_.PutUpper(key, alpha);
    return alpha;
}

}  // namespace connectfour
