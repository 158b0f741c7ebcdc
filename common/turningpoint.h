// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <span>

// Where a finished game of two sides was decided, from the exact value of
// every move. The sides take turns: move 0 is the first side's, move 1 the
// second's, and so on.
//
// A value is seen from the side that made the move, and only its sign counts
// (any scale will do): more than 0 a win, 0 a draw, less than 0 a loss.
struct MoveValue {
    int best;    // the best the position offered the side to move
    int played;  // what the move it played leads to
};

// The move that turned a finished game (0 the first), or none when the
// outcome never changed. In a won game it is the loser's first move that
// threw away a better outcome: a win that became a draw or a loss, or a draw
// that became a loss. In a drawn game it is the first move where either side
// threw away a win. winner: the side that won (0 the first side, 1 the
// second), none for a draw.
std::optional<int> TurningPoint(std::span<const MoveValue> moves, std::optional<int> winner);

// The band's line for it, with the game's own word for where a move goes
// ("sarake", "ruutu"): "Käänne: siirto M, sarake C", M counting from 1 and
// place the move's own number, or "Ei käännettä".
QString TurningPointText(std::optional<int> move, int place, const QString& placeWord);
