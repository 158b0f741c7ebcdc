// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tictactoe {

// What a cell holds. A player's mark goes by the same numbers: 1 "0", 2 "X".
enum class Mark { None = 0, Zero = 1, Cross = 2 };

// What a mark writes in its cell: "", "0" or "X".
std::string_view MarkText(Mark mark);

// The 3 × 3 grid, cells 1 … 9 row by row: 1 2 3 / 4 5 6 / 7 8 9.
class Grid {
public:
    static constexpr int Cells = 9;

    // A position written row by row, a character a cell: "0", "X", or "." for
    // an empty one, as in "00X......".
    static Grid FromRows(std::string_view rows);
    std::string Rows() const;

    Mark At(int cell) const { return cells_.at(cell - 1); }
    bool Free(int cell) const { return At(cell) == Mark::None; }
    void Place(int cell, Mark mark) { cells_.at(cell - 1) = mark; }
    void Clear() { cells_.fill(Mark::None); }

    bool Full() const;
    int Count(Mark mark) const;
    // The mark of three in a row, column or diagonal; of two such lines the one
    // tested first decides. None while no line is complete.
    Mark Winner() const;
    // The cells of that line, first to last; none while no line is complete.
    std::optional<std::array<int, 3>> WinningLine() const;

private:
    std::array<Mark, Cells> cells_{};
};

}  // namespace tictactoe
