// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QtMath>

#include "toolkit/image.h"

using toolkit::Image;

// Checks pictures and icons by reading single pixels back, on a screen where one pixel of a
// control is one device pixel. The canvas tests build a parentless Image, draw on its Canvas() and
// read the result with Pixel. Transparency is checked in a grab of a parent widget instead,
// because it depends on what lies behind the picture. The icon test counts calls of its drawing
// function to see when drawings are made and reused.
class ImageTest : public QObject {
    Q_OBJECT

private slots:
    void theCanvasStartsWhiteAtTheControlsSize() {
        Image image(nullptr, 0, 0, 7, 5);
        QVERIFY(!image.HasPicture());
        QCOMPARE(image.Canvas().Pixel(6, 4), QColor(Qt::white));
        QCOMPARE(image.Picture().size(), QSize(7, 5));
    }

    void aLineLeavesOutItsEndPoint() {
        Image image(nullptr, 0, 0, 5, 5);
        auto& canvas = image.Canvas();
        canvas.Pen.Color = Qt::red;
        // Row 5 lies just below the picture. The line runs upwards and stops before -1, so rows 4
        // to 0 are all painted.
        canvas.MoveTo(2, 5);
        canvas.LineTo(2, -1);  // the full height of a 5-pixel column
        for (int y = 0; y < 5; ++y) {
            QCOMPARE(canvas.Pixel(2, y), QColor(Qt::red));
        }
        canvas.MoveTo(0, 0);
        canvas.LineTo(3, 0);
        QCOMPARE(canvas.Pixel(2, 0), QColor(Qt::red));
        QCOMPARE(canvas.Pixel(3, 0), QColor(Qt::white));
        // The pen rests on the end point although that pixel stays unpainted, so a following
        // LineTo starts there and leaves no gap.
        QCOMPARE(canvas.PenPos(), QPoint(3, 0));
    }

    void shapesCoverUpToButNotIncludingTheSecondCorner() {
        Image image(nullptr, 0, 0, 10, 10);
        auto& canvas = image.Canvas();
        canvas.Brush.Color = Qt::blue;
        canvas.Rectangle(2, 2, 6, 6);
        QCOMPARE(canvas.Pixel(2, 2), QColor(Qt::black));  // the pen
        // Corners 2 and 6 cover pixels 2 to 5, which makes (5, 5) the last border pixel.
        QCOMPARE(canvas.Pixel(5, 5), QColor(Qt::black));
        QCOMPARE(canvas.Pixel(3, 3), QColor(Qt::blue));
        QCOMPARE(canvas.Pixel(6, 6), QColor(Qt::white));
        canvas.Ellipse(0, 0, 10, 10);
        QCOMPARE(canvas.Pixel(5, 0), QColor(Qt::black));
        QCOMPARE(canvas.Pixel(5, 9), QColor(Qt::black));
        QCOMPARE(canvas.Pixel(0, 0), QColor(Qt::white));
    }

    void aTransparentPictureLeavesOutItsBottomLeftColour() {
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::green);
        parent.setPalette(palette);
        parent.resize(4, 4);
        Image image(&parent, 0, 0, 4, 4);
        image.Canvas().SetPixel(1, 1, Qt::red);
        // The bottom left pixel (0, 3) is still white, so white becomes the see-through colour:
        // (3, 3) shows the parent's green, while red stays.
        image.SetTransparent(true);
        const QImage shot = parent.grab().toImage();
        QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(3, 3)), QColor(Qt::green));
    }

    // Drawn once, on first use, and at each ratio its own drawing rather than
    // an enlarged ratio-1 picture.
    void anIconIsDrawnOnFirstUseAtEachRatio() {
        int draws = 0;
        const QIcon icon = toolkit::IconAtEveryRatio([&draws](qreal ratio) {
            ++draws;
            QImage picture(qCeil(4 * ratio), qCeil(4 * ratio), QImage::Format_ARGB32);
            picture.setDevicePixelRatio(ratio);
            picture.fill(ratio == 2 ? Qt::red : Qt::blue);
            return picture;
        });
        const QIcon copy = icon;
        QCOMPARE(draws, 0);

        const QImage sharp = copy.pixmap(QSize(4, 4), 2.0).toImage();
        // The exact number of drawings is left open. The count only has to stay the same later,
        // when the original icon is asked after its copy, which shows that both share their
        // drawings.
        const int drawsForOneIcon = draws;
        QVERIFY(drawsForOneIcon >= 2);
        QCOMPARE(sharp.size(), QSize(8, 8));
        QCOMPARE(QColor(sharp.pixel(1, 1)), QColor(Qt::red));
        QCOMPARE(QColor(icon.pixmap(QSize(4, 4), 1.0).toImage().pixel(1, 1)), QColor(Qt::blue));
        QCOMPARE(draws, drawsForOneIcon);
        // A window manager asks by device pixels and gets the drawing of that size.
        QVERIFY(icon.availableSizes().contains(QSize(8, 8)));
        // Eight device pixels match the ratio 2 drawing (4 * 2), hence red even though ratio 1 is
        // asked for.
        const QImage large = icon.pixmap(QSize(8, 8), 1.0).toImage();
        QCOMPARE(large.size(), QSize(8, 8));
        QCOMPARE(QColor(large.pixel(1, 1)), QColor(Qt::red));
    }
};

QTEST_MAIN(ImageTest)
#include "test_image.moc"
