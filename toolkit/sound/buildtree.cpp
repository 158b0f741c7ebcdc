// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the tests and the benchmarks, which run in folders of the build
// where no library lies relative to them.
#include "toolkit/sound/soundloader.h"

namespace {

const bool named =
    (toolkit::soundloader::SetBuiltFile(QStringLiteral(KISAKULMA_SOUND_BUILT)), true);

}  // namespace
