// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/countdown.h"

#include <QLabel>
#include <algorithm>

#include "toolkit/time/timer.h"

// Runs a start countdown whose state is the label's own text: each tick compares that text with
// the steps and writes the next one. Start empties the label and restarts the timer, CountdownStep
// advances, and Stop and Halt both switch the timer off.
const QString Countdown::An = QStringLiteral("ÄN...");
const QString Countdown::Yy = QStringLiteral("YY...");
const QString Countdown::Tee = QStringLiteral("TEE...");
const QString Countdown::Nyt = QStringLiteral("NYT");

Countdown::Countdown(QLabel* label, toolkit::Timer* timer, std::function<void()> atNow,
                     std::function<void()> atEnd)
    : label_(label), timer_(timer), atNow_(std::move(atNow)), atEnd_(std::move(atEnd)) {
    // The label fits its text; sized once for the widest step, it never
    // clips one.
    int width = 0;
    for (const QString& step : {An, Yy, Tee, Nyt}) {
        width = std::max(width, label_->fontMetrics().horizontalAdvance(step));
    }
    label_->resize(width, label_->fontMetrics().height());
}

void Countdown::Start() {
    label_->clear();
    label_->show();
    timer_->SetEnabled(false);
    timer_->SetEnabled(true);
}

void Countdown::CountdownStep() {
    const QString text = label_->text();
    if (text.isEmpty()) {
        label_->setText(An);
    } else if (text == An) {
        label_->setText(Yy);
    } else if (text == Yy) {
        label_->setText(Tee);
    } else if (text == Tee) {
        label_->setText(Nyt);
        // The label already shows NYT when the callback runs, so a Stop or Halt called from it is
        // not overwritten afterwards.
        if (atNow_) {
            atNow_();
        }
    } else if (text == Nyt) {
        // This branch changes neither text nor timer, so it repeats on every further tick until
        // Stop or Halt is called.
        if (atEnd_) {
            atEnd_();
        }
    }
}

void Countdown::Halt() {
    timer_->SetEnabled(false);
}

void Countdown::Stop() {
    timer_->SetEnabled(false);
    label_->clear();
    label_->hide();
}
