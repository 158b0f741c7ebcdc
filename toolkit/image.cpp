// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/image.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "toolkit/error.h"

namespace toolkit {

namespace {
// Sets whole pixels of the control: at ratio 1 one by one, at any other
// ratio each as the block of device pixels it covers.
class PixelPlotter {
public:
    // The picture is held by reference, and at another ratio a painter stays open on it for the
    // plotter's whole life. End the plotter before anything else paints or shows the picture.
    PixelPlotter(QImage& picture, QRgb rgb) : picture_(picture), rgb_(rgb) {
        if (picture.devicePixelRatio() != 1) {
            painter_.emplace(&picture);
        }
    }
    void operator()(int x, int y) {
        if (painter_) {
            // The painter works in the control's pixels: at ratio 2, pixel (3, 4) fills device
            // columns 6 and 7 of rows 8 and 9. It clips at the edges itself, whereas setPixel
            // needs the valid() test.
            painter_->fillRect(QRect(x, y, 1, 1), QColor(rgb_));
        } else if (picture_.valid(x, y)) {
            picture_.setPixel(x, y, rgb_);
        }
    }

private:
    QImage& picture_;
    QRgb rgb_;
    std::optional<QPainter> painter_;
};
}  // namespace

void PixelStrokes(QPainter& p, const QPen& pen, const std::function<void()>& draw) {
    const qreal ratio = p.device()->devicePixelRatioF();
    if (ratio == 1) {
        p.setPen(pen);
        draw();
        return;
    }
    // Scaled, a path along integer coordinates runs between pixels; half a
    // pixel on, an odd-width pen covers whole pixels as it does at ratio 1.
    QPen square(pen);
    if (pen.width() <= 1) {
        square.setJoinStyle(Qt::MiterJoin);  // a thin corner is never cut
    }
    // Restoring takes back both the pen and the shift, so the caller's later fills stay on whole
    // pixels. At ratio 1 the pen remains set on p.
    p.save();
    // Widths 1 and 3 are shifted, and 0 is counted as 1; an even width already ends on pixel
    // edges.
    if (qMax(pen.width(), 1) % 2 == 1) {
        p.translate(0.5, 0.5);
    }
    p.setPen(square);
    draw();
    p.restore();
}

namespace {
// Draws its pictures the first time any of them is asked for: most windows
// are created at start-up and many are never shown, so their icons are never
// needed.
class DrawnOnUseIconEngine : public QIconEngine {
public:
    explicit DrawnOnUseIconEngine(std::function<QImage(qreal ratio)> draw)
        : drawn_(std::make_shared<Drawn>(Drawn{std::move(draw), {}, {}})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Asked by device pixels (a window manager's icon sizes): the smallest
    // drawing that is large enough, so that a 64-pixel icon is drawn, not
    // enlarged.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Called for its side effect: it fills pictures, so that constLast() below has an element
        // to return.
        Icon();
        // Greyed and other special looks are left to QIcon. The scale is 1.0 because size is
        // already in device pixels.
        if (mode != QIcon::Normal) {
            return Icon().pixmap(size, 1.0, mode, state);
        }
        // The pictures are kept smallest first.
        QPixmap best = drawn_->pictures.constLast();
        // If draw gives pictures 16 and 32 pixels wide, a request for 24 takes the 32 and shrinks
        // it; a request for 64 finds none large enough and enlarges the last.
        for (const QPixmap& drawn : drawn_->pictures) {
            if (drawn.width() >= size.width() && drawn.height() >= size.height()) {
                best = drawn;
                break;
            }
        }
        if (best.size() != size) {
            best = best.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        // The picture carries the ratio it was drawn at; reset to 1, its size in pixels is the
        // size the caller gets. Pixmaps detach on change, so the one kept in pictures is
        // unaffected.
        best.setDevicePixelRatio(1.0);
        return best;
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    // In device pixels, as a window manager wants them: it is given each size
    // drawn, so that a large task switcher icon is a drawing too.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        Icon();
        QList<QSize> sizes;
        for (const QPixmap& drawn : drawn_->pictures) {
            if (!sizes.contains(drawn.size())) {
                sizes.append(drawn.size());
            }
        }
        return sizes;
    }
    // Copies share one drawing, as copies of an icon share its pictures.
    QIconEngine* clone() const override { return new DrawnOnUseIconEngine(*this); }

private:
    struct Drawn {
        std::function<QImage(qreal ratio)> draw;
        // Empty until the first use; Icon() takes its presence to mean that pictures is filled
        // too.
        std::optional<QIcon> icon;
        QList<QPixmap> pictures;  // one for each ratio, as drawn
    };

    // Reached through the shared Drawn, so whichever copy asks first draws for all of them, and
    // draw runs once for each ratio.
    const QIcon& Icon() {
        if (!drawn_->icon) {
            QList<qreal> ratios = {1, 2};
            // A screen at 1.5 adds a third drawing; one at exactly 1 or 2 adds none.
            if (!ratios.contains(qApp->devicePixelRatio())) {
                ratios.append(qApp->devicePixelRatio());
            }
            QIcon icon;
            for (qreal ratio : ratios) {
                const QPixmap picture = QPixmap::fromImage(drawn_->draw(ratio));
                icon.addPixmap(picture);
                drawn_->pictures.append(picture);
            }
            // The screen's ratio was appended last, as in 1, 2, 1.5, but pixmap() takes the first
            // picture that is large enough and so needs them in rising order.
            std::sort(drawn_->pictures.begin(), drawn_->pictures.end(),
                      [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
            drawn_->icon = icon;
        }
        return *drawn_->icon;
    }

    std::shared_ptr<Drawn> drawn_;
};
}  // namespace

QIcon IconAtEveryRatio(std::function<QImage(qreal ratio)> draw) {
    // The icon takes ownership of the engine.
    return QIcon(new DrawnOnUseIconEngine(std::move(draw)));
}

void ImageCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void ImageCanvas::LineTo(int x, int y) {
    // The start is kept before penPos_ moves on, since both ways of drawing below need the two
    // ends.
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    if (Pen.Width > 1) {
        Paint([&](QPainter& p) {
            PixelStrokes(p, QPen(Pen.Color, Pen.Width, Qt::SolidLine, Qt::RoundCap),
                         [&] { p.drawLine(from, penPos_); });
        });
        return;
    }
    // Creates the picture if there is none yet; the plotter below takes a reference to it and
    // needs it to be real.
    owner_->Canvas();
    {
        PixelPlotter plot(owner_->picture_, Pen.Color.rgb());
        // Bresenham, stopping one pixel short of the end point.
        int cx = from.x();
        int cy = from.y();
        const int dx = std::abs(x - cx);
        const int dy = -std::abs(y - cy);
        const int sx = cx < x ? 1 : -1;
        const int sy = cy < y ? 1 : -1;
        // dy is negative, so err balances both axes in one number. From (0, 0) to (3, 1) it starts
        // at 3 − 1 = 2, and the loop plots (0, 0), (1, 0) and (2, 1), then stops on reaching (3,
        // 1). A line of no length plots nothing.
        int err = dx + dy;
        while (cx != x || cy != y) {
            plot(cx, cy);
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

// Common path of the painter-based shapes: the picture must exist before a painter opens on it,
// and the inner block closes the painter before the control is told of the change. draw must not
// call another drawing method of this canvas, which would open a second painter on the same
// picture.
void ImageCanvas::Paint(const std::function<void(QPainter&)>& draw) {
    owner_->Canvas();
    {
        QPainter p(&owner_->picture_);
        draw(p);
    }
    owner_->PictureChanged();
}

void ImageCanvas::Outline(const std::function<void(QPainter&)>& shape) {
    Paint([&](QPainter& p) {
        // A default QBrush paints nothing, which leaves the inside of the shape as it was.
        p.setBrush(Brush.Clear ? QBrush() : QBrush(Brush.Color));
        PixelStrokes(p, QPen(Pen.Color, Pen.Width), [&] { shape(p); });
    });
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the −
    // 1: with x1 = 0 and x2 = 5 the width is 4 and the outline runs from column 0 to column 4.
    Outline([&](QPainter& p) { p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Outline([&](QPainter& p) { p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

void ImageCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Paint([&](QPainter& p) {
        // With a clear brush nothing is filled, though Paint has by then given the control a
        // picture.
        if (!Brush.Clear) {
            // A QRect made of two corners includes both, so x2 − 1 and y2 − 1 are the last column
            // and row filled.
            p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), Brush.Color);
        }
    });
}

QColor ImageCanvas::Pixel(int x, int y) const {
    // Read directly, not through Canvas(), so that asking for a colour never creates a picture.
    // Without one the size is empty and the answer is an invalid colour.
    const QImage& picture = owner_->picture_;
    if (!QRect(QPoint(0, 0), owner_->PictureSize()).contains(x, y)) {
        return QColor();
    }
    const qreal ratio = picture.devicePixelRatio();
    // At ratio 1.5, pixel 2 has its middle at 3.75 and reads device pixel 3.
    const QPoint middle(qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio));
    // PictureSize() rounds, so the last pixel's middle can lie outside: 3 device pixels at ratio 2
    // count as 2 pixels, and the middle of the second is device pixel 3, one too far.
    return picture.valid(middle) ? QColor(picture.pixel(middle)) : QColor();
}

void ImageCanvas::SetPixel(int x, int y, const QColor& color) {
    owner_->Canvas();
    // The plotter is a temporary and ends with this statement, so its painter is closed before the
    // change is announced.
    PixelPlotter(owner_->picture_, color.rgb())(x, y);
    owner_->PictureChanged();
}

void ImageCanvas::Draw(int x, int y, const QImage& picture) {
    Paint([&](QPainter& p) { p.drawImage(x, y, picture); });
}

Image::Image(QWidget* parent, int left, int top, int width, int height) : QWidget(parent) {
    setGeometry(left, top, width, height);
}

ImageCanvas& Image::Canvas() {
    if (picture_.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // Rounded up so that the picture reaches the control's far edges: 101 pixels at ratio 1.5
        // need 152 device pixels. A new QImage holds undefined pixels until it is filled.
        picture_ = QImage(qCeil(width() * ratio), qCeil(height() * ratio), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
        PictureChanged();
    }
    return canvas_;
}

void Image::SetPicture(const QImage& picture) {
    // The format Canvas() uses as well, so setPixel can be given a colour directly, where an
    // indexed picture would want a table index. Any alpha is dropped.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    PictureChanged();
}

void Image::LoadFromFile(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        // Thrown before SetPicture, so the old picture stays on show.
        throw Error(reader.errorString());
    }
    SetPicture(picture);
}

QSize Image::PictureSize() const {
    return picture_.deviceIndependentSize().toSize();
}

void Image::SetTransparent(bool transparent) {
    transparent_ = transparent;
    PictureChanged();
}

void Image::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

// Each change of picture_ or of how it is shown must end here, or paintEvent goes on showing the
// old copy.
void Image::PictureChanged() {
    shownValid_ = false;
    // Without a picture the control keeps its size instead of shrinking to nothing.
    if (autoSize_ && !picture_.isNull() && PictureSize() != size()) {
        resize(PictureSize());
    }
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    // The pixmap is rebuilt at painting, not at drawing, so a run of canvas calls between two
    // paints costs one conversion.
    if (!shownValid_) {
        shown_ = QPixmap::fromImage(picture_);
        if (transparent_) {
            // Read afresh at each rebuild: drawing over the bottom-left pixel changes which colour
            // is left out.
            const QRgb key = picture_.pixel(0, picture_.height() - 1);
            shown_.setMask(QBitmap::fromImage(picture_.createMaskFromColor(key, Qt::MaskInColor)));
        }
        shownValid_ = true;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, shown_);
}

void Image::mousePressEvent(QMouseEvent* e) {
    // OnClick goes to both handlers because SetClickOnPress decides whether the click comes at the
    // press or at the release.
    clicks_.Press(e, OnMouseDown, OnClick);
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    clicks_.Release(e, rect(), OnClick);
}

}  // namespace toolkit
