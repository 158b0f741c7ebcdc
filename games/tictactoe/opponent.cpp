// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/opponent.h"

#include <algorithm>
#include <array>

namespace tictactoe {

namespace {
// The computer's scan: the target cells in the order it looks at them, each
// with the other two cells of every line through it, in the order tested.
// Unused pair places are {0, 0}.
struct Pair {
    int a, b;
};
struct Target {
    int cell;
    std::array<Pair, 4> pairs;
};
constexpr std::array<Target, 9> kScan = {{
    {3, {{{1, 2}, {6, 9}, {5, 7}}}},
    {2, {{{1, 3}, {5, 8}}}},
    {1, {{{2, 3}, {4, 7}, {5, 9}}}},
    {6, {{{4, 5}, {3, 9}}}},
    {5, {{{4, 6}, {2, 8}, {1, 9}, {3, 7}}}},
    {4, {{{5, 6}, {1, 7}}}},
    {9, {{{7, 8}, {1, 5}, {3, 6}}}},
    {8, {{{7, 9}, {2, 5}}}},
    {7, {{{8, 9}, {1, 4}, {3, 5}}}},
}};

// One move in this many the computer does not look at the lines.
constexpr int kAttention = 20;

bool OnlyFree(const Grid& grid, int target) {
    for (int n = 1; n <= Grid::Cells; ++n) {
        if (n != target && grid.Free(n)) {
            return false;
        }
    }
    return true;
}

// Rolls again and again until a roll falls on a free cell.
int RandomMove(const Grid& grid, const Roll& roll) {
    if (grid.Full()) {
        return 0;  // nowhere to go: rolling again would never end
    }
    int k = roll(Grid::Cells);
    while (!grid.Free(k + 1)) {
        k = roll(Grid::Cells);
    }
    return k + 1;
}
}  // namespace

Mark ComputerMark(Mark human) {
    constexpr std::array<Mark, 3> kOther = {Mark::None, Mark::Cross, Mark::Zero};
    return kOther.at(static_cast<size_t>(human));
}

int OpeningMove(const Roll& roll) {
    return roll(Grid::Cells) + 1;
}

int Answer(const Grid& grid, int humanMoves, const Roll& roll) {
    if (humanMoves >= MoveBudget) {
        return 0;
    }
    const bool attentive = roll(kAttention) != kAttention - 1;
    const auto holds = [&grid](Pair pair) {
        return pair.a != 0 && !grid.Free(pair.a) && grid.At(pair.a) == grid.At(pair.b);
    };
    for (const Target& target : kScan) {
        if (grid.Free(target.cell) && ((attentive && std::ranges::any_of(target.pairs, holds)) ||
                                       OnlyFree(grid, target.cell))) {
            return target.cell;
        }
    }
    return RandomMove(grid, roll);
}

}  // namespace tictactoe
