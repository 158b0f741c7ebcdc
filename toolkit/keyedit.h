// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls.h"

namespace toolkit {

// A one-character field that holds a key of the keyboard. Letters become
// lower case as they are typed (ä, ö and å too), so a key is always the
// character its key gives without Shift.
class KeyEdit : public Edit {
    Q_OBJECT
public:
    static constexpr int Width = 25;

    KeyEdit(QWidget* parent, const QString& text, int left, int top, int height);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace toolkit
