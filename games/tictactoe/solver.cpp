// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/solver.h"

#include <algorithm>

namespace tictactoe {

namespace {
constexpr int kPositions = 19683;  // 3 to the 9th
// Lies far outside the values a game can have, so it can mark an entry not yet worked out.
constexpr std::int8_t kUnknown = INT8_MIN;

// Reads the cells as nine base-3 digits, cell 1 the highest, then doubles that to add the mover. A
// lone X in cell 9 with X to move gives 2 * 2 + 1 = 5; the largest key, 39365, just fits the table
// of 2 * kPositions.
int Key(const Grid& grid, Mark toMove) {
    int key = 0;
    for (int n = 1; n <= Grid::Cells; ++n) {
        key = key * 3 + static_cast<int>(grid.At(n));
    }
    return key * 2 + (toMove == Mark::Cross ? 1 : 0);
}

// The mark a win's value is won with, the winner's own count.
constexpr int WinningMark(int winValue) {
    return WinValue(0) - winValue;
}

// How far a cell lies from the centre, as squares of the distance.
int FromCentre(int cell) {
    // The centre gives 0, the side cells 1 and the corners 2.
    const int dx = (cell - 1) % 3 - 1;
    const int dy = (cell - 1) / 3 - 1;
    return dx * dx + dy * dy;
}
}  // namespace

Mark Other(Mark mark) {
    return mark == Mark::Zero ? Mark::Cross : Mark::Zero;
}

Solver::Solver() = default;
Solver::~Solver() = default;

int Solver::Value(const Grid& grid, Mark toMove) {
    if (!known_) {
        known_ = std::make_unique<std::int8_t[]>(2 * kPositions);
        std::fill_n(known_.get(), 2 * kPositions, kUnknown);
    }
    // The reference survives the recursion below because the table is never reallocated, and
    // deeper calls hold more marks, so they write other entries.
    std::int8_t& known = known_[Key(grid, toMove)];
    if (known == kUnknown) {
        Grid scratch = grid;
        int best = INT8_MIN;
        for (int n = 1; n <= Grid::Cells; ++n) {
            if (scratch.Free(n)) {
                best = std::max(best, ValueOfMove(scratch, n, toMove));
            }
        }
        known = static_cast<std::int8_t>(best);
    }
    return known;
}

// Tries the move on the caller's grid and takes it back before returning, so one scratch grid
// serves a whole search.
int Solver::ValueOfMove(Grid& grid, int cell, Mark toMove) {
    grid.Place(cell, toMove);
    int value = 0;
    if (grid.Winner() == toMove) {
        value = WinValue(grid.Count(toMove));
    } else if (!grid.Full()) {
        // The other player's best is this player's worst, hence the sign. A grid filled without a
        // line keeps 0.
        value = -Value(grid, Other(toMove));
    }
    grid.Place(cell, Mark::None);
    return value;
}

Analysis Solver::Analyse(const Grid& grid, Mark toMove) {
    Analysis analysis;
    Grid scratch = grid;
    for (int n = 1; n <= Grid::Cells; ++n) {
        if (scratch.Free(n)) {
            analysis[n - 1] = ValueOfMove(scratch, n, toMove);
        }
    }
    return analysis;
}

int BestCell(const Analysis& analysis) {
    int best = 0;
    for (int n = 1; n <= Grid::Cells; ++n) {
        const std::optional<int>& value = analysis[n - 1];
        if (!value) {
            continue;
        }
        // The strict comparisons keep the earlier cell on a full tie.
        if (best == 0 || *value > *analysis[best - 1] ||
            (*value == *analysis[best - 1] && FromCentre(n) < FromCentre(best))) {
            best = n;
        }
    }
    return best;
}

std::optional<int> MarksToEnd(int value, const Grid& grid, Mark toMove) {
    if (value > 0) {
        // With value 3 and two marks placed, the win comes with mark 6 - 3 = 3, so 3 - 2 = 1 mark
        // is left to place.
        return WinningMark(value) - grid.Count(toMove);
    }
    if (value < 0) {
        // The other's winning mark comes after as many of ours as it has to place.
        return WinningMark(-value) - grid.Count(Other(toMove));
    }
    return std::nullopt;
}

}  // namespace tictactoe
