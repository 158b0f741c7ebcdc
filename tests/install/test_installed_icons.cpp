// SPDX-License-Identifier: GPL-3.0-or-later
// The installed icon files against the window icon the program draws: every
// size of the icon theme, and the hand-written SVG, show the same picture.
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "app/icons.h"

namespace {
const QString kIcons = QStringLiteral(KISAKULMA_PREFIX "/share/icons/hicolor");
const QString kName = QStringLiteral(KISAKULMA_APP_ID);
constexpr int kScalable = 0;

bool Near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8 && qAbs(qAlpha(a) - qAlpha(b)) <= 8;
}

QString Hex(QRgb colour) {
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}
}  // namespace

class TestInstalledIcons : public QObject {
    Q_OBJECT

private slots:
    void samePicture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        // Edge pixels that may show another colour than the drawing: a
        // 16-pixel icon averages them; the SVG draws true circles where the
        // drawing has pixel steps (32 of them today, where a disc one unit
        // too small or a square one pixel off adds eight or more).
        QTest::addColumn<int>("edgesAllowedToDiffer");
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%dx%d", size, size)
                << QStringLiteral("%1/%2x%2/apps/%3.png").arg(kIcons).arg(size).arg(kName) << size
                << (size < 32 ? 32 * 32 : 0);
        }
        QTest::addRow("scalable") << QStringLiteral("%1/scalable/apps/%2.svg").arg(kIcons, kName)
                                  << kScalable << 36;
    }

    void samePicture() {
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(int, edgesAllowedToDiffer);
        QImage image;
        if (size == kScalable) {
            QSvgRenderer renderer(file);
            QVERIFY2(renderer.isValid(), qPrintable(file));
            QCOMPARE(renderer.defaultSize(), QSize(32, 32));
            size = 256;
            image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            renderer.render(&p);
        } else {
            QVERIFY2(image.load(file), qPrintable(file));
            QCOMPARE(image.size(), QSize(size, size));
        }
        image = image.convertToFormat(QImage::Format_ARGB32);

        const QImage picture = icons::Kisakulma().convertToFormat(QImage::Format_ARGB32);
        const auto at = [&picture](int x, int y) {
            return picture.rect().contains(x, y) ? picture.pixel(x, y) : QRgb(0);
        };
        int edgesDiffering = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb want = at(x, y);
                // The middle of this pixel's square at the file's size.
                const QRgb got = image.pixel((2 * x + 1) * size / 64, (2 * y + 1) * size / 64);
                if (Near(want, got)) {
                    continue;
                }
                // Inside a shape (all neighbours of one colour) every file must agree.
                bool inside = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        inside = inside && at(x + dx, y + dy) == want;
                    }
                }
                QVERIFY2(!inside, qPrintable(QStringLiteral("pixel %1,%2 is %3 in the drawing, %4 "
                                                            "in the file")
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(Hex(want), Hex(got))));
                ++edgesDiffering;
            }
        }
        QVERIFY2(edgesDiffering <= edgesAllowedToDiffer,
                 qPrintable(
                     QStringLiteral("%1 edge pixels differ from the drawing").arg(edgesDiffering)));
    }
};

QTEST_MAIN(TestInstalledIcons)
#include "test_installed_icons.moc"
