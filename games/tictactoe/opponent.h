// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "games/tictactoe/grid.h"

namespace tictactoe {

// A roll of chance: a whole number in 0 … n − 1. The game rolls the program's
// shared generator; tests roll from a script.
using Roll = std::function<int(int n)>;

// The computer plays the mark the human does not, and none while the human
// has none.
Mark ComputerMark(Mark human);

// The human's moves in a game the human starts: the fifth fills the grid.
inline constexpr int MoveBudget = 5;

// The computer's first mark when it starts, on the empty grid: any cell,
// from one roll of 9.
int OpeningMove(const Roll& roll);

// Where the computer answers the human's move number humanMoves (counted from
// 1) on this grid: a cell 1 … 9, or 0 when it does not move.
//
// It looks at no line and rolls nothing once the human has made MoveBudget
// moves. Otherwise it rolls 20 for its attention: on a 19 it overlooks every
// line. It then scans the free cells in a fixed order and takes the first
// that completes a pair of equal marks, the human's or its own, or that is
// the last free cell. Failing that it rolls 9 until the roll falls on a free
// cell; with no free cell it does not move.
int Answer(const Grid& grid, int humanMoves, const Roll& roll);

}  // namespace tictactoe
