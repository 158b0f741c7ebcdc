// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

namespace connectfour {

// How well the computer plays, weakest first.
enum class Level { Helppo, Normaali, Vaikea, Mestari };

// A roll of chance: a whole number in 0 … n − 1. The game rolls the program's
// shared generator; tests roll from a script.
using Roll = std::function<int(int n)>;

// The columns a level would play in a position, each with its weight: the
// moves it finds equally good, or for Helppo its lean to the centre. Only
// open columns ever have a weight.
struct Choice {
    std::array<int, 7> weight{};  // columns 1 … 7 at 0 … 6; 0: never played

    bool Empty() const;
};

// One column 1 … 7 of the choice, from one roll of the weights' sum, each
// column as likely as its weight; 0 for an empty choice, with no roll.
int Draw(const Choice& choice, const Roll& roll);

}  // namespace connectfour
