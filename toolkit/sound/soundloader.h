// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "toolkit/sound/sounddevice.h"

namespace toolkit::soundloader {

// The sound library, loaded at the first call. Raises Error with the
// program's text for it when the library does not load; a later call tries
// again.
const SoundLibrary& Library();
// Null until the library has loaded.
const SoundLibrary* Loaded();
// For a program that opens a media player as it starts: loads the library on
// a thread of its own, beside the rest of the start-up, so that the first
// Open waits only for what is left of it. wanted is asked on that thread
// first, and nothing is loaded when it says no. A failure is left for the
// first Open to tell. Every other call here waits for that thread to end.
void LoadEarly(std::function<bool()> wanted);
// Where the library is looked for; empty for its place beside the program.
// The library stays loaded once it is: this only moves where a library not
// yet loaded is looked for.
void SetFile(const QString& fileName);
// The library built beside a program that runs in the build folder, taken
// when none lies where an installed program looks.
void SetBuiltFile(const QString& fileName);

}  // namespace toolkit::soundloader
