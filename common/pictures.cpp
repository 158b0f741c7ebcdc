// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/pictures.h"

#include <QPainter>
#include <QPolygon>
#include <QtMath>

#include "toolkit/image.h"

// Paints a disc straight onto an image's canvas, over a white fill that wipes what was there, and
// a triangle into a new QImage, whose coordinates stay on a 32-unit grid because the pixel ratio
// is set before painting starts.
void DrawDisc(toolkit::Image* image, const QColor& fill, const QColor& rim) {
    toolkit::ImageCanvas& canvas = image->Canvas();
    canvas.Brush.Color = Qt::white;
    canvas.FillRect(0, 0, image->width(), image->height());
    canvas.Pen.Color = rim;
    canvas.Brush.Color = fill;
    canvas.Ellipse(0, 0, image->width(), image->height());
}

QImage TrianglePicture::Draw(qreal ratio) const {
    constexpr int kSize = 32;
    // The base leaves the corner pixels free, so a mirrored picture keeps its
    // bottom-left pixel clear as well.
    const int mid = kSize / 2;
    const int last = kSize - 1;
    auto edgeAt = [&](int x, bool upper) {
        // Integer division rounds the rise down: at x = 10 it is 14 * 10 / 31 = 4, giving rows 11
        // and 20; at x = last it is 14, meeting the base at 1 and 30.
        const int rise = (mid - 2) * x / last;
        return upper ? mid - 1 - rise : mid + rise;
    };
    QImage picture(qCeil(kSize * ratio), qCeil(kSize * ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(clear);
    QPainter p(&picture);
    toolkit::PixelStrokes(p, QPen(outline), [&] {
        p.setBrush(tip);
        p.drawPolygon(QPolygon(
            {QPoint(0, mid - 1), QPoint(last, 1), QPoint(last, last - 1), QPoint(0, mid)}));
        // Painted over the full triangle, so the tip colour survives only left of tipLength.
        p.setBrush(body);
        p.drawPolygon(
            QPolygon({QPoint(tipLength, edgeAt(tipLength, true)), QPoint(last, 1),
                      QPoint(last, last - 1), QPoint(tipLength, edgeAt(tipLength, false))}));
    });
    return picture;
}
