// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "toolkit/sound/sounddevice.h"

namespace toolkit::soundloader {

// The sound library, loaded at the first call. Raises Error with the
// program's text for it when the library does not load; a later call tries
// again.
const SoundLibrary& Library();
// Null until the library has loaded.
const SoundLibrary* Loaded();
// Where the library is looked for; empty for its place beside the program.
// The library stays loaded once it is: this only moves where a library not
// yet loaded is looked for.
void SetFile(const QString& fileName);
// The library built beside a program that runs in the build folder, taken
// when none lies where an installed program looks.
void SetBuiltFile(const QString& fileName);

}  // namespace toolkit::soundloader
