// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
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

    // Starts the program as main() does. The windows of an earlier start go
    // first, so that the new menu is the main window again.
    TForm1& Start() {
        windows.reset();
        toolkit::ClearTerminated();
        windows = std::make_unique<WindowSet>(WindowSet::ShowMenu::AsSoonAsCreated);
        return *windows->Form1;
    }
};
