// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/grid.h"

#include <algorithm>
#include <stdexcept>

namespace tictactoe {

namespace {
// Indexed by a Mark's number, so the order has to follow the enum. FromRows and Rows use the first
// character of "0" and "X"; the empty text has none to take, which is why an empty cell is written
// with a character of its own.
constexpr std::array<std::string_view, 3> kMarkTexts = {"", "0", "X"};
constexpr char kEmptyInRows = '.';

// The eight lines, in the order they are tested.
constexpr std::array<std::array<int, 3>, 8> kLines = {{
    {1, 2, 3},
    {1, 4, 7},
    {1, 5, 9},
    {4, 5, 6},
    {7, 8, 9},
    {3, 5, 7},
    {3, 6, 9},
    {2, 5, 8},
}};
}  // namespace

std::string_view MarkText(Mark mark) {
    return kMarkTexts.at(static_cast<size_t>(mark));
}

Grid Grid::FromRows(std::string_view rows) {
    if (rows.size() != Cells) {
        throw std::invalid_argument("a grid is written as nine cells");
    }
    Grid grid;
    for (int n = 1; n <= Cells; ++n) {
        const char c = rows[n - 1];
        // Only these exact characters count: a small "x" or a space falls through to the throw.
        if (c == MarkText(Mark::Zero)[0]) {
            grid.Place(n, Mark::Zero);
        } else if (c == MarkText(Mark::Cross)[0]) {
            grid.Place(n, Mark::Cross);
        } else if (c != kEmptyInRows) {
            throw std::invalid_argument("a cell is written as 0, X or .");
        }
    }
    return grid;
}

std::string Grid::Rows() const {
    std::string rows;
    for (Mark mark : cells_) {
        rows += mark == Mark::None ? kEmptyInRows : MarkText(mark)[0];
    }
    return rows;
}

bool Grid::Full() const {
    return std::ranges::none_of(cells_, [](Mark mark) { return mark == Mark::None; });
}

int Grid::Count(Mark mark) const {
    return static_cast<int>(std::ranges::count(cells_, mark));
}

Mark Grid::Winner() const {
    const std::optional<std::array<int, 3>> line = WinningLine();
    return line ? At(line->front()) : Mark::None;
}

// The order of kLines decides between two complete lines: with one mark on 1, 2, 3, 5 and 9, the
// result is 1-2-3, not 1-5-9.
std::optional<std::array<int, 3>> Grid::WinningLine() const {
    for (const std::array<int, 3>& line : kLines) {
        const auto& [first, second, third] = line;
        const Mark mark = At(first);
        // Without the test for None, three empty cells would pass as a complete line.
        if (mark != Mark::None && At(second) == mark && At(third) == mark) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace tictactoe
