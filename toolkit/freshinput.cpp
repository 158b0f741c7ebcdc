// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/freshinput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace toolkit {

namespace {
// The physical key where the platform names it: a key pressed with Shift may
// be reported as another key when it is let go without.
quint64 KeyOf(const QKeyEvent* e) {
    return e->nativeScanCode() != 0 ? (quint64{1} << 32) | e->nativeScanCode()
                                    : static_cast<quint32>(e->key());
}
}  // namespace

FreshInput::FreshInput(int settleMs) : settleMs_(settleMs), settle_(this, settleMs, false) {
    settle_.OnTimer = [this] { settle_.SetEnabled(false); };
    Restart();
}

void FreshInput::Watch(QObject* target) {
    if (target) {
        target->installEventFilter(this);
    }
}

void FreshInput::Restart() {
    keysDown_.clear();
    buttonsDown_ = Qt::NoButton;
    settle_.SetEnabled(false);
    settle_.SetEnabled(settleMs_ > 0);
}

bool FreshInput::KeyPasses(const QKeyEvent* e) {
    const quint64 key = KeyOf(e);
    if (e->isAutoRepeat()) {
        // A held key repeats as presses, on some platforms each after a
        // release of its own: all of it belongs to the first press.
        return keysDown_.contains(key);
    }
    if (e->type() == QEvent::KeyPress) {
        if (settle_.Enabled()) {
            return false;
        }
        keysDown_.insert(key);
        return true;
    }
    return keysDown_.remove(key);
}

bool FreshInput::eventFilter(QObject*, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return !KeyPasses(static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress: {
            if (settle_.Enabled()) {
                return true;
            }
            buttonsDown_ |= static_cast<QMouseEvent*>(e)->button();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            return !(buttonsDown_ & static_cast<QMouseEvent*>(e)->button());
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
            const bool down = buttonsDown_ & button;
            buttonsDown_ &= ~Qt::MouseButtons(button);
            return !down;
        }
        default:
            return false;
    }
}

}  // namespace toolkit
