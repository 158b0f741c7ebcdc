// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/lookahead.h"

#include <algorithm>
#include <bit>

#include "games/connectfour/moveorder.h"

namespace connectfour {

namespace {
using Bits = Position::Bits;
constexpr int kCells = Position::Cells;

struct Stopped {};

// Every hole of the rows counted 1, 3, 5 from the bottom: the first player
// can hope to fill those last, the second player the others (each fills
// alternate holes of a column that the other leaves alone).
constexpr Bits OddRows() {
    Bits rows = 0;
    for (int r = 0; r < Position::Height; r += 2) {
        rows |= Position::Bottom() << r;
    }
    return rows;
}

int Count(Bits bits) {
    return std::popcount(bits);
}
}  // namespace

int Evaluation::Score(const Position& position) const {
    const Bits own = position.Own();
    const Bits other = own ^ position.Taken();
    const Bits ownThreats = position.OwnThreats();
    const Bits otherThreats = position.OpponentThreats();
    // The player to move is the first player when an even number has been played.
    const bool first = position.Moves() % 2 == 0;
    const Bits ownRows = first ? OddRows() : (Position::Board() ^ OddRows());
    const Bits otherRows = Position::Board() ^ ownRows;
    const Bits middle = Position::ColumnOf(3);
    const Bits beside = Position::ColumnOf(2) | Position::ColumnOf(4);
    return threat * (Count(ownThreats) - Count(otherThreats)) +
           threatOnRow * (Count(ownThreats & ownRows) - Count(otherThreats & otherRows)) +
           centre * (Count(own & middle) - Count(other & middle)) +
           nextToCentre * (Count(own & beside) - Count(other & beside));
}

std::optional<std::array<std::optional<int>, Position::Width>> Lookahead::Columns(
    const Position& position, int depth, const std::atomic<bool>& stop,
    Clock::time_point deadline) {
    stop_ = &stop;
    deadline_ = deadline;
    std::array<std::optional<int>, Position::Width> values{};
    int best = -2 * Win;
    try {
        for (const int column : kCentreFirst) {
            if (!position.CanPlay(column)) {
                continue;
            }
            if (position.WinsIn(column)) {
                values[column] = Win + kCells - position.Moves();
                best = std::max(best, *values[column]);
                continue;
            }
            Position next = position;
            next.PlayColumn(column);
            // Just below the best so far: a worse column is cut off soon, and
            // one as good gets its exact value, so that ties are real.
            values[column] = -Negamax(next, depth - 1, -2 * Win, -(best - 1));
            best = std::max(best, *values[column]);
        }
    } catch (const Stopped&) {
        return std::nullopt;
    }
    return values;
}

// The value of the position within alpha … beta, seen this many moves ahead.
int Lookahead::Negamax(const Position& position, int depth, int alpha, int beta) {
    if ((++nodes_ & 0x3ff) == 0 &&
        (stop_->load(std::memory_order_relaxed) || Clock::now() >= deadline_)) {
        throw Stopped{};
    }
    if (position.CanWinNow()) {
        return Win + kCells - position.Moves();
    }
    const Bits safe = position.SafeLandings();
    if (safe == 0) {
        return -(Win + kCells - position.Moves() - 1);  // the other player wins next
    }
    if (position.Moves() >= kCells - 1) {
        return 0;  // the last counter makes no four
    }
    if (depth <= 0) {
        return evaluation_.Score(position);
    }
    MoveOrder order;
    for (const int column : kCentreFirst) {
        if (const Bits move = safe & Position::ColumnOf(column)) {
            order.Add(move, position.ThreatsAfter(move));
        }
    }
    for (const auto& entry : order) {
        Position next = position;
        next.Play(entry.move);
        const int value = -Negamax(next, depth - 1, -beta, -alpha);
        if (value >= beta) {
            return value;
        }
        if (value > alpha) {
            alpha = value;
        }
    }
    return alpha;
}

}  // namespace connectfour
