// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/time/pause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "toolkit/time/timer.h"
#include "toolkit/time/virtualclock.h"

namespace toolkit {

namespace {
// Eats the player's input to every window of the program while it lives.
class InputDrop : public QObject {
public:
    InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            case QEvent::Close:
                // The close box; the program's own closing (its end) goes on.
                return e->spontaneous();
            default:
                return false;
        }
    }
};
}  // namespace

void Pause(int ms) {
    if (ms <= 0) {
        return;  // a timer of no interval never ticks
    }
    const InputDrop drop;
    QEventLoop loop;
    Timer timer(nullptr, ms, false);
    timer.OnTimer = [&loop] { loop.quit(); };
    timer.SetEnabled(true);
    if (VirtualClock* clock = VirtualClock::Current()) {
        // What is already queued arrives during the pause, and is dropped.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        clock->Advance(ms);
        return;
    }
    loop.exec();
}

}  // namespace toolkit
