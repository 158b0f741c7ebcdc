// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace toolkit {

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font by its designed family and character height in pixels. Families
// missing here map to metric-compatible ones (Liberation); a wider fallback
// would overflow the fixed layouts.
QFont MakeFont(const QString& family, int pixelHeight, int styles = Regular);

// Lets the designed family names resolve anywhere Qt meets them.
void InstallFontSubstitutes();

// The light face every window is drawn in, whatever the desktop's theme: the
// games' colours (a blue caption, a black circle, a dark scale) were chosen
// against it. Every role of every group is set, so nothing of a dark desktop
// palette shows through.
QPalette LightPalette();

// The classic sixteen colours by name.
namespace colors {
inline const QColor Black{0, 0, 0};
inline const QColor Maroon{128, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Olive{128, 128, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Purple{128, 0, 128};
inline const QColor Teal{0, 128, 128};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Red{255, 0, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Yellow{255, 255, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor White{255, 255, 255};
}  // namespace colors

}  // namespace toolkit
