// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/Unit12.h"
#include "common/random.h"
#include "games/aim/Unit6.h"
#include "games/colors/Unit3.h"
#include "games/connectfour/Unit11.h"
#include "games/dodge/Unit5.h"
#include "games/fivesec/Unit2.h"
#include "games/ruler/Unit4.h"
#include "games/shoot/Unit7.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/app/windowsetfixture.h"

using toolkit::Form;

namespace {
using ButtonOf = toolkit::Button* (*)(TForm1&);
using GameOf = Form* (*)(WindowSet&);
}  // namespace

// Checks how the twelve windows hand over to one another: what exists after the start, which
// window each menu button opens, and what brings the menu back. Every test starts a WindowSet of
// its own through WindowSetFixture, so no window state passes from one test to the next. The
// button tests are table driven. Their rows are built before that set exists, so a row holds
// functions that pick the button and the window once the test has them. Qt Test stores such column
// values as metatypes, hence these declarations.
Q_DECLARE_METATYPE(ButtonOf)
Q_DECLARE_METATYPE(GameOf)

class SwitchingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test.
    void initTestCase() { testsupport::InitApplication(); }

    void theTwelveWindowsExistFromTheStart() {
        WindowSetFixture f;
        f.Start();
        WindowSet& w = *f.windows;
        struct Expected {
            Form* form;
            const char* caption;
            int width, height;
        };
        const Expected expected[] = {
            {w.Form1.get(), "Kisakulma", 536, 160},
            {w.Form2.get(), "Kisakulma - 5sek", 348, 348},
            {w.Form3.get(), "Kisakulma - Värit", 374, 372},
            {w.Form4.get(), "Kisakulma - Viivain", 312, 453},
            {w.Form5.get(), "Kisakulma - Väistely", 323, 453},
            {w.Form6.get(), "Kisakulma - Tähtäys", 323, 454},
            {w.Form7.get(),
             "Ammu                                                        Kisakulman tekijät", 465,
             509},
            {w.Form8.get(), "Nimen anto...", 378, 200},
            {w.Form9.get(), "Risti-nolla", 536, 348},
            {w.Form10.get(), "Ohje", 538, 345},
            {w.Form11.get(), "Neljän suora", 688, 505},
            {w.Form12.get(), "About...", 531, 572},
        };
        // The menu has to be the main form, as closing it is what ends the program.
        QCOMPARE(Form::MainForm(), w.Form1.get());
        for (const Expected& e : expected) {
            QCOMPARE(e.form->windowTitle(), QString::fromUtf8(e.caption));
            QCOMPARE(e.form->size(), QSize(e.width, e.height));
            QCOMPARE(e.form->minimumSize(), e.form->maximumSize());  // no resizing
            QVERIFY(!(e.form->windowFlags() & Qt::WindowMaximizeButtonHint));
            // True is expected for Form1 alone; the other eleven exist but stay hidden.
            QCOMPARE(e.form->isVisible(), e.form == w.Form1.get());
            QVERIFY(!e.form->windowIcon().isNull());
        }
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // QRect::center() rounds to whole pixels, so a width of 536 starting at 0 has its centre
        // at 267. The two pixels allowed, both axes added together, absorb that rounding.
        QVERIFY((w.Form1->geometry().center() - centre).manhattanLength() <= 2);
        // Unlike the menu, this window opens at a fixed place, which is read only once it is
        // shown.
        w.Form7->Show();
        QCOMPARE(w.Form7->pos(), QPoint(213, 33));
    }

    // Before, every start drew from the generator's fixed initial state.
    void chanceIsSeededFromTheClockOnceAtStart() {
        // Static, so that the lambda below can count without capturing anything. A static keeps
        // its value between calls, which is why it is set to zero separately.
        static int seeds;
        seeds = 0;
        SetSeedSource([] {
            ++seeds;
            return 20240601u;
        });
        // A failing QCOMPARE returns from the test at once; the guard takes the fake source away
        // on that path too.
        const auto restore = qScopeGuard([] { SetSeedSource(nullptr); });
        SeedRandom(1);  // any state but the clock's
        WindowSetFixture f;
        f.Start();
        QCOMPARE(seeds, 1);
        // The first number drawn after the start. It matches the first one after seeding with
        // 20240601 only if the start seeded from the source and drew nothing afterwards. The wide
        // range, 1 << 30, makes a match by chance very unlikely.
        const int drawn = Random(1 << 30);
        SeedRandom(20240601u);
        QCOMPARE(drawn, Random(1 << 30));
    }

    void eachGameButtonShowsItsWindowThenItsMessage_data() {
        QTest::addColumn<ButtonOf>("button");
        QTest::addColumn<GameOf>("game");
        QTest::addColumn<QString>("message");
        // The casts are needed: the column type is deduced from the value, and a bare lambda has a
        // type of its own. The game lambdas spell out Form* because a function pointer conversion
        // does not turn a returned TForm2* into a Form*.
        QTest::newRow("5sek") << ButtonOf([](TForm1& m) { return m.Button1; })
                              << GameOf([](WindowSet& w) -> Form* { return w.Form2.get(); })
                              << QStringLiteral(
                                     "Pelissä on tarkoitus painaa nappia kun on kulunut 5 "
                                     "sekuntia. Ensin näkyy än,yy,tee ja kun ruudussa lukee NYT "
                                     "niin aika alkaa kulkea. Onnea...");
        QTest::newRow("Värit") << ButtonOf([](TForm1& m) { return m.Button2; })
                               << GameOf([](WindowSet& w) -> Form* { return w.Form3.get(); })
                               << QStringLiteral(
                                      "Pelissä on tarkoitus painaa nappia kun sen valo palaa. Kun "
                                      "tulee 5 virhettä tai ei kerkiä painamaan, peli loppuu!");
        QTest::newRow("Viivain") << ButtonOf([](TForm1& m) { return m.Button4; })
                                 << GameOf([](WindowSet& w) -> Form* { return w.Form4.get(); })
                                 << QStringLiteral("Nappaa viivain kun se pudotetaan!");
        QTest::newRow("Väistely") << ButtonOf([](TForm1& m) { return m.Button5; })
                                  << GameOf([](WindowSet& w) -> Form* { return w.Form5.get(); })
                                  << QStringLiteral(
                                         "Pelissä on tarkoitus väistellä ympyrällä kolmioita, "
                                         "joita lentää koko ajan reunasta reunaan!");
        QTest::newRow("Tähtäys") << ButtonOf([](TForm1& m) { return m.Button6; })
                                 << GameOf([](WindowSet& w) -> Form* { return w.Form6.get(); })
                                 << QStringLiteral(
                                        "Pelissä on tarkoitus ampua ympyröitä ennen kuin ne "
                                        "kerkeävät vasemman reunan yli. Jos törmäät kolmeen tai 3 "
                                        "pääsee reunan yli, peli loppuu! Onnea!");
        QTest::newRow("Ammu") << ButtonOf([](TForm1& m) { return m.Button7; })
                              << GameOf([](WindowSet& w) -> Form* { return w.Form7.get(); })
                              << QStringLiteral("Yritä ampua kuvia!");
        // This button leads to the name window, not to the board, and no message follows; the
        // empty text stands for that.
        QTest::newRow("Ristinolla")
            << ButtonOf([](TForm1& m) { return m.Button8; })
            << GameOf([](WindowSet& w) -> Form* { return w.Form8.get(); }) << QString();
        QTest::newRow("Neljän suora")
            << ButtonOf([](TForm1& m) { return m.Button9; })
            << GameOf([](WindowSet& w) -> Form* { return w.Form11.get(); })
            << QStringLiteral(
                   "Pelissä on tarkoitus pudottaa nappuloita aukkoihin, kunnes on syntynyt neljän "
                   "suora tai kaikki nappulat on käytetty. Pidä hauskaa!");
    }
    void eachGameButtonShowsItsWindowThenItsMessage() {
        QFETCH(ButtonOf, button);
        QFETCH(GameOf, game);
        QFETCH(QString, message);
        WindowSetFixture f;
        TForm1& menu = f.Start();
        Form* target = game(*f.windows);
        // Stays false when no message opens, which is what the row without a text expects.
        bool inFrontOfTheGame = false;
        // Runs while the message is open, the only moment at which the order can be seen: the game
        // is already shown and active, and the menu already hidden.
        f.messages.whileOpen = [&](const QString&) {
            inFrontOfTheGame =
                target->isVisible() && !menu.isVisible() && Form::ActiveForm() == target;
        };

        QTest::mouseClick(button(menu), Qt::LeftButton);
        QVERIFY(target->isVisible());
        QVERIFY(!menu.isVisible());
        QCOMPARE(f.messages.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(inFrontOfTheGame, !message.isEmpty());

        // Its close box brings the menu back, and the game can be opened again.
        target->Close();
        QVERIFY(menu.isVisible());
        QVERIFY(!target->isVisible());
        QCOMPARE(Form::ActiveForm(), &menu);
        // Closing a game, unlike closing the menu, must leave the program running.
        QVERIFY(!toolkit::Terminated());
        QTest::mouseClick(button(menu), Qt::LeftButton);
        QVERIFY(target->isVisible());
        QVERIFY(!menu.isVisible());
    }

    void theRemainingGameWindowsBringTheMenuBackWhenClosed() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        WindowSet& w = *f.windows;
        // The board is reached through the name window; closing either ends
        // at the menu.
        for (Form* form : {static_cast<Form*>(w.Form9.get()), static_cast<Form*>(w.Form8.get())}) {
            QTest::mouseClick(menu.Button8, Qt::LeftButton);
            // Hidden, not closed: closing Form8 brings the menu back by itself, and the check
            // below would then say nothing about closing Form9.
            w.Form8->Hide();
            form->Show();
            form->Close();
            QVERIFY(menu.isVisible());
            QVERIFY(!w.Form8->isVisible());
            QVERIFY(!w.Form9->isVisible());
        }
    }

    void closingTheMenuEndsTheProgram() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        menu.Close();
        QVERIFY(toolkit::Terminated());
        QVERIFY(!menu.isVisible());
    }

    void questionMarkOpensTheAboutWindowOverTheMenu() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        TForm12& about = *f.windows->Form12;
        bool modalOverMenu = false;
        // Set up before the click, because the click does not return while the modal window is
        // open. The timer fires inside that window's own event loop. The result goes into a flag,
        // since a QVERIFY in here would leave only the lambda.
        QTimer::singleShot(0, &about, [&] {
            modalOverMenu = about.isVisible() && menu.isVisible() &&
                            QApplication::activeModalWidget() == &about;
            // Without this the modal loop would not end and the test would hang in the click.
            about.Close();
        });
        QTest::mouseClick(menu.Label3, Qt::LeftButton);
        QVERIFY(modalOverMenu);
        QVERIFY(!about.isVisible());
        QVERIFY(menu.isVisible());
        QCOMPARE(Form::ActiveForm(), &menu);
    }

    void theArrowFoldsTheMusicPathOutAndIn() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        // Folded means that all three are hidden. Its negation would hold with just one of them
        // showing, so the unfolded state is checked control by control.
        auto folded = [&] {
            return !menu.Label2->isVisible() && !menu.Edit1->isVisible() &&
                   !menu.Button3->isVisible();
        };
        QVERIFY(folded());
        QTest::mouseClick(menu.Label1, Qt::LeftButton);
        QCOMPARE(menu.Label1->text(), QStringLiteral(">"));
        QVERIFY(menu.Label2->isVisible() && menu.Edit1->isVisible() && menu.Button3->isVisible());
        QTest::mouseClick(menu.Label1, Qt::LeftButton);
        QCOMPARE(menu.Label1->text(), QStringLiteral("<"));
        QVERIFY(folded());
    }
};

// Supplies main() with the QApplication that widgets need, then runs the private slots, a test
// with a _data slot once for each row.
QTEST_MAIN(SwitchingTest)
#include "test_switching.moc"
