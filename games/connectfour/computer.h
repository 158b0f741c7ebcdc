// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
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

// What does the thinking for a computer: made on its worker thread by Prepare
// and destroyed there by Release, and called there, one position at a time,
// as Engine::Think is.
using Thinker = std::function<Choice(const std::vector<int>& moves, Level level,
                                     const std::atomic<bool>& stop)>;
// The same worker on another thinker: a test's, which can hold a search until
// it is stopped.
std::unique_ptr<Computer> MakeComputer(std::function<Thinker()> makeThinker);

}  // namespace connectfour
