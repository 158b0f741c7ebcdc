// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fonts.h"

#include <QFontDatabase>

namespace toolkit {

namespace {
// Supplies fonts and a fixed light palette that don't depend on the desktop's theme. One table
// pairs the designed font families with their replacements: MakeFont swaps the name itself, while
// InstallFontSubstitutes gives the same pairs to Qt for fonts made elsewhere.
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

QFont MakeFont(const QString& family, int pixelHeight, int styles) {
    QString resolved = family;
    for (const Substitute& s : substitutes) {
        // "arial" matches "Arial" and becomes "Liberation Sans"; a family outside the table keeps
        // its name.
        if (family.compare(QLatin1String(s.designed), Qt::CaseInsensitive) == 0) {
            resolved = QLatin1String(s.installed);
            break;
        }
    }
    QFont font(resolved);
    // A size in pixels, unlike one in points, does not change with the screen's DPI.
    font.setPixelSize(pixelHeight);
    // The styles are bit flags, so Bold | Italic sets both and 0 gives a plain font.
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    // The hint matters only when the resolved family is not found.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPalette LightPalette() {
    const QColor face(239, 239, 239);
    const QColor greyed(190, 190, 190);
    QColor placeholder(Qt::black);
    // Alpha 128 of 255 lets about half of the field's background through.
    placeholder.setAlpha(128);
    struct Role {
        QPalette::ColorRole role;
        QColor normal;
        QColor disabled;
    };
    const Role roles[] = {
        {QPalette::Window, face, face},
        {QPalette::WindowText, Qt::black, greyed},
        {QPalette::Base, Qt::white, face},
        {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
        {QPalette::Text, Qt::black, greyed},
        {QPalette::PlaceholderText, placeholder, placeholder},
        {QPalette::Button, face, face},
        {QPalette::ButtonText, Qt::black, greyed},
        {QPalette::BrightText, Qt::white, Qt::white},
        {QPalette::Light, Qt::white, Qt::white},
        {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
        {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
        {QPalette::Dark, QColor(159, 159, 159), QColor(190, 190, 190)},
        {QPalette::Shadow, QColor(118, 118, 118), QColor(177, 177, 177)},
        {QPalette::Highlight, QColor(48, 140, 198), QColor(145, 145, 145)},
        {QPalette::HighlightedText, Qt::white, Qt::white},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        {QPalette::Accent, QColor(48, 140, 198), QColor(145, 145, 145)},
#endif
        {QPalette::Link, Qt::blue, Qt::blue},
        {QPalette::LinkVisited, Qt::magenta, Qt::magenta},
        {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
        {QPalette::ToolTipText, Qt::black, Qt::black},
    };
    QPalette palette;
    // Active and Inactive share a colour, so a window looks the same when it loses the focus; only
    // disabled controls differ.
    for (const Role& r : roles) {
        palette.setColor(QPalette::Active, r.role, r.normal);
        palette.setColor(QPalette::Inactive, r.role, r.normal);
        palette.setColor(QPalette::Disabled, r.role, r.disabled);
    }
    return palette;
}

void InstallFontSubstitutes() {
    for (const Substitute& s : substitutes) {
        // Qt turns to a substitution only when the named family is missing, whereas MakeFont
        // replaces it even where it is installed.
        QFont::insertSubstitution(QLatin1String(s.designed), QLatin1String(s.installed));
    }
}

}  // namespace toolkit
