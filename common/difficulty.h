// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace toolkit {
class StaticText;
}

// A game's difficulty level, kept in its window's field Level.
enum class Difficulty { Helppo = 1, Normaali = 2, Vaikea = 3 };

// The suffix of the level's high-score section: "H", "N" or "V".
QString LevelSuffix(Difficulty level);

// The difficulty selector StaticText1: a sunken, centred 84 × 24 text showing
// "Normaali" in blue.
toolkit::StaticText* MakeLevelSelector(QWidget* parent, int left, int top);

// Sets the level and shows it in the selector in its own colour; the menu
// opening the window sets Normaali.
void SetLevel(QLabel* selector, Difficulty& level, Difficulty value);

// A click on the selector: "Normaali" → "Vaikea" → "Helppo" → "Normaali",
// going by the caption shown; any other caption is left alone.
void CycleLevel(QLabel* selector, Difficulty& level);
