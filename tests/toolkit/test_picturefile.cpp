// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "toolkit/files/picturefile.h"

using toolkit::ColourKeyed;

namespace {
// Feeds small hand-made pictures to ColourKeyed and checks which pixels still show once the
// bottom-left colour of the result is left out. Picture fills an image row by row, so with width 2
// the third value is the bottom-left pixel; the count must be a multiple of the width, since the
// height is a whole-number division. The data rows list the expected pixels in the same order.
QImage Picture(std::initializer_list<QRgb> pixels, int width) {
    QImage picture(width, int(pixels.size()) / width, QImage::Format_ARGB32);
    int i = 0;
    for (QRgb pixel : pixels) {
        picture.setPixel(i % width, i / width, pixel);
        ++i;
    }
    return picture;
}
constexpr QRgb clear = 0x00000000;
// Alpha 0x7f is just under half, and the second data row expects such a pixel to be left out like
// a fully clear one.
constexpr QRgb halfClear = 0x7f00ff00;
constexpr QRgb red = 0xffff0000;
constexpr QRgb blue = 0xff0000ff;
constexpr QRgb magenta = 0xffff00ff;
}  // namespace

// The image control leaves out every pixel of the colour of the bottom-left
// one; what it leaves out must be exactly the clear pixels.
class PictureFileTest : public QObject {
    Q_OBJECT

private slots:
    void clearPixelsTakeTheKeyColourAndNoShownPixelKeepsIt_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QList<QRgb>>("shown");  // row by row, 0 for left out
        QTest::newRow("nothing clear: opaque as it is")
            << Picture({red, blue, magenta, red}, 2) << false
            << QList<QRgb>{red, blue, magenta, red};
        QTest::newRow("clear corner, a shown pixel of the usual key colour")
            << Picture({magenta, halfClear, clear, red}, 2) << true
            << QList<QRgb>{magenta, 0, 0, red};
        // The corner is blue, so the other blue must come back as 0xff0000fe, one step off, to
        // stay visible.
        QTest::newRow("shown corner: only the corner itself goes")
            << Picture({blue, clear, blue, red}, 2) << true << QList<QRgb>{blue ^ 1u, 0, 0, red};
    }
    void clearPixelsTakeTheKeyColourAndNoShownPixelKeepsIt() {
        QFETCH(QImage, picture);
        QFETCH(bool, transparent);
        QFETCH(QList<QRgb>, shown);
        const toolkit::KeyedPicture keyed = ColourKeyed(picture);
        QCOMPARE(keyed.transparent, transparent);
        QCOMPARE(keyed.picture.size(), picture.size());
        QVERIFY(!keyed.picture.hasAlphaChannel());
        const QRgb key = keyed.picture.pixel(0, picture.height() - 1);
        for (int i = 0; i < shown.size(); ++i) {
            const QRgb pixel = keyed.picture.pixel(i % picture.width(), i / picture.width());
            // Without the transparent test the opaque first row would lose its magenta corner,
            // which equals the key by definition.
            const bool leftOut = transparent && pixel == key;
            QCOMPARE(leftOut ? 0u : pixel, shown[i]);
        }
    }
};

QTEST_MAIN(PictureFileTest)
#include "test_picturefile.moc"
