// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/timedround.h"

#include <QLabel>

#include "common/flightrows.h"
#include "common/highscores.h"
#include "toolkit/controls.h"
#include "toolkit/time/timer.h"

// Runs one round by driving the rows, the countdown and the high scores in turn. Start resets them
// and hands over to the countdown, whose first callback launches the rows and turns on the clock.
// ClockTick then counts the seconds that End passes on as the score; Stop halts the same parts but
// records nothing. controls_ must stay declared before countdown_, which is built from its label
// and timer.
TimedRound::TimedRound(FlightRows& rows, HighScores& highScores, Controls controls,
                       CountdownAtEnd countdownAtEnd)
    : rows_(rows),
      highScores_(highScores),
      controls_(std::move(controls)),
      countdownAtEnd_(countdownAtEnd),
      countdown_(
          controls_.countdownLabel, controls_.countdownTimer,
          [this] {
              rows_.StartLaunching();
              controls_.clock->SetEnabled(true);
          },
          [this] { countdown_.Stop(); }) {}

void TimedRound::Start(int stepInterval) {
    rows_.Reset(stepInterval);
    highScores_.DropEntry();
    controls_.start->hide();
    controls_.records->hide();
    controls_.betweenGames.SetEnabled(false);
    seconds_ = 0;
    controls_.seconds->setText(QStringLiteral("0"));
    controls_.seconds->adjustSize();
    countdown_.Start();
}

void TimedRound::CountdownStep() {
    countdown_.CountdownStep();
}

void TimedRound::ClockTick() {
    ++seconds_;
    controls_.seconds->setText(QString::number(seconds_));
    // Fitted again at each tick, since the text grows, as from 9 to 10.
    controls_.seconds->adjustSize();
}

void TimedRound::End(Difficulty level, const EndMessages& messages) {
    rows_.Halt();
    controls_.clock->SetEnabled(false);
    if (countdownAtEnd_ == CountdownAtEnd::Halts) {
        countdown_.Halt();
    }
    Idle();
    highScores_.FinishGame(seconds_, level, messages);
}

void TimedRound::Stop() {
    rows_.Halt();
    countdown_.Stop();
    controls_.clock->SetEnabled(false);
    Idle();
}

void TimedRound::Idle() {
    controls_.start->show();
    controls_.records->show();
    controls_.betweenGames.SetEnabled(true);
}
