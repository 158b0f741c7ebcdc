// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "games/connectfour/level.h"

namespace connectfour {

class Book;
class Position;

// The exact value of dropping in each column 1 … 7 (at 0 … 6), for the player
// to move, as search.h counts values: 0 a draw, 22 − k when the player to
// move then wins with its own k-th counter, −(22 − k) when the other player
// wins with its k-th. None for a full column.
using Analysis = std::array<std::optional<int>, 7>;

// The computer's thinking: what a level would play in a position. It holds
// the search's tables (made at Mestari's first move, freed with the engine;
// what they learn speeds up the next moves of the game) and thinks on one
// position at a time, on whichever thread calls it.
class Engine {
public:
    // The book may be empty: then Mestari searches from the first move.
    explicit Engine(std::shared_ptr<const Book> book = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The moves the level would play after these columns (1 … 7, from the
    // empty board, first player first), which must be a game still going:
    // no full column played, nobody four in a row, the board not full.
    // Raising stop ends the thinking early with the best found so far.
    Choice Think(const std::vector<int>& moves, Level level, const std::atomic<bool>& stop);

    // Every open column's exact value after these columns (as for Think: a
    // game still going). Throws SearchStopped once stop is raised: no value
    // is ever a guess.
    Analysis Analyse(const std::vector<int>& moves, const std::atomic<bool>& stop);

    // Frees what the search has learnt, as if the engine were new.
    void Forget();

    // How the last move was found: for a benchmark to count.
    enum class Thought {
        Rules,      // a win in one, or Helppo's rules
        Lookahead,  // Normaali's and Vaikea's look ahead
        Book,       // Mestari's book
        Search,     // Mestari's search: every move of the best value
        SomeBest,   // Mestari's search ran out of time after it had found
                    // a move of the best value, before it had tried them all
        ShortLook,  // Mestari ran out of time before it knew the best value
    };
    Thought LastThought() const { return thought_; }

private:
    Choice Perfect(const Position& position, const std::atomic<bool>& stop);
    Choice Found(Thought thought, const Choice& choice);

    struct Tables;
    std::unique_ptr<Tables> tables_;
    std::shared_ptr<const Book> book_;
    Thought thought_ = Thought::Rules;
};

}  // namespace connectfour
