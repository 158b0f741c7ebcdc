// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit {

// Holds the running handler for ms on the window clock. The windows keep
// painting and their timers keep ticking, but clicks, keys and close boxes
// that arrive meanwhile are dropped, never delivered afterwards. On the
// virtual clock the time passes at once.
void Pause(int ms);

}  // namespace toolkit
