// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/keyfields.h"

#include <QPointer>
#include <QTimer>

#include "toolkit/keyedit.h"
#include "toolkit/messages.h"

namespace {
// Checks that a window's key fields hold usable keys and matches typed characters against them.
// CheckKeyFields judges the texts through KeysUsable and, on a reject, shows a message and returns
// the focus, with returningWindow set until the queued focus events are past. That guard is shared
// by all windows and holds one at a time.
const QString kNotFoundOrTaken = QStringLiteral("Nappia ei löydy tai se on jo käytössä!");
const QString kNotFound = QStringLiteral("Nappia ei löydy!");

// The window whose rejected key field is taking its focus back.
QPointer<QWidget> returningWindow;

bool KeysUsable(const toolkit::KeyEdit* left, std::initializer_list<toolkit::KeyEdit*> fields) {
    // Only the field just left is tested for being empty; among the others, two empty fields are
    // caught below as equal texts.
    if (left->text().isEmpty()) {
        return false;
    }
    for (auto a = fields.begin(); a != fields.end(); ++a) {
        for (auto b = a + 1; b != fields.end(); ++b) {
            if ((*a)->text() == (*b)->text()) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

bool CheckKeyFields(toolkit::KeyEdit* left, std::initializer_list<toolkit::KeyEdit*> fields) {
    QWidget* window = left->window();
    if (KeysUsable(left, fields)) {
        return true;
    }
    // Still a reject, but without a second message or another change of focus.
    if (returningWindow == window) {
        return false;
    }
    toolkit::ShowMessage(fields.size() > 1 ? kNotFoundOrTaken : kNotFound);
    returningWindow = window;
    left->setFocus(Qt::OtherFocusReason);
    // The field that loses the focus now queues its exit check; the guard
    // comes down only behind it, through the same queue.
    QTimer::singleShot(0, window, [window] {
        // Another window's reject may have taken over the guard meanwhile, and then it must stay
        // up for that window.
        if (returningWindow == window) {
            returningWindow = nullptr;
        }
    });
    return false;
}

bool CheckFocusedKeyField(std::initializer_list<toolkit::KeyEdit*> fields) {
    for (toolkit::KeyEdit* field : fields) {
        if (field->hasFocus()) {
            return CheckKeyFields(field, fields);
        }
    }
    return true;
}

bool IsKey(QChar typed, const QLineEdit* field) {
    return QString(typed) == field->text();
}

int KeyIndex(QChar typed, std::initializer_list<const QLineEdit*> fields) {
    int index = 0;
    for (const QLineEdit* field : fields) {
        if (IsKey(typed, field)) {
            return index;
        }
        ++index;
    }
    return -1;
}

void BetweenGamesControls::SetEnabled(bool enabled) const {
    for (QWidget* control : controls_) {
        control->setEnabled(enabled);
    }
}
