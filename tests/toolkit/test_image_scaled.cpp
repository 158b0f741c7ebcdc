// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on a screen of two device pixels to a pixel: the canvas draws at
// the screen's density, in the control's pixels, and what it draws has the
// shape of its drawing at ratio 1 without a colour that one lacks.
#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QSet>
#include <QTest>
#include <QtMath>
#include <functional>

#include "toolkit/image.h"

using toolkit::Image;
using toolkit::ImageCanvas;

namespace {
using Drawing = std::function<void(ImageCanvas&)>;

constexpr int kSide = 24;

// A canvas picture drawn on a blank picture of the given ratio.
QImage Drawn(qreal ratio, const Drawing& draw) {
    Image image(nullptr, 0, 0, kSide, kSide);
    QImage blank(qCeil(kSide * ratio), qCeil(kSide * ratio), QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    image.SetPicture(blank);
    draw(image.Canvas());
    return image.Picture();
}

QSet<QRgb> Colours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return colours;
}

// Whether the pixel and its eight neighbours at ratio 1 have one colour: a
// pixel away from every edge of the drawing, which no density may move.
bool Inside(const QImage& reference, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint n(qBound(0, x + dx, kSide - 1), qBound(0, y + dy, kSide - 1));
            if (reference.pixel(n) != reference.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The picture at ratio 1 and the same drawing at a higher ratio: twice (or
// 1.5 times) the pixels, no colour in between, and away from the edges every
// pixel as it was; square drawings, of whole pixels only, match edges and all.
void KeepsItsShape(const QImage& reference, const QImage& scaled, qreal ratio, bool square) {
    QCOMPARE(scaled.size(), QSize(qCeil(kSide * ratio), qCeil(kSide * ratio)));
    QCOMPARE(scaled.deviceIndependentSize().toSize(), reference.size());
    const QSet<QRgb> allowed = Colours(reference);
    for (QRgb colour : Colours(scaled)) {
        QVERIFY2(allowed.contains(colour), qPrintable(QColor(colour).name()));
    }
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            const int lx = qMin(kSide - 1, qFloor(x / ratio));
            const int ly = qMin(kSide - 1, qFloor(y / ratio));
            if (Inside(reference, lx, ly)) {
                QVERIFY2(scaled.pixel(x, y) == reference.pixel(lx, ly),
                         qPrintable(QStringLiteral("device %1, %2").arg(x).arg(y)));
            }
        }
    }
    if (square && ratio == 2) {
        QImage doubled = reference.scaled(reference.size() * 2);
        doubled.setDevicePixelRatio(2);
        QCOMPARE(scaled, doubled);
    }
}
}  // namespace

Q_DECLARE_METATYPE(Drawing)

class ImageScaledTest : public QObject {
    Q_OBJECT

private slots:
    void theCanvasDrawsAtTheScreensRatioInTheControlsPixels() {
        Image image(nullptr, 0, 0, 7, 5);
        ImageCanvas& canvas = image.Canvas();
        QCOMPARE(image.Picture().devicePixelRatio(), 2.0);
        QCOMPARE(image.Picture().size(), QSize(14, 10));
        QCOMPARE(image.PictureSize(), QSize(7, 5));
        canvas.SetPixel(6, 4, Qt::red);
        QCOMPARE(canvas.Pixel(6, 4), QColor(Qt::red));
        QCOMPARE(canvas.Pixel(5, 4), QColor(Qt::white));
        QCOMPARE(canvas.Pixel(7, 4), QColor());  // outside, though the device row is there
        for (const QPoint& device : {QPoint(12, 8), QPoint(13, 8), QPoint(12, 9), QPoint(13, 9)}) {
            QCOMPARE(QColor(image.Picture().pixel(device)), QColor(Qt::red));
        }
        QCOMPARE(QColor(image.Picture().pixel(11, 9)), QColor(Qt::white));
    }

    void aDrawingKeepsItsShapeAtAHigherRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<bool>("square");  // only whole pixels: the very picture, scaled

        const Drawing rectangles = [](ImageCanvas& c) {
            c.Brush.Color = Qt::blue;
            c.Rectangle(2, 3, 15, 11);
            c.Pen.Color = Qt::green;
            c.Brush.Clear = true;
            c.Rectangle(10, 8, 22, 22);
        };
        const Drawing fills = [](ImageCanvas& c) {
            c.Brush.Color = Qt::red;
            c.FillRect(1, 1, 9, 20);
            c.SetPixel(12, 12, Qt::blue);
            c.SetPixel(23, 23, Qt::blue);
        };
        const Drawing straightLines = [](ImageCanvas& c) {
            c.Pen.Color = Qt::magenta;
            c.MoveTo(3, 24);
            c.LineTo(3, -1);
            c.MoveTo(0, 5);
            c.LineTo(20, 5);
        };
        const Drawing slantingLines = [](ImageCanvas& c) {
            c.MoveTo(0, 0);
            c.LineTo(23, 9);
            c.Pen.Width = 3;
            c.Pen.Color = Qt::red;
            c.MoveTo(2, 20);
            c.LineTo(20, 14);
        };
        const Drawing ellipses = [](ImageCanvas& c) {
            c.Brush.Color = Qt::yellow;
            c.Ellipse(1, 1, 21, 17);
            c.Pen.Color = Qt::white;
            c.Brush.Color = Qt::darkGreen;
            c.Ellipse(12, 12, 24, 24);
        };
        const Drawing copies = [](ImageCanvas& c) {
            QImage stamp = Drawn(2, [](ImageCanvas& s) {
                s.Brush.Color = Qt::cyan;
                s.Ellipse(0, 0, 10, 10);
            });
            c.Draw(4, 6, stamp);
        };

        for (qreal ratio : {2.0, 1.5}) {
            const QByteArray at = " at " + QByteArray::number(ratio);
            QTest::newRow("rectangles" + at) << ratio << rectangles << true;
            QTest::newRow("fills and pixels" + at) << ratio << fills << true;
            QTest::newRow("straight lines" + at) << ratio << straightLines << true;
            QTest::newRow("slanting lines" + at) << ratio << slantingLines << false;
            QTest::newRow("ellipses" + at) << ratio << ellipses << false;
        }
        QTest::newRow("a copied picture at 2") << 2.0 << copies << false;
    }

    void aDrawingKeepsItsShapeAtAHigherRatio() {
        QFETCH(qreal, ratio);
        QFETCH(Drawing, draw);
        QFETCH(bool, square);
        KeepsItsShape(Drawn(1, draw), Drawn(ratio, draw), ratio, square);
    }

    void strokesOnAnyPictureKeepTheirShape() {
        // Pictures drawn without a canvas: an outlined polygon and a thick
        // line, the way the games draw their triangles and cross-hairs.
        auto drawn = [](qreal ratio) {
            QImage picture(qCeil(kSide * ratio), qCeil(kSide * ratio), QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::white);
            QPainter p(&picture);
            p.setBrush(Qt::red);
            toolkit::PixelStrokes(p, QPen(Qt::black), [&] {
                p.drawPolygon(
                    QPolygon({QPoint(0, 11), QPoint(23, 1), QPoint(23, 22), QPoint(0, 12)}));
            });
            toolkit::PixelStrokes(p, QPen(Qt::blue, 2), [&] { p.drawLine(2, 20, 20, 20); });
            p.fillRect(10, 10, 3, 3, Qt::green);
            return picture;
        };
        for (qreal ratio : {2.0, 1.5}) {
            KeepsItsShape(drawn(1), drawn(ratio), ratio, false);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    void aTransparentPictureLeavesOutItsBottomLeftColourOnScreen() {
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::green);
        parent.setPalette(palette);
        parent.resize(10, 10);
        Image image(&parent, 0, 0, 10, 10);
        ImageCanvas& canvas = image.Canvas();
        canvas.Brush.Color = Qt::red;
        canvas.Ellipse(0, 0, 10, 10);
        image.SetTransparent(true);
        const QImage shot = parent.grab().toImage();
        QCOMPARE(shot.size(), QSize(20, 20));
        QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(10, 0)), QColor(Qt::black));  // the rim
        for (const QPoint& corner : {QPoint(0, 0), QPoint(1, 1), QPoint(19, 19), QPoint(0, 19)}) {
            QCOMPARE(QColor(shot.pixel(corner)), QColor(Qt::green));
        }
    }

    void aPictureOfRatioOneShowsAtItsOwnSize() {
        // A picture file: each of its pixels covers a whole pixel of the control.
        QImage file(3, 2, QImage::Format_RGB32);
        file.fill(Qt::blue);
        file.setPixel(2, 0, qRgb(255, 0, 0));
        QWidget parent;
        parent.resize(6, 6);
        Image image(&parent, 1, 1, 32, 32);
        image.SetAutoSize(true);
        image.SetPicture(file);
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.Canvas().Pixel(2, 0), QColor(Qt::red));
        const QImage shot = parent.grab().toImage();
        for (const QPoint& device : {QPoint(6, 2), QPoint(7, 3)}) {
            QCOMPARE(QColor(shot.pixel(device)), QColor(Qt::red));
        }
        QCOMPARE(QColor(shot.pixel(5, 3)), QColor(Qt::blue));
        QCOMPARE(QColor(shot.pixel(7, 5)), QColor(Qt::blue));
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ImageScaledTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_image_scaled.moc"
