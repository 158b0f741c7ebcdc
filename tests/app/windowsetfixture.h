// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "app/windowset.h"
#include "common/settingsstore.h"
#include "tests/support/testsupport.h"
#include "toolkit/session/application.h"

// The whole program's windows over a store file of their own, with the
// message box replaced by a recorder.
struct WindowSetFixture {
    QTemporaryDir dir;
    testsupport::MessageRecorder messages;
    std::unique_ptr<WindowSet> windows;

    QString StorePath() const { return dir.filePath(QStringLiteral("store.ini")); }

    WindowSetFixture() {
        SettingsStore::SetLocation(StorePath());
        toolkit::ClearTerminated();
    }
    ~WindowSetFixture() { SettingsStore::SetLocation(QString()); }

    // Starts the program as main() does, up to the menu shown and not yet
    // drawn. The windows of an earlier start go first, so that the new menu
    // is the main window again.
    TForm1& StartUndrawn() {
        windows.reset();
        toolkit::ClearTerminated();
        windows = std::make_unique<WindowSet>(WindowSet::ShowMenu::AsSoonAsCreated);
        return *windows->Form1;
    }
    // Starts the program and lets the menu draw its first frame, after which
    // the rest of the start-up has run and every window exists.
    TForm1& Start() {
        TForm1& menu = StartUndrawn();
        (void)QTest::qWaitFor([this] { return windows->Form12 != nullptr; });
        return menu;
    }
};
