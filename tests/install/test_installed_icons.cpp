// SPDX-License-Identifier: GPL-3.0-or-later
// The installed icon files against the window icon the program draws: the
// hand-written SVG shows the same picture, and every PNG size of the icon
// theme is that SVG rendered at its size, not an enlargement of a small one.
#include <QSvgRenderer>
#include <QTest>

#include "app/icons.h"
#include "data/rendericon.h"

namespace {
const QString kIcons = QStringLiteral(KISAKULMA_PREFIX "/share/icons/hicolor");
const QString kName = QStringLiteral(KISAKULMA_APP_ID);
const QString kScalable = QStringLiteral("%1/scalable/apps/%2.svg").arg(kIcons, kName);

bool Near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8 && qAbs(qAlpha(a) - qAlpha(b)) <= 8;
}

QString Hex(QRgb colour) {
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

QImage RenderScalable(int size) {
    QSvgRenderer renderer(kScalable);
    return renderer.isValid() ? RenderIcon(renderer, size) : QImage();
}
}  // namespace

class TestInstalledIcons : public QObject {
    Q_OBJECT

private slots:
    void scalableShowsTheWindowIcon() {
        QCOMPARE(QSvgRenderer(kScalable).defaultSize(), QSize(32, 32));
        const int size = 256;
        const QImage image = RenderScalable(size);
        QVERIFY2(!image.isNull(), qPrintable(kScalable));

        const QImage picture = icons::Kisakulma().convertToFormat(QImage::Format_ARGB32);
        const auto at = [&picture](int x, int y) {
            return picture.rect().contains(x, y) ? picture.pixel(x, y) : QRgb(0);
        };
        // The SVG draws true circles where the drawing has pixel steps: 32
        // edge pixels differ today, and a disc one unit too small or a square
        // one pixel off adds eight or more.
        const int edgesAllowedToDiffer = 36;
        int edgesDiffering = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb want = at(x, y);
                // The middle of this pixel's square at the rendered size.
                const QRgb got = image.pixel((2 * x + 1) * size / 64, (2 * y + 1) * size / 64);
                if (Near(want, got)) {
                    continue;
                }
                // Inside a shape (all neighbours of one colour) the two must agree.
                bool inside = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        inside = inside && at(x + dx, y + dy) == want;
                    }
                }
                QVERIFY2(!inside, qPrintable(QStringLiteral("pixel %1,%2 is %3 in the drawing, %4 "
                                                            "in the SVG")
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

    void pngIsTheScalableRendered_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%dx%d", size, size) << size;
        }
    }

    void pngIsTheScalableRendered() {
        QFETCH(int, size);
        const QString file =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(kIcons).arg(size).arg(kName);
        QImage image;
        QVERIFY2(image.load(file), qPrintable(file));
        QCOMPARE(image.size(), QSize(size, size));
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QImage want = RenderScalable(size);
        QVERIFY2(!want.isNull(), qPrintable(kScalable));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QVERIFY2(Near(want.pixel(x, y), image.pixel(x, y)),
                         qPrintable(QStringLiteral("pixel %1,%2 is %3 in the file, %4 in the SVG")
                                        .arg(x)
                                        .arg(y)
                                        .arg(Hex(image.pixel(x, y)), Hex(want.pixel(x, y)))));
            }
        }
    }
};

QTEST_MAIN(TestInstalledIcons)
#include "test_installed_icons.moc"
