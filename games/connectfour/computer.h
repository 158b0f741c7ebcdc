// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "games/connectfour/level.h"

namespace connectfour {

// The computer opponent as the window sees it: asked for a move, it answers
// later, on the window's thread, so that the window never waits on a search.
class Computer {
public:
    using Answer = std::function<void(const Choice& choice)>;

    virtual ~Computer() = default;

    // Makes ready what a game against the computer needs (the engine's
    // tables, the opening book); again is harmless.
    virtual void Prepare() = 0;
    // Starts thinking on the game so far: the columns 1 … 7 played from the
    // empty board, first player first. The answer comes later, from the event
    // loop of the thread that asked, unless Cancel or Release comes first.
    // A new Think cancels the one before.
    virtual void Think(std::vector<int> moves, Level level, Answer answer) = 0;
    // Drops the search under way, if any: its answer never arrives.
    virtual void Cancel() = 0;
    // Cancels, and frees what Prepare made.
    virtual void Release() = 0;
};

// The real opponent: the engine on a worker thread of its own.
std::unique_ptr<Computer> MakeComputer();

}  // namespace connectfour
