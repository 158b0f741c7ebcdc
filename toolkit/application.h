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

// When the program is told to end (SIGTERM, SIGINT, SIGHUP, the desktop's logout):
// calls endSession on the window thread, which should close the main window.
void OnSessionEnd(std::function<void()> endSession);

}  // namespace toolkit
