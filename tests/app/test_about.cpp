// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/Unit12.h"
#include "tests/app/windowsetfixture.h"
#include "toolkit/time/virtualclock.h"

using toolkit::Image;

namespace {
QColor At(Image* bar, int position) {
    const bool across = bar->width() > bar->height();
    return across ? bar->Canvas().Pixel(position, 8) : bar->Canvas().Pixel(8, position);
}
}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

    // Opens the About window from the menu and runs `whileOpen` inside it,
    // then closes it with its close box.
    void OpenAbout(WindowSetFixture& f, const std::function<void(TForm12&)>& whileOpen) {
        TForm12& about = *f.windows->Form12;
        QTimer::singleShot(0, &about, [&] {
            whileOpen(about);
            about.Close();
        });
        QTest::mouseClick(f.windows->Form1->Label3, Qt::LeftButton);
    }

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    // Modal as a dialog, and closed as one: by Escape too.
    void escapeClosesItAndTheMenuComesBack() {
        toolkit::VirtualClock clock;
        WindowSetFixture f;
        TForm1& menu = f.Start();
        TForm12& about = *f.windows->Form12;
        bool wasOpen = false;
        bool closed = false;
        QTimer::singleShot(0, &about, [&] {
            wasOpen = about.isVisible();
            clock.Advance(500);
            testsupport::PressKey(&about, Qt::Key_Escape);
            closed = !about.isVisible();
            if (!closed) {
                about.Close();  // so that the test goes on
            }
        });
        QTest::mouseClick(menu.Label3, Qt::LeftButton);
        QVERIFY(wasOpen);
        QVERIFY(closed);
        QVERIFY(!about.Timer1->Enabled());
        QVERIFY(menu.isVisible());
        QCOMPARE(toolkit::Form::ActiveForm(), &menu);
    }

    void eachStepPaintsThreeLinesOnAllFourBarsInTheNextColour() {
        toolkit::VirtualClock clock;
        WindowSetFixture f;
        f.Start();
        OpenAbout(f, [&](TForm12& about) {
            const QList<Image*> bars = {about.Image1, about.Image2, about.Image3, about.Image4};
            for (Image* bar : bars) {
                QVERIFY(!bar->HasPicture());  // blank until the first step
            }
            clock.Advance(50);
            for (Image* bar : bars) {
                for (int p = 0; p < 3; ++p) {
                    QCOMPARE(At(bar, p), QColor(255, 1, 0));
                }
                QCOMPARE(At(bar, 3), QColor(Qt::white));
                // Each line spans the bar's full breadth, 17 pixels.
                const bool across = bar->width() > bar->height();
                QCOMPARE(bar->Canvas().Pixel(0, 0), QColor(255, 1, 0));
                QCOMPARE(across ? bar->Canvas().Pixel(0, 16) : bar->Canvas().Pixel(16, 0),
                         QColor(255, 1, 0));
            }
        });
    }

    void theColourWalksRoundTheCircleAndTheSweepWraps() {
        toolkit::VirtualClock clock;
        WindowSetFixture f;
        f.Start();
        // Step k paints positions 3·((k − 1) mod 174) … + 2 in the colour after k steps.
        struct Case {
            int step;
            QColor colour;
        };
        const Case cases[] = {
            {254, QColor(255, 254, 0)}, {255, QColor(254, 255, 0)},  // yellow passed over
            {509, QColor(0, 255, 1)},   {1000, QColor(0, 17, 255)},
            {1524, QColor(255, 0, 1)},  {1525, QColor(255, 0, 0)},  // 1525 steps a round
            {1526, QColor(255, 1, 0)},
        };
        OpenAbout(f, [&](TForm12& about) {
            int done = 0;
            for (const Case& c : cases) {
                clock.Advance(50 * (c.step - done));
                done = c.step;
                const int position = 3 * ((c.step - 1) % 174);
                QCOMPARE(At(about.Image3, position), c.colour);
                QCOMPARE(At(about.Image4, position + 2), c.colour);
            }
        });

        WindowSetFixture g;
        g.Start();
        OpenAbout(g, [&](TForm12& about) {
            clock.Advance(50 * 174);  // one full sweep: 0 … 521
            QCOMPARE(At(about.Image1, 520), QColor(255, 174, 0));
            clock.Advance(50);  // the next sweep starts at 0 again
            QCOMPARE(At(about.Image1, 0), QColor(255, 175, 0));
            QCOMPARE(At(about.Image1, 3), QColor(255, 2, 0));
        });
    }

    void reopeningKeepsThePaintAndStartsAgainInRedAtZero() {
        toolkit::VirtualClock clock;
        WindowSetFixture f;
        f.Start();
        // 200 steps: the second sweep has painted positions 0 … 77 again.
        OpenAbout(f, [&](TForm12&) { clock.Advance(50 * 200); });
        TForm12& about = *f.windows->Form12;
        QVERIFY(!about.Timer1->Enabled());
        clock.Advance(5000);  // nothing is painted while closed
        QCOMPARE(At(about.Image3, 78), QColor(255, 27, 0));

        OpenAbout(f, [&](TForm12& again) {
            QCOMPARE(At(again.Image3, 0), QColor(255, 175, 0));  // the paint stayed
            clock.Advance(50);
            QCOMPARE(At(again.Image3, 0), QColor(255, 1, 0));  // red again, from 0
            QCOMPARE(At(again.Image3, 3), QColor(255, 176, 0));
        });
    }
};

QTEST_MAIN(AboutTest)
#include "test_about.moc"
