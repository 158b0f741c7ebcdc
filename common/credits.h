// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The makers' credit, shown by the About window and in a window caption.
inline QString AuthorCredit() {
    return QStringLiteral("Kisakulman tekijät");
}
