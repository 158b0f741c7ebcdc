// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTest>
#include <functional>

#include "tests/support/testsupport.h"
#include "toolkit/form.h"
#include "toolkit/time/virtualclock.h"

namespace testsupport {

// A timed game's start button starts the countdown; play starts at "NYT",
// this long after it.
inline constexpr int kToNyt = 4000;

// What a game window's test needs before any window exists: the settings
// store in a folder of its own, the message recorder and virtual time (a
// window's timers must find the clock), and the times the test reads off
// them.
class GameStage {
public:
    // prepare runs once all of this exists and before any window does: what
    // a window's creation handler should find in the store is written there.
    explicit GameStage(const std::function<void()>& prepare = {});
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    TemporaryStore store;
    MessageRecorder messages;
    toolkit::VirtualClock clock;

    // The moment the test counts from: the press of a start button, or the
    // "NYT" after it.
    qint64 zero = 0;
    // After the zero, when each message came.
    QList<qint64> shownAt;
    // After the zero, when the last message that ends a game came; -1 for
    // none since CountFrom.
    qint64 endedAt = -1;
    // Which messages end a game; none unless the test says.
    std::function<bool(const QString& text)> endsGame;
    // Runs while a message is "open", after its time has been noted. Set this
    // rather than messages.whileOpen, which notes the times.
    std::function<void(const QString& text)> whileOpen;

    // Counts from ahead ms after now, with no end of a game seen yet.
    void CountFrom(qint64 ahead = 0);
    // Runs virtual time on to ms after the zero.
    void At(qint64 ms);
    qint64 Elapsed() const { return clock.Now() - zero; }
    // Does a script of presses "what@ms" at their times after the zero, in
    // order; act does each "what".
    void RunScript(const QString& script, const std::function<void(const QString& what)>& act);
};

// A game window of type TForm on its stage, created as the window set
// creates it and opened from the menu as the menu's button opens it.
template <typename TForm>
class GameWindow : public GameStage {
public:
    explicit GameWindow(toolkit::Form& menu, const std::function<void()>& prepare = {})
        : GameStage(prepare) {
        form.RunCreate();
        Open(menu);
    }

    TForm form;

    void Open(toolkit::Form& menu) { QVERIFY(OpenFromMenu(form, menu)); }

    // One character as the keyboard gives it: a capital comes with Shift.
    void Type(QChar c) { TypeChar(&form, c, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        PressKey(&form, key, modifiers);
    }
    // A held key: its repeated presses come without releases.
    void Repeat(QChar c) {
        QTest::simulateEvent(form.windowHandle(), true, KeyFor(c), Qt::NoModifier, QString(c),
                             true);
        Settle();
    }
    // Types the keys of a script "w@960 s@1020" at their times after the
    // zero; a script has no spaces, so "_" stands for the space bar.
    void Play(const QString& script) {
        RunScript(script,
                  [this](const QString& what) { Type(what[0] == u'_' ? QChar(u' ') : what[0]); });
    }
};

}  // namespace testsupport
