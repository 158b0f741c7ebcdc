// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QTimer>

#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/app/windowsetfixture.h"

// The three Ristinolla windows as the program wires them.
class TicTacToeWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    // Makes one round trip from the menu and back, using the links between the windows that the
    // fixture sets up instead of making them here. Showing the next window is not enough: the one
    // before it must also be hidden.
    void theMenuLeadsThroughTheNamesToTheGameAndItsHelp() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        WindowSet& w = *f.windows;
        QTest::mouseClick(menu.Button8, Qt::LeftButton);
        QVERIFY(w.Form8->isVisible() && !menu.isVisible());
        QVERIFY(f.messages.texts.isEmpty());
        QTest::mouseClick(w.Form8->Button1, Qt::LeftButton);
        QVERIFY(w.Form9->isVisible() && !w.Form8->isVisible());
        QCOMPARE(w.Form9->windowTitle(), "Risti-nolla             Sinä vastaan Minä");
        QCOMPARE(f.messages.texts, QStringList{"Paina \"Uusi peli\"!"});

        bool helpOpen = false;
        // Help holds up the click below until it closes, so this timer must be set first; it notes
        // that help is open and then closes it.
        QTimer::singleShot(0, w.Form10.get(), [&] {
            helpOpen = w.Form10->isVisible();
            w.Form10->Close();
        });
        QTest::mouseClick(w.Form9->Button4, Qt::LeftButton);
        QVERIFY(helpOpen);
        QCOMPARE(toolkit::Form::ActiveForm(), w.Form9.get());

        w.Form9->Button6Click();  // "Vaihda nimet", offered between games
        QVERIFY(w.Form8->isVisible() && !w.Form9->isVisible());
        // The name window was opened from the game this time, yet closing it leads to the menu and
        // leaves the game hidden.
        w.Form8->Close();
        QVERIFY(menu.isVisible() && !w.Form8->isVisible() && !w.Form9->isVisible());
    }
};

QTEST_MAIN(TicTacToeWindowsTest)
#include "test_tictactoe_windows.moc"
