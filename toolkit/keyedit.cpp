// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/keyedit.h"

#include <QFocusEvent>
#include <QValidator>

namespace toolkit {

namespace {
// Lower-cases whatever reaches the field: typed, pasted or set. One
// character at a time, so that a character never turns into two.
class LowerCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            c = c.toLower();
        }
        return Acceptable;
    }
};
}  // namespace

KeyEdit::KeyEdit(QWidget* parent, const QString& text, int left, int top, int height)
    : Edit(parent, QString(), left, top, Width, height) {
    setMaxLength(1);
    setValidator(new LowerCase(this));
    setText(text);
}

void KeyEdit::focusInEvent(QFocusEvent* e) {
    Edit::focusInEvent(e);
    // The one character is selected however the field got the focus, but by
    // a click, so that the next key typed replaces it.
    if (e->reason() != Qt::MouseFocusReason) {
        selectAll();
    }
}

}  // namespace toolkit
