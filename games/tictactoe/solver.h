// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "games/tictactoe/grid.h"

namespace tictactoe {

// A position's exact value for the player to move, with perfect play on both
// sides: 0 for a draw; a win is positive and worth more the sooner it comes, a
// loss negative and worth more the later it comes. Winning with one's own k-th
// mark of the game is worth 6 − k; losing to the other's k-th, −(6 − k).
constexpr int WinValue(int mark) {
    return 6 - mark;
}

// The value of placing in each cell 1 … 9 (at 0 … 8) for the player to move,
// as Solver counts values; none for a taken cell.
using Analysis = std::array<std::optional<int>, Grid::Cells>;

// The whole game is small enough to know exactly: every position met is
// remembered, so a game's values cost a few thousand positions at most.
class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // The value of a game still going (no line, a free cell) for the player
    // who places toMove. Positions that play cannot reach (more marks of one
    // kind than turns allow) are valued all the same, by the marks they hold.
    int Value(const Grid& grid, Mark toMove);
    // The value of each free cell for that player.
    Analysis Analyse(const Grid& grid, Mark toMove);

private:
    // The value of placing toMove in a free cell.
    int ValueOfMove(Grid& grid, int cell, Mark toMove);

    // By position and mover; made at the first question.
    std::unique_ptr<std::int8_t[]> known_;
};

// Where a perfect player places: the best value (so the quickest win or the
// slowest loss), among equals the cell nearest the centre, then the first in
// reading order; 0 when no cell is free.
int BestCell(const Analysis& analysis);

// How many of its own marks, this one counted, the player to move places up to
// the end a move's value foretells: to its winning mark, or to the other's;
// none for a draw.
std::optional<int> MarksToEnd(int value, const Grid& grid, Mark toMove);

// The other player's mark.
Mark Other(Mark mark);

}  // namespace tictactoe
