#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "toolkit/controls.h"
#include "toolkit/event.h"

class QPainter;

namespace toolkit {

class Image;

// Draws on an image control's picture, with the pixel rules of a classic
// canvas: a line leaves out its end point, and an ellipse or rectangle from
// (x1, y1) to (x2, y2) covers the pixels x1 … x2 − 1 and y1 … y2 − 1.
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
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);
    // Copies a picture onto this one at x, y.
    void Draw(int x, int y, const QImage& picture);
    QPoint PenPos() const { return penPos_; }

private:
    friend class Image;
    explicit ImageCanvas(Image* owner) : owner_(owner) {}
    void Paint(const std::function<void(QPainter&)>& draw);
    Image* owner_;
    QPoint penPos_;
};

// A picture control. It shows nothing until it has a picture; its canvas, on
// first use, gives it a white picture of the control's size. Transparent, it
// leaves out every pixel of the colour of the picture's bottom-left pixel.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, int left, int top, int width, int height);

    ImageCanvas& Canvas();
    bool HasPicture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // Loads a picture file; an unreadable file is an error with its own text.
    void LoadFromFile(const QString& path);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Sizes the control to its picture.
    void SetAutoSize(bool autoSize);

    ClickRule::MouseDown OnMouseDown;
    Event<> OnClick;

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
