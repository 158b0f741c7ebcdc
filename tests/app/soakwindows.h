// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/soak.h"

// The twelve windows of the program as the soak plays them, shared by the
// soak test and its benchmark.
struct SoakWindow {
    const char* name;
    int number;  // N of TFormN
};
const std::vector<SoakWindow>& SoakWindows();

// Plays one window of a fresh window set over a store of its own; the
// figures' failure names the seed and the last actions.
testsupport::SoakFigures PlaySoak(const SoakWindow& window, unsigned seed, qint64 virtualMs);
