// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>

#include "toolkit/time/timer.h"

class QKeyEvent;

namespace toolkit {

// Lets through only the input that begins once it has started. A key or mouse
// button already down then was meant for what was there before: its
// auto-repeats and its release are dropped. So is every press, and what
// follows from it, in the first settleMs on the window clock. What does not
// come as input, such as a screen reader pressing a button, is never held
// back.
//
// It watches a window's platform window, where input arrives before any
// control has seen it, or single controls.
class FreshInput : public QObject {
public:
    explicit FreshInput(int settleMs = 0);
    void Watch(QObject* target);
    // Begins again from now, as if nothing were down.
    void Restart();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool KeyPasses(const QKeyEvent* e);

    int settleMs_;
    Timer settle_;
    QSet<quint64> keysDown_;
    Qt::MouseButtons buttonsDown_;
};

}  // namespace toolkit
