// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

namespace connectfour {

// Player 1 drops blue counters, player 2 red ones.
enum class Player { Blue, Red };

constexpr Player Opponent(Player player) {
    return player == Player::Blue ? Player::Red : Player::Blue;
}

// The board of Neljän suora: 7 columns of 6 holes, whose counter is in each,
// where a dropped counter lands, and whether it makes four in a row. Columns
// count 1 … 7 from the left and rows 1 … 6 from the top, as a player sees them.
class Board {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;
    static constexpr int CountersEach = 21;  // 42 holes, half to each player

    // The counter in a hole, or none.
    std::optional<Player> At(int column, int row) const;

    // The player's counter falls to the lowest empty hole of the column: the
    // row it lands in, or none when the column is full, and then nothing
    // changes. Turns are the caller's: players take turns, so neither drops
    // more than their 21.
    std::optional<int> Drop(int column, Player player);

    // The owner of the counter dropped last when it completes four of its
    // colour in a line, horizontally, vertically or diagonally; none
    // otherwise, and before the first drop. Only lines through that counter
    // count: any other was found when it was made.
    std::optional<Player> LastDropWinner() const;

    int CountersLeft(Player player) const;
    // Both players have dropped all their counters: every hole is taken.
    bool Full() const;

private:
    std::optional<Player>& Hole(int column, int row);

    std::array<std::array<std::optional<Player>, Rows>, Columns> holes_{};
    std::array<int, 2> dropped_{};
    int lastColumn_ = 0;  // 0 before the first drop
    int lastRow_ = 0;
};

}  // namespace connectfour
