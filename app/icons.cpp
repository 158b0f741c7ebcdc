// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include "toolkit/fonts.h"
#include "toolkit/image.h"

namespace icons {

namespace c = toolkit::colors;

namespace {
// Crisp pixels: anti-aliasing would bring in colours outside the sixteen.
void Begin(QPainter& p, QImage& picture, qreal ratio) {
    // Rounded up so that the 32 logical units fit: ratio 1.25 gives 40 pixels, ratio 1.1 gives
    // 35.2 and so 36.
    picture = QImage(qCeil(32 * ratio), qCeil(32 * ratio), QImage::Format_ARGB32);
    // Set before the painter begins, so that the drawing code can keep to 32 × 32 coordinates
    // whatever the ratio.
    picture.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    p.begin(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Disc(QPainter& p, int cx, int cy, int radius, const QColor& fill, const QColor& rim) {
    p.setBrush(fill);
    toolkit::PixelStrokes(p, QPen(rim), [&] { p.drawEllipse(QPoint(cx, cy), radius, radius); });
}
}  // namespace

QImage Kisakulma(qreal ratio) {
    QImage picture;
    QPainter p;
    Begin(p, picture, ratio);
    p.fillRect(9, 1, 4, 4, c::Red);  // the two squares above the disc
    p.fillRect(19, 1, 4, 4, c::Red);
    p.fillRect(11, 25, 3, 7, c::Red);  // the legs
    p.fillRect(18, 25, 3, 7, c::Red);
    // Painted from the largest to the smallest, each covering the middle of the one before: radii
    // 10, 6, 4 and 2 leave a blue, a white and a blue ring round a red centre. The other order
    // would hide the small ones.
    Disc(p, 16, 15, 10, c::Blue, c::Navy);
    Disc(p, 16, 15, 6, c::White, c::White);
    Disc(p, 16, 15, 4, c::Blue, c::Blue);
    Disc(p, 16, 15, 2, c::Red, c::Red);
    p.end();
    return picture;
}

QImage Shoot(qreal ratio) {
    QImage picture;
    QPainter p;
    Begin(p, picture, ratio);
    Disc(p, 16, 16, 14, c::White, c::Red);
    toolkit::PixelStrokes(p, QPen(c::Red, 1, Qt::DashLine), [&] {
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
    });
    p.fillRect(15, 15, 3, 3, c::Black);
    p.end();
    return picture;
}

QImage TicTacToe(qreal ratio) {
    QImage picture;
    QPainter p;
    Begin(p, picture, ratio);
    p.fillRect(0, 0, 32, 32, c::White);
    // The lines at 11 and 21 part the picture into nine cells; the marks below stay inside theirs,
    // such as the cross from 2 to 8.
    toolkit::PixelStrokes(p, QPen(c::Black, 2), [&] {
        p.drawLine(11, 1, 11, 31);
        p.drawLine(21, 1, 21, 31);
        p.drawLine(1, 11, 31, 11);
        p.drawLine(1, 21, 31, 21);
    });
    toolkit::PixelStrokes(p, QPen(c::Red, 2), [&] {
        p.drawLine(2, 2, 8, 8);
        p.drawLine(8, 2, 2, 8);
        p.drawLine(24, 24, 30, 30);
        p.drawLine(30, 24, 24, 30);
    });
    p.setBrush(Qt::NoBrush);
    toolkit::PixelStrokes(p, QPen(c::Blue, 2), [&] {
        p.drawEllipse(13, 13, 6, 6);
        p.drawEllipse(24, 2, 6, 6);
    });
    p.end();
    return picture;
}

QImage Help(qreal ratio) {
    QImage picture;
    QPainter p;
    Begin(p, picture, ratio);
    Disc(p, 16, 16, 14, c::Blue, c::Navy);
    p.setPen(c::Yellow);
    QFont font = toolkit::MakeFont("MS Sans Serif", 24, toolkit::Bold);
    // The hint set in Begin covers shapes only; text needs the font's own strategy to keep its
    // edges unblended.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    return picture;
}

// Takes the drawing function, not a finished picture, so that an icon can be drawn for a ratio
// instead of scaled.
QIcon AsIcon(QImage (*draw)(qreal ratio)) {
    return toolkit::IconAtEveryRatio(draw);
}

}  // namespace icons
