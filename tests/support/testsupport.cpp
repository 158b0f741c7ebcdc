// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testsupport.h"

#include <QWidget>
#include <QWindow>

#include "common/settingsstore.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/session/application.h"

namespace testsupport {

MessageRecorder::MessageRecorder() {
    // The handler captures this, so the destructor has to replace it before the recorder's lists
    // go. Text and kind are stored before whileOpen runs, so that callback already finds its own
    // message, and errors() can pair the two lists by index.
    toolkit::SetMessageHandler([this](const QString& text, toolkit::MessageKind kind) {
        texts << text;
        kinds << kind;
        if (whileOpen) {
            whileOpen(text);
        }
    });
}

MessageRecorder::~MessageRecorder() {
    toolkit::SetMessageHandler({});
}

TemporaryStore::TemporaryStore() {
    SettingsStore::SetLocation(Path());
}

TemporaryStore::~TemporaryStore() {
    // Runs before dir_ is destroyed, so the store stops pointing into the folder while the folder
    // still exists.
    SettingsStore::SetLocation(QString());
}

QString TemporaryStore::Path() const {
    return dir_.filePath(QStringLiteral("store.ini"));
}

QStringList MessageRecorder::errors() const {
    QStringList result;
    for (int i = 0; i < texts.size(); ++i) {
        if (kinds[i] == toolkit::MessageKind::Error) {
            result << texts[i];
        }
    }
    return result;
}

Qt::Key KeyFor(QChar c) {
    // Lower-casing lets one label serve both cases: Ä (0xC4) becomes 0xE4. Other characters use
    // their upper-case code as the key, as in 'a' to 0x41, which is Qt::Key_A.
    switch (c.toLower().unicode()) {
        case 0xE4:
            return Qt::Key_Adiaeresis;
        case 0xF6:
            return Qt::Key_Odiaeresis;
        case 0xE5:
            return Qt::Key_Aring;
        case '\r':
            return Qt::Key_Return;
        default:
            return static_cast<Qt::Key>(c.toUpper().unicode());
    }
}

void TypeChar(QWidget* window, QChar c, Qt::KeyboardModifiers modifiers) {
    // windowHandle() is null until the widget has a native window, so show the window first.
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), KeyFor(c), QString(c), modifiers);
    Settle();
}

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    } else if (key == Qt::Key_Tab) {
        text = QStringLiteral("\t");
    }
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, modifiers);
    Settle();
}

void Settle() {
    // Handling one event may queue another, so a single pass could leave work behind; the fixed
    // count keeps the wait bounded.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<toolkit::Form> ShowMenu() {
    auto menu = std::make_unique<toolkit::Form>(QStringLiteral("Kisakulma"), 100, 100);
    menu->Show();
    return menu;
}

bool OpenFromMenu(toolkit::Form& game, toolkit::Form& menu) {
    game.Show();
    menu.Hide();
    const bool active = QTest::qWaitForWindowActive(&game);
    Settle();
    return active;
}

void InitApplication() {
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::InstallFontSubstitutes();
}

}  // namespace testsupport
