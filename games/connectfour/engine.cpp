// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/engine.h"

#include "games/connectfour/book.h"

namespace connectfour {

struct Engine::Tables {};

Engine::Engine(std::shared_ptr<const Book> book)
    : tables_(std::make_unique<Tables>()), book_(std::move(book)) {}

Engine::~Engine() = default;

// Stand-in until the search lands: any open column, leaning to the centre.
Choice Engine::Think(const std::vector<int>& moves, Level, const std::atomic<bool>&) {
    std::array<int, 7> height{};
    for (int c : moves) {
        ++height[c - 1];
    }
    Choice choice;
    constexpr std::array<int, 7> kLean = {1, 2, 3, 4, 3, 2, 1};
    for (int c = 0; c < 7; ++c) {
        choice.weight[c] = height[c] < 6 ? kLean[c] : 0;
    }
    return choice;
}

}  // namespace connectfour
