#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <functional>

#include "toolkit/messages.h"

class QWidget;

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

// Types one character as the keyboard would: the platform delivers it to
// whatever holds the focus in the window.
void TypeChar(QWidget* window, QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Lets queued events (deferred handlers, activation changes) run.
void Settle();

// Common set-up for a test binary: font substitutes, no quitting when the
// last window closes.
void InitApplication();

}  // namespace testsupport
