// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/board.h"

namespace connectfour {

namespace {
// The windows of four holes that can hold the counter just dropped, in the
// order they are tested. The counter is hole `at` of its window, whose holes
// run (c + (k − at) × dc, r + (k − at) × dr) for k = 0 … 3; a window that does
// not lie wholly on the board is not tested.
struct FourWindow {
    int dc, dr, at;
};
constexpr std::array<FourWindow, 13> kWindows = {{
    // rising diagonals: a column right, a row up
    {1, -1, 0},
    {1, -1, 1},
    {1, -1, 2},
    {1, -1, 3},
    // falling diagonals
    {1, 1, 0},
    {1, 1, 1},
    {1, 1, 2},
    {1, 1, 3},
    // horizontals
    {1, 0, 0},
    {1, 0, 1},
    {1, 0, 2},
    {1, 0, 3},
    // The counter just dropped is the top of its column: only the three holes
    // below it can make its vertical four.
    {0, 1, 0},
}};

bool OnBoard(int column, int row) {
    return column >= 1 && column <= Board::Columns && row >= 1 && row <= Board::Rows;
}
}  // namespace

std::optional<Player> Board::At(int column, int row) const {
    return holes_.at(column - 1).at(row - 1);
}

std::optional<Player>& Board::Hole(int column, int row) {
    return holes_.at(column - 1).at(row - 1);
}

std::optional<int> Board::Drop(int column, Player player) {
    for (int row = Rows; row >= 1; --row) {
        if (!At(column, row)) {
            Hole(column, row) = player;
            ++dropped_[static_cast<int>(player)];
            lastColumn_ = column;
            lastRow_ = row;
            return row;
        }
    }
    return std::nullopt;
}

std::optional<Player> Board::LastDropWinner() const {
    if (lastColumn_ == 0) {
        return std::nullopt;
    }
    const std::optional<Player> owner = At(lastColumn_, lastRow_);
    for (const FourWindow& w : kWindows) {
        const int firstColumn = lastColumn_ - w.at * w.dc;
        const int firstRow = lastRow_ - w.at * w.dr;
        if (!OnBoard(firstColumn, firstRow) ||
            !OnBoard(firstColumn + 3 * w.dc, firstRow + 3 * w.dr)) {
            continue;
        }
        bool complete = true;
        for (int k = 0; k < 4 && complete; ++k) {
            complete = At(firstColumn + k * w.dc, firstRow + k * w.dr) == owner;
        }
        if (complete) {
            return owner;
        }
    }
    return std::nullopt;
}

int Board::CountersLeft(Player player) const {
    return CountersEach - dropped_[static_cast<int>(player)];
}

bool Board::Full() const {
    return CountersLeft(Player::Blue) == 0 && CountersLeft(Player::Red) == 0;
}

}  // namespace connectfour
