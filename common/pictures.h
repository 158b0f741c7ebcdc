// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

namespace toolkit {
class Image;
}

// The small pictures the games draw for themselves instead of loading them.

// A disc filling the image, in fill with a one-pixel rim, on white: shown
// transparent, only the disc is seen.
void DrawDisc(toolkit::Image* image, const QColor& fill, const QColor& rim = Qt::black);

// A 32 × 32 triangle pointing left, its apex at mid-height of the left edge
// and its base along the right edge, outlined; the tip at the apex, tipLength
// pixels long, in its own colour, cut off by a line of the outline colour.
// Everything around it is in clear, the colour of its bottom-left pixel, so
// that it is left out when shown transparent. Mirrored, it points right.
// Drawn at the given pixel ratio, it keeps its shape in finer pixels.
struct TrianglePicture {
    QColor outline;
    QColor body;
    QColor tip;
    int tipLength;
    QColor clear = Qt::white;

    QImage Draw(qreal ratio = 1) const;
};
