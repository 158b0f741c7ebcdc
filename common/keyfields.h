// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QWidget;

namespace toolkit {
class KeyEdit;
}

// The exit check of a key field, given the field that was left and all the
// key fields of its window. A key may be neither empty nor held by two fields
// (every pair is compared, not only those with the field left). On reject
// the player is told and the focus goes back to the field left. A window with
// a single key field only rejects an empty key, with its own message.
//
// While a rejected field takes its focus back, no other exit check of its
// window runs: the field that loses the focus to it would otherwise be
// checked too, and two bad fields would hand the focus to each other forever.
// True when the keys are usable.
bool CheckKeyFields(toolkit::KeyEdit* left, std::initializer_list<toolkit::KeyEdit*> fields);
// The same check for the field that holds the focus, if one does, before a
// game starts: Enter presses the start button while the focus stays in the
// field, so its exit check never ran. True when the game may start.
bool CheckFocusedKeyField(std::initializer_list<toolkit::KeyEdit*> fields);

// Whether a typed character is the key in a field: the character as a text,
// compared exactly (an upper-case letter never matches a letter key).
bool IsKey(QChar typed, const QLineEdit* field);
// The index of the first field, in the given order, whose key was typed; -1
// if none.
int KeyIndex(QChar typed, std::initializer_list<const QLineEdit*> fields);

// A window's key fields and level selector: usable only between games, so
// that during play every typed key reaches the window.
class BetweenGamesControls {
public:
    BetweenGamesControls() = default;
    BetweenGamesControls(std::initializer_list<QWidget*> controls) : controls_(controls) {}
    void SetEnabled(bool enabled) const;

private:
    std::vector<QWidget*> controls_;
};
