// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace toolkit {

// Runs the event loop until Terminate.
int Run();

// Ends the program once the current handler returns to the event loop,
// without closing the other windows: their close handlers do not run.
void Terminate();
bool Terminated();
// For tests that build the windows again after a terminated run.
void ClearTerminated();

// When the program is told to end (SIGTERM, SIGINT, SIGHUP, the end of the
// desktop session): calls endSession on the window thread, which should close
// the main window. Asked again while ending, the program exits at once.
void OnSessionEnd(std::function<void()> endSession);
// When the desktop asks the program to save its work (before a logout that may
// yet be cancelled, or at a checkpoint): calls saveSession, and the program
// goes on running.
void OnSessionSave(std::function<void()> saveSession);
// Runs the save handler. Nothing may be shown unless the desktop allows it:
// mayInteract is asked only when there is a message to show.
void SaveSession(const std::function<bool()>& mayInteract);

// The main window calls this as it starts closing: from here on the program is ending.
void BeginEnd();

}  // namespace toolkit
