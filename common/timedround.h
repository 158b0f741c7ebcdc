// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/countdown.h"
#include "common/difficulty.h"
#include "common/keyfields.h"

class FlightRows;
class HighScores;
struct EndMessages;
class QLabel;

namespace toolkit {
class Button;
class Timer;
}  // namespace toolkit

// A round of a rows game, Väistely's or Tähtäys': "Aloita" starts the
// countdown, play starts at "NYT" with the launches and a clock of whole
// seconds, the game ends it with the seconds as the score, and closing the
// window stops it from any point.
class TimedRound {
public:
    // What the end of a game does to a countdown that has not finished:
    // Väistely's runs on and still clears "NYT", Tähtäys' halts where it is.
    enum class CountdownAtEnd { RunsOn, Halts };

    struct Controls {
        QLabel* countdownLabel;
        toolkit::Timer* countdownTimer;  // 1000 ms
        toolkit::Timer* clock;           // 1000 ms, the seconds of play
        QLabel* seconds;                 // shows them
        toolkit::Button* start;          // "Aloita"
        toolkit::Button* records;        // "Ennätykset", hidden during play
        BetweenGamesControls betweenGames;
    };

    TimedRound(FlightRows& rows, HighScores& highScores, Controls controls,
               CountdownAtEnd countdownAtEnd);

    // "Aloita", also over an open name entry, which is dropped.
    void Start(int stepInterval);
    // The countdown timer's tick.
    void CountdownStep();
    // The clock's tick.
    void ClockTick();
    // The game is over: the score goes to the table of the level played.
    void End(Difficulty level, const EndMessages& messages);
    // The window closes: back to idle, the pictures where they are.
    void Stop();

private:
    // The buttons come back and the keys and level are usable again.
    void Idle();

    FlightRows& rows_;
    HighScores& highScores_;
    Controls controls_;
    CountdownAtEnd countdownAtEnd_;
    Countdown countdown_;
    int seconds_ = 0;
};
