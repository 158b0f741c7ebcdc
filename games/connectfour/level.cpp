// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/level.h"

#include <numeric>

namespace connectfour {

// Picks one column at random by weight, and tells when a choice has no positive weight to pick
// from.
bool Choice::Empty() const {
    for (int w : weight) {
        if (w > 0) {
            return false;
        }
    }
    return true;
}

int Draw(const Choice& choice, const Roll& roll) {
    const int total = std::accumulate(choice.weight.begin(), choice.weight.end(), 0);
    if (total <= 0) {
        return 0;
    }
    int k = roll(total);
    for (int c = 0; c < 7; ++c) {
        // With weights 1, 2, 1 on columns 3 to 5, a roll of 2 passes column 3, leaving 1, and
        // lands in column 4.
        if (k < choice.weight[c]) {
            return c + 1;
        }
        k -= choice.weight[c];
    }
    return 0;  // a roll outside 0 … total − 1 breaks the roll's promise
}

}  // namespace connectfour
