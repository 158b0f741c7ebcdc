// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "toolkit/controls.h"
#include "toolkit/event.h"

class QPainter;
class QPen;

namespace toolkit {

class Image;

// Sets p's pen and runs draw, so that its strokes cover the pixels they
// would on a picture of pixel ratio 1, however many device pixels each of
// those is on p's picture: an odd-width pen is centred on a pixel, not on
// its top-left corner, and corners are square. Fills need no such help.
void PixelStrokes(QPainter& p, const QPen& pen, const std::function<void()>& draw);

// An icon of a picture drawn at ratio 1, at 2 and at the screen's ratio, so
// that no screen is shown an enlarged copy. It is drawn when first used, so
// draw must stay callable until then.
QIcon IconAtEveryRatio(std::function<QImage(qreal ratio)> draw);

// Draws on an image control's picture, with the pixel rules of a classic
// canvas: a line leaves out its end point, and an ellipse or rectangle from
// (x1, y1) to (x2, y2) covers the pixels x1 … x2 − 1 and y1 … y2 − 1.
// Coordinates are the control's pixels; the picture underneath may hold
// several device pixels for each of them (a high-density screen), and every
// shape is drawn at that density.
class ImageCanvas {
public:
    struct PenStyle {
        QColor Color = Qt::black;
        int Width = 1;
    };
    struct BrushStyle {
        QColor Color = Qt::white;
        bool Clear = false;
    };
    PenStyle Pen;
    BrushStyle Brush;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    // Fills with the brush, without an outline.
    void FillRect(int x1, int y1, int x2, int y2);
    // The colour at the middle of the pixel.
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);
    // Copies a picture onto this one at x, y.
    void Draw(int x, int y, const QImage& picture);
    QPoint PenPos() const { return penPos_; }

private:
    friend class Image;
    explicit ImageCanvas(Image* owner) : owner_(owner) {}
    void Paint(const std::function<void(QPainter&)>& draw);
    void Outline(const std::function<void(QPainter&)>& shape);
    Image* owner_;
    QPoint penPos_;
};

// A picture control. It shows nothing until it has a picture; its canvas, on
// first use, gives it a white picture of the control's size at the screen's
// pixel ratio. A picture is shown at its own size in the control's pixels
// (QImage::deviceIndependentSize). Transparent, it leaves out every pixel of
// the colour of the picture's bottom-left pixel.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, int left, int top, int width, int height);

    ImageCanvas& Canvas();
    bool HasPicture() const { return !picture_.isNull(); }
    // The picture in device pixels; its devicePixelRatio() tells how many
    // there are to a pixel of the control.
    const QImage& Picture() const { return picture_; }
    // The picture's size in the control's pixels.
    QSize PictureSize() const;
    void SetPicture(const QImage& picture);
    // Loads a picture file; an unreadable file is an error with its own text.
    void LoadFromFile(const QString& path);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Sizes the control to its picture.
    void SetAutoSize(bool autoSize);

    ClickRule::MouseDown OnMouseDown;
    Event<> OnClick;
    // A picture that moves while it is aimed at clicks at the press.
    void SetClickOnPress(bool onPress) { clicks_.SetClickOnPress(onPress); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class ImageCanvas;
    void PictureChanged();

    QImage picture_;
    QPixmap shown_;
    bool shownValid_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    ImageCanvas canvas_{this};
    ClickRule clicks_;
};

}  // namespace toolkit
