// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "games/connectfour/engine.h"
#include "games/connectfour/level.h"

namespace connectfour {

// Something the player should hear of: the computer plays on regardless.
struct Fault {
    enum class Kind {
        BookRefused,  // the opening book's file is unreadable or damaged: detail names it
        OutOfMemory,  // the thinking could not have the memory it needed
        Failed,       // the thinking failed otherwise
    };
    Kind kind;
    QString detail;
    bool whileAnalysing = false;  // else while thinking or getting ready
};

// The computer opponent as the window sees it: asked for a move or for the
// values of the moves, it answers later, on the window's thread, so that the
// window never waits on a search.
class Computer {
public:
    using Answer = std::function<void(const Choice& choice)>;
    using AnalysisAnswer = std::function<void(const Analysis& values)>;
    using FaultReport = std::function<void(const Fault& fault)>;

    virtual ~Computer() = default;

    // Makes ready what a game against the computer or an analysis needs (the
    // engine's tables, the opening book); again is harmless.
    virtual void Prepare() = 0;
    // Starts thinking on the game so far: the columns 1 … 7 played from the
    // empty board, first player first. The answer comes later, from the event
    // loop of the thread that asked, unless Cancel or Release comes first.
    // A new Think cancels the one before. A thinking that fails is reported
    // and answers with an empty choice.
    virtual void Think(std::vector<int> moves, Level level, Answer answer) = 0;
    // Starts finding every open column's exact value after these moves (a
    // game still going), answered as Think is, with the same rules: a new
    // Analyse cancels the one before, Cancel and Release both. A Think meanwhile
    // goes first, and the analysis carries on after it. An analysis that
    // fails is reported and never answers.
    virtual void Analyse(std::vector<int> moves, AnalysisAnswer answer) = 0;
    // Drops the search and the analysis under way, if any: their answers
    // never arrive.
    virtual void Cancel() = 0;
    // Cancels, and frees what Prepare made.
    virtual void Release() = 0;
    // Where faults go, on the asking thread; the opening book's is told once
    // for the life of the computer, however often it is read.
    virtual void OnFault(FaultReport report) = 0;
};

// The real opponent: the engine on a worker thread of its own, with the book
// installed with the program or the one in bookPath.
std::unique_ptr<Computer> MakeComputer();
std::unique_ptr<Computer> MakeComputer(const QString& bookPath);

// What does the thinking for a computer: made on its worker thread by Prepare
// and destroyed there by Release, and called there, one position at a time,
// as Engine::Think and Engine::Analyse are. Either may throw: the analysis
// throws SearchStopped once it is stopped.
using Thinker = std::function<Choice(const std::vector<int>& moves, Level level,
                                     const std::atomic<bool>& stop)>;
using Analyser =
    std::function<Analysis(const std::vector<int>& moves, const std::atomic<bool>& stop)>;
struct Mind {
    Thinker think;
    Analyser analyse;
    QString refusedBook;  // the book's file, when it was there but unreadable or damaged
};
// The same worker on another mind: a test's, which can hold a search until
// it is stopped.
std::unique_ptr<Computer> MakeComputer(std::function<Mind()> makeMind);

}  // namespace connectfour
