// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace toolkit {

// Screen readers see each window as a window, a label or picture that takes
// clicks as a button they can press, and a picture that does not as a
// graphic; a reader skips the plain widgets Qt would offer for them.
// Installed once, by the first window.
void InstallAccessibility();

// Whether the player can click the control: a label or picture with a click
// or mouse-down handler. Wired after the control is made, so asked each time.
bool TakesClicks(const QWidget* control);

}  // namespace toolkit
