#include "toolkit/image.h"

#include <QBitmap>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "toolkit/error.h"

namespace toolkit {

void ImageCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void ImageCanvas::LineTo(int x, int y) {
    owner_->Canvas();
    QImage& picture = owner_->picture_;
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    if (Pen.Width > 1) {
        QPainter p(&picture);
        p.setPen(QPen(Pen.Color, Pen.Width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, penPos_);
    } else {
        // Bresenham, stopping one pixel short of the end point.
        int cx = from.x();
        int cy = from.y();
        const int dx = std::abs(x - cx);
        const int dy = -std::abs(y - cy);
        const int sx = cx < x ? 1 : -1;
        const int sy = cy < y ? 1 : -1;
        int err = dx + dy;
        const QRgb rgb = Pen.Color.rgb();
        while (cx != x || cy != y) {
            if (picture.valid(cx, cy)) {
                picture.setPixel(cx, cy, rgb);
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                err += dx;
                cy += sy;
            }
        }
    }
    owner_->PictureChanged();
}

void ImageCanvas::Paint(const std::function<void(QPainter&)>& draw) {
    owner_->Canvas();
    {
        QPainter p(&owner_->picture_);
        p.setPen(QPen(Pen.Color, Pen.Width));
        p.setBrush(Brush.Clear ? QBrush() : QBrush(Brush.Color));
        draw(p);
    }
    owner_->PictureChanged();
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Paint([&](QPainter& p) { p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Paint([&](QPainter& p) { p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

void ImageCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Paint([&](QPainter& p) {
        if (!Brush.Clear) {
            p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), Brush.Color);
        }
    });
}

QColor ImageCanvas::Pixel(int x, int y) const {
    const QImage& picture = owner_->picture_;
    return picture.valid(x, y) ? QColor(picture.pixel(x, y)) : QColor();
}

void ImageCanvas::SetPixel(int x, int y, const QColor& color) {
    owner_->Canvas();
    if (owner_->picture_.valid(x, y)) {
        owner_->picture_.setPixel(x, y, color.rgb());
        owner_->PictureChanged();
    }
}

void ImageCanvas::Draw(int x, int y, const QImage& picture) {
    Paint([&](QPainter& p) { p.drawImage(x, y, picture); });
}

Image::Image(QWidget* parent, int left, int top, int width, int height) : QWidget(parent) {
    setGeometry(left, top, width, height);
}

ImageCanvas& Image::Canvas() {
    if (picture_.isNull()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
        PictureChanged();
    }
    return canvas_;
}

void Image::SetPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    PictureChanged();
}

void Image::LoadFromFile(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw Error(reader.errorString());
    }
    SetPicture(picture);
}

void Image::SetTransparent(bool transparent) {
    transparent_ = transparent;
    PictureChanged();
}

void Image::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

void Image::PictureChanged() {
    shownValid_ = false;
    if (autoSize_ && !picture_.isNull() && picture_.size() != size()) {
        resize(picture_.size());
    }
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    if (!shownValid_) {
        shown_ = QPixmap::fromImage(picture_);
        if (transparent_) {
            const QRgb key = picture_.pixel(0, picture_.height() - 1);
            shown_.setMask(QBitmap::fromImage(picture_.createMaskFromColor(key, Qt::MaskInColor)));
        }
        shownValid_ = true;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, shown_);
}

void Image::mousePressEvent(QMouseEvent* e) {
    clicks_.Press(e, OnMouseDown);
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    clicks_.Release(e, rect(), OnClick);
}

}  // namespace toolkit
