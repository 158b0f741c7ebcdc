// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

// The moves of a board game for two, in the order they were played, with
// what "take back" has taken back so that it can be played again.
//
// A move is whatever number the game gives it (a column, a cell). What is
// taken back in one step comes back in one step: against the computer a step
// is the computer's move and the person's before it, so that the person is
// to move again either way.
class MoveHistory {
public:
    const std::vector<int>& Moves() const { return moves_; }
    int Count() const { return static_cast<int>(moves_.size()); }

    // A new move; what was taken back can no longer be played again.
    void Play(int move);

    // Takes back the last count moves (at most all of them) as one step.
    // Returns them in the order they were played.
    std::vector<int> TakeBack(int count);
    bool CanPlayAgain() const { return !undone_.empty(); }
    // Plays again the step taken back last, moves in their order; nothing
    // when there is none. Returns the moves played again.
    std::vector<int> PlayAgain();

    // A new game: no moves, nothing to play again.
    void Clear();

    // How many moves one step takes back so that a person is to move again:
    // the moves at the end that no person made, and the last person's move
    // before them; 0 when no person has moved yet. byPerson(i) tells whether
    // a person made move i (0 first). In a game of two people it is 1.
    int StepBack(const std::function<bool(int index)>& byPerson) const;

private:
    std::vector<int> moves_;
    std::vector<std::vector<int>> undone_;  // the steps taken back, last on top
};
