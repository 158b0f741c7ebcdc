// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/difficulty.h"

#include <QLabel>
#include <array>

#include "toolkit/controls.h"
#include "toolkit/fonts.h"

namespace {
// Keeps one table of caption, colour and suffix per difficulty level; the selector's look, the
// order of clicks and the high-score suffix all come from it. SetLevel changes the caller's
// variable and the label together. CycleLevel finds the current level by the label's caption, not
// by the variable, so the caption texts must stay distinct.
struct LevelLook {
    Difficulty level;
    const char* caption;
    QColor color;
    const char* suffix;
};

// In the order a click walks through them.
const std::array<LevelLook, 3> kLevels = {{
    {Difficulty::Normaali, "Normaali", toolkit::colors::Blue, "N"},
    {Difficulty::Vaikea, "Vaikea", toolkit::colors::Red, "V"},
    {Difficulty::Helppo, "Helppo", toolkit::colors::Green, "H"},
}};

const LevelLook& LookOf(Difficulty level) {
    for (const LevelLook& look : kLevels) {
        if (look.level == level) {
            return look;
        }
    }
    // Reached only for a value outside the three named levels, which is then treated as Normaali,
    // the first entry.
    return kLevels.front();
}

void ShowCaption(QLabel* selector, const LevelLook& look) {
    selector->setText(QString::fromUtf8(look.caption));
    // A screen reader tells what the selector is as well as the level shown.
    selector->setAccessibleName(QStringLiteral("Vaikeustaso: ") + selector->text());
    toolkit::SetFontColor(selector, look.color);
}
}  // namespace

QString LevelSuffix(Difficulty level) {
    return QString::fromLatin1(LookOf(level).suffix);
}

toolkit::StaticText* MakeLevelSelector(QWidget* parent, int left, int top) {
    auto* selector = new toolkit::StaticText(parent, QString(), left, top, 84, 24);
    selector->setFont(toolkit::MakeFont(QStringLiteral("MS Sans Serif"), 16));
    selector->setAccessibleDescription(
        QStringLiteral("Napsautus vaihtaa tasoa: Normaali, Vaikea, Helppo"));
    // Sets the label alone; the caller's level variable has to start as Normaali to agree with it.
    ShowCaption(selector, LookOf(Difficulty::Normaali));
    return selector;
}

void SetLevel(QLabel* selector, Difficulty& level, Difficulty value) {
    level = value;
    ShowCaption(selector, LookOf(value));
}

void CycleLevel(QLabel* selector, Difficulty& level) {
    for (size_t i = 0; i < kLevels.size(); ++i) {
        if (selector->text() == QString::fromUtf8(kLevels[i].caption)) {
            // The remainder wraps the end of the table: from Helppo at index 2, (2 + 1) % 3 gives
            // 0, Normaali.
            SetLevel(selector, level, kLevels[(i + 1) % kLevels.size()].level);
            return;
        }
    }
}
