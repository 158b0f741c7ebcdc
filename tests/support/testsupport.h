// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "toolkit/messages.h"

class QWidget;

namespace toolkit {
class Form;
}

namespace testsupport {

// Stands in for the message box while it lives: records every text, returns
// at once, and can run something (say, virtual time) while a box is "open".
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    QStringList texts;
    QList<toolkit::MessageKind> kinds;
    std::function<void(const QString& text)> whileOpen;

    QStringList errors() const;
};

// The key that gives a character, as the keyboard reports it.
Qt::Key KeyFor(QChar c);
// Types one character as the keyboard would: the platform delivers it to
// whatever holds the focus in the window.
void TypeChar(QWidget* window, QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Lets queued events (deferred handlers, activation changes) run.
void Settle();

// Stands in for the main menu in a game's tests: the program's first window,
// shown, so that the game window is opened from another window.
std::unique_ptr<toolkit::Form> ShowMenu();
// Opens a game window as the menu's button does; false if it never became the
// active window.
bool OpenFromMenu(toolkit::Form& game, toolkit::Form& menu);

// The settings store in a folder of its own while this lives. The usual
// location comes back afterwards, also when a check fails midway and returns.
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    QString Path() const;
    QString Folder() const { return dir_.path(); }
    // A file beside the store.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Common set-up for a test binary: font substitutes, no quitting when the
// last window closes.
void InitApplication();

}  // namespace testsupport
