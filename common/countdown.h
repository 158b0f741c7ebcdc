// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QLabel;

namespace toolkit {
class Timer;
}

// The start of a timed game: "ÄN...", "YY...", "TEE..." and "NYT" in the
// window's label, one step per tick of the window's 1000 ms countdown timer.
// Play starts at "NYT", 4 s after Start; one tick later the countdown ends.
// The label's text is the countdown's only state; the countdown sizes the
// label to fit its steps.
class Countdown {
public:
    Countdown(QLabel* label, toolkit::Timer* timer, std::function<void()> atNow,
              std::function<void()> atEnd = {});

    // From the start button: an empty, visible label and a fresh timer
    // period, so that "NYT" comes 4 s later even if a countdown was running.
    void Start();
    // The countdown timer's tick handler.
    void CountdownStep();
    // Closing the window: back to idle from any step.
    void Stop();
    // The game ended under it: it stops where it is, its text still shown.
    void Halt();

    static const QString An;
    static const QString Yy;
    static const QString Tee;
    static const QString Nyt;

private:
    QLabel* label_;
    toolkit::Timer* timer_;
    std::function<void()> atNow_;
    std::function<void()> atEnd_;
};
