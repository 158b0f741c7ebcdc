// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fonts.h"

#include <QFontDatabase>

namespace toolkit {

namespace {
struct Substitute {
    const char* designed;
    const char* installed;
};
constexpr Substitute substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};
}  // namespace

// The family is compared whole and regardless of case, so "ARIAL" becomes "Liberation Sans"; a
// family not in the table is passed on unchanged.
QFont MakeFont(const QString& family, int pixelHeight, int styles) {
    QString resolved = family;
    for (const Substitute& s : substitutes) {
        if (family.compare(QLatin1String(s.designed), Qt::CaseInsensitive) == 0) {
            resolved = QLatin1String(s.installed);
            break;
        }
    }
    QFont font(resolved);
    font.setPixelSize(pixelHeight);
    // Styles are bits: 3 is Bold | Italic, which sets both and leaves underline off.
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void InstallFontSubstitutes() {
    // MakeFont swaps the name itself; this table serves fonts created without it, where Qt still
    // tries the designed family first.
    for (const Substitute& s : substitutes) {
        QFont::insertSubstitution(QLatin1String(s.designed), QLatin1String(s.installed));
    }
}

}  // namespace toolkit
