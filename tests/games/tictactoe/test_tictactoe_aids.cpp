// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLockFile>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/settingsstore.h"
#include "tests/games/tictactoe/game.h"

using namespace toolkit;
using namespace tictactoetest;

namespace {
const QString kRecordSection = QStringLiteral("Ristinolla");

// A game with its aids: digits click cells, "u" clicks "Kumoa" and "r"
// clicks "Tee uudelleen".
struct AidedGame : Game {
    using Game::Game;

    void Do(const QString& script) {
        for (QChar c : script) {
            if (c == u'u') {
                Click(form.Button8);
            } else if (c == u'r') {
                Click(form.Button9);
            } else {
                Click(Cell(c.digitValue()));
            }
        }
    }
    // "Kumoa" and "Tee uudelleen": + enabled, - disabled.
    QString UndoRedo() const {
        QString state;
        for (QWidget* b : {form.Button8, form.Button9}) {
            state += b->isEnabled() ? u'+' : u'-';
        }
        return state;
    }
    // The line under the grid: whose turn, or where the game turned.
    QString Band() const {
        return form.Label8->isVisible()   ? form.Label8->text()
               : form.Label9->isVisible() ? form.Label9->text()
                                          : QString();
    }
    QString Hint() const { return form.Label7->isVisible() ? form.Label7->text() : QString(); }
    // The cells whose background is the colour.
    QList<int> CellsIn(const QColor& colour) const {
        QList<int> cells;
        for (int n = 1; n <= 9; ++n) {
            if (Cell(n)->palette().color(QPalette::Window) == colour) {
                cells << n;
            }
        }
        return cells;
    }
    QStringList Descriptions() const {
        QStringList texts;
        for (int n = 1; n <= 9; ++n) {
            texts << Cell(n)->accessibleDescription();
        }
        return texts;
    }
    QString Record() const { return form.Label10->isVisible() ? form.Label10->text() : QString(); }
    QString Stored() const {
        return SettingsStore().ReadText(kRecordSection, QStringLiteral("Tietokone"), QString());
    }
    int Ends() const {
        return static_cast<int>(messages.texts.count(kWon) + messages.texts.count(kLost));
    }
};

// Draws for the game to come; one draw more than these is an error.
void ScriptDraws(const QList<int>& draws) {
    Q_ASSERT(draws.size() <= 8);
    const auto at = [&draws](int i) { return draws.value(i, -1); };
    ScriptRandom({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
}

}  // namespace

class TicTacToeAidsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    void cleanup() { ScriptRandom({}); }

    // The window opens as it always has; the aids come with "Uusi peli", in
    // places that none of the game's own controls use, the credit's way in
    // and the pickers included.
    void theAidsComeWithAGameAndCoverNothing() {
        AidedGame g(*menu);
        const QList<QWidget*> aids = {g.form.Button7,   g.form.Button8, g.form.Button9,
                                      g.form.CheckBox1, g.form.Label7,  g.form.Label8,
                                      g.form.Label9,    g.form.Label10};
        for (QWidget* aid : aids) {
            QVERIFY2(aid->isHidden(), qPrintable(aid->accessibleName()));
        }
        QList<QRect> taken = {QRect(8, 8, 193, 193), QRect(240, 128, 296, 24)};
        for (QWidget* control : QList<QWidget*>{g.form.Label1, g.form.Label2, g.form.Label5,
                                                g.form.Label6, g.form.Button1, g.form.Button2,
                                                g.form.Button4, g.form.Button6, g.form.Button3}) {
            taken << control->geometry();
        }
        g.NewGame({0});
        for (QWidget* aid : aids.mid(0, 4) + aids.mid(7)) {
            QVERIFY(aid->isVisible());
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(aid);
            QVERIFY(!told->text(QAccessible::Name).isEmpty());
            QVERIFY(!told->text(QAccessible::Description).isEmpty());
        }
        for (QWidget* aid : aids) {
            QVERIFY(QRect(0, 0, 536, 348).contains(aid->geometry()));
            for (const QRect& place : taken) {
                QVERIFY2(!aid->geometry().intersects(place), qPrintable(aid->accessibleName()));
            }
        }
        QCOMPARE(g.form.Button7->text(), "Vihje");
        QCOMPARE(g.form.Button8->text(), "Kumoa");
        QCOMPARE(g.form.Button9->text(), "Tee uudelleen");
        QCOMPARE(g.form.CheckBox1->text(), "Näytä arvot");
        QVERIFY(!g.form.CheckBox1->isChecked());
        QCOMPARE(g.UndoRedo(), "--");
        QCOMPARE(g.Band(), "Vuorossa: Sinä");
        // Against the computer the record; in a game of two none.
        QCOMPARE(g.Record(), "Tulokset: 0 voittoa, 0 tasapeliä, 0 häviötä");
        g.Click(g.form.Button8);
        QCOMPARE(g.Grid(), ".........");
        ScriptRandom({0, 3, 19, 4});
        g.Play({1, 2, 3});
        QCOMPARE(g.UndoRedo(), "+-");
        // Setting up the next game leaves the finished one for good.
        g.TwoPlayers();
        QCOMPARE(g.UndoRedo(), "--");
        g.NewGame({0});
        QCOMPARE(g.Record(), QString());
        // Whose turn it is follows the names the name window hands over.
        g.Play({5});
        g.form.Close();
        g.names.Show();
        g.names.Edit2->setText("Eero");
        g.Click(g.names.Button1);
        QCOMPARE(g.Band(), "Vuorossa: Eero");
    }

    void takingBackAndPlacingAgain_data() {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<QList<int>>("draws");  // the starter's, then the computer's
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("undoRedo");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("ends");  // win messages shown
        QTest::newRow("two: one mark back") << false << QList<int>{0} << "15u"
                                            << "0........"
                                            << "++"
                                            << "Vuorossa: Minä"
                                            << "----" << 0;
        QTest::newRow("two: and again") << false << QList<int>{0} << "15ur"
                                        << "0...X...."
                                        << "+-"
                                        << "Vuorossa: Sinä"
                                        << "----" << 0;
        QTest::newRow("two: back to the first move") << false << QList<int>{0} << "15uuu"
                                                     << "........."
                                                     << "-+"
                                                     << "Vuorossa: Sinä"
                                                     << "----" << 0;
        QTest::newRow("two: a new mark clears what was taken back")
            << false << QList<int>{0} << "15uu9"
            << "........0"
            << "+-"
            << "Vuorossa: Minä"
            << "----" << 0;
        QTest::newRow("two: player 2 started") << false << QList<int>{1} << "15u"
                                               << "X........"
                                               << "++"
                                               << "Vuorossa: Sinä"
                                               << "----" << 0;
        QTest::newRow("two: a won game opens again") << false << QList<int>{0} << "14253u"
                                                     << "00.XX...."
                                                     << "++"
                                                     << "Vuorossa: Sinä"
                                                     << "----" << 1;
        QTest::newRow("two: and is won again") << false << QList<int>{0} << "14253ur"
                                               << "000XX...."
                                               << "+-"
                                               << "Käänne: siirto 2, ruutu 4"
                                               << "++++" << 2;
        QTest::newRow("two: a drawn game opens again") << false << QList<int>{0} << "519328467u"
                                                       << "X0X00X.X0"
                                                       << "++"
                                                       << "Vuorossa: Sinä"
                                                       << "----" << 0;
        // The computer's answer to 1 is a roll to 5.
        QTest::newRow("computer: its mark and the human's") << true << QList<int>{0, 0, 4} << "1u"
                                                            << "........."
                                                            << "-+"
                                                            << "Vuorossa: Sinä"
                                                            << "----" << 0;
        QTest::newRow("computer: both again, with no roll") << true << QList<int>{0, 0, 4} << "1ur"
                                                            << "0...X...."
                                                            << "+-"
                                                            << "Vuorossa: Sinä"
                                                            << "----" << 0;
        // It opens at 5 and answers 1 with a roll to 3.
        QTest::newRow("computer started: its first mark stays")
            << true << QList<int>{1, 4, 0, 2} << "1uu"
            << "....X...."
            << "-+"
            << "Vuorossa: Sinä"
            << "----" << 0;
        // It opens at 5, then 3, blocks 4, rolls to 2 and wins at 8.
        QTest::newRow("computer won: its winning mark and the human's before it")
            << true << QList<int>{1, 4, 0, 2, 0, 0, 1, 0} << "1769u"
            << "0XXXX00.."
            << "++"
            << "Vuorossa: Sinä"
            << "----" << 1;
    }
    void takingBackAndPlacingAgain() {
        QFETCH(bool, computer);
        QFETCH(QList<int>, draws);
        QFETCH(QString, script);
        QFETCH(QString, grid);
        QFETCH(QString, undoRedo);
        QFETCH(QString, band);
        QFETCH(QString, offered);
        QFETCH(int, ends);
        AidedGame g(*menu);
        if (!computer) {
            g.TwoPlayers();
        }
        ScriptDraws(draws);
        g.Click(g.form.Button2);
        g.Do(script);
        QCOMPARE(g.Grid(), grid);
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(g.UndoRedo(), undoRedo);
        QCOMPARE(g.Band(), band);
        QCOMPARE(g.Offered(), offered);
        QCOMPARE(g.Ends(), ends);
        QCOMPARE(g.messages.errors(), QStringList{});
    }

    // The game goes on from where it was taken back, the computer answering
    // as it always does.
    void afterTakingBackTheGameGoesOn() {
        AidedGame g(*menu);
        g.NewGame({1, 4, 0, 2, 0, 0, 1, 0});
        g.Do("1769u");  // the computer won at 8; back to before 9
        g.messages.texts.clear();
        ScriptDraws({0});
        g.Do("8");  // the human blocks; the computer takes the last free cell
        QCOMPARE(g.Grid(), "0XXXX000X");
        QCOMPARE(g.messages.texts, QStringList{});
        QCOMPARE(g.Band(), "Ei käännettä");
        QCOMPARE(g.UndoRedo(), "+-");
        // Counted once, as it ended first.
        QCOMPARE(g.Record(), "Tulokset: 0 voittoa, 0 tasapeliä, 1 häviö");
    }

    // Nothing is taken back while the start is being drawn: the computer's
    // first mark comes after it and stays.
    void theStartDrawsStayAsTheyAre() {
        AidedGame g(*menu);
        g.whileOpen = [&g](const QString&) {
            testsupport::PressKey(&g.form, Qt::Key_Z, Qt::ControlModifier);
            g.Click(g.form.Button8);
        };
        g.NewGame({1, 4});
        QCOMPARE(g.Grid(), "....X....");
        QCOMPARE(g.UndoRedo(), "--");
    }

    // The keys reach the game whichever of its buttons holds the focus;
    // Space and Enter stay the button's.
    void keysPlayWhereverTheFocusIs() {
        AidedGame g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.Play({1});
        QTimer::singleShot(0, &g.help, [&g] { g.help.Close(); });
        g.form.Button4->setFocus(Qt::MouseFocusReason);  // as the click gives it
        g.Click(g.form.Button4);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), g.form.Button4);
        testsupport::TypeChar(&g.form, u'5');
        QCOMPARE(g.Grid(), "0...X....");
        testsupport::TypeChar(&g.form, u'v');
        QCOMPARE(g.Hint(), "Vihje: ruutu 2");
        testsupport::TypeChar(&g.form, u'a');
        QVERIFY(g.form.CheckBox1->isChecked());
        QCOMPARE(g.Cell(9)->accessibleDescription(), "Ruutu 9: tasapeli");
        testsupport::PressKey(&g.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(g.Grid(), "0........");
        testsupport::PressKey(&g.form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(g.Grid(), "0...X....");
        testsupport::PressKey(&g.form, Qt::Key_Z, Qt::ControlModifier);
        testsupport::PressKey(&g.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g.Grid(), "0...X....");
        // A pressed aid keeps the focus as well: digits still play.
        g.form.Button8->setFocus(Qt::MouseFocusReason);
        testsupport::TypeChar(&g.form, u'3');
        QCOMPARE(g.Grid(), "0.0.X....");
        testsupport::TypeChar(&g.form, u' ');
        QCOMPARE(g.Grid(), "0...X....");
        testsupport::PressKey(&g.form, Qt::Key_Return);
        QCOMPARE(g.Grid(), "0........");
        testsupport::TypeChar(&g.form, u'a');
        QVERIFY(!g.form.CheckBox1->isChecked());
        QCOMPARE(g.Cell(9)->accessibleDescription(), QString());
    }

    // The hint and the values are the solver's for the player to move; the
    // hint stays until the next mark.
    void theHintAndTheValues_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QStringList>("described");
        QTest::newRow("X against the centre") << QList<int>{5} << 1
                                              << QStringList{"Ruutu 1: tasapeli",
                                                             "Ruutu 2: häviö, 3 siirtoa",
                                                             "Ruutu 3: tasapeli",
                                                             "Ruutu 4: häviö, 3 siirtoa",
                                                             "",
                                                             "Ruutu 6: häviö, 3 siirtoa",
                                                             "Ruutu 7: tasapeli",
                                                             "Ruutu 8: häviö, 3 siirtoa",
                                                             "Ruutu 9: tasapeli"};
        QTest::newRow("0 wins after X's edge") << QList<int>{1, 4} << 5
                                               << QStringList{"",
                                                              "Ruutu 2: voitto, 3 siirtoa",
                                                              "Ruutu 3: voitto, 3 siirtoa",
                                                              "",
                                                              "Ruutu 5: voitto, 3 siirtoa",
                                                              "Ruutu 6: tasapeli",
                                                              "Ruutu 7: tasapeli",
                                                              "Ruutu 8: tasapeli",
                                                              "Ruutu 9: tasapeli"};
        QTest::newRow("X has lost: the slowest loss") << QList<int>{1, 4, 2} << 3
                                                      << QStringList{"",
                                                                     "",
                                                                     "Ruutu 3: häviö, 2 siirtoa",
                                                                     "",
                                                                     "Ruutu 5: häviö, 1 siirto",
                                                                     "Ruutu 6: häviö, 1 siirto",
                                                                     "Ruutu 7: häviö, 1 siirto",
                                                                     "Ruutu 8: häviö, 1 siirto",
                                                                     "Ruutu 9: häviö, 1 siirto"};
    }
    void theHintAndTheValues() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, hint);
        QFETCH(QStringList, described);
        AidedGame g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.Play(clicks);
        QCOMPARE(g.Descriptions(), QStringList(9, QString()));
        g.Click(g.form.Button7);
        QCOMPARE(g.Hint(), QStringLiteral("Vihje: ruutu %1").arg(hint));
        QCOMPARE(g.CellsIn(colors::Yellow), QList<int>{});
        QCOMPARE(g.CellsIn(g.Cell(hint)->palette().color(QPalette::Window)), QList<int>{hint});
        g.Click(g.form.CheckBox1);
        QCOMPARE(g.Descriptions(), described);
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(g.form.findChildren<Label*>().contains(g.Cell(n)), true);
            QCOMPARE(g.Cell(n)->findChild<Label*>()->isVisible(), !described[n - 1].isEmpty());
        }
        // Remembered for the next game.
        QCOMPARE(SettingsStore().ReadText(kRecordSection, "näytä arvot", "?"), "1");
        g.Play({hint});
        QCOMPARE(g.Hint(), QString());
        QCOMPARE(g.CellsIn(colors::Yellow).size() + g.CellsIn(colors::Aqua).size(), 0);
        g.NewGame({0});
        QVERIFY(g.form.CheckBox1->isChecked());
        QCOMPARE(g.Descriptions().count(QString("Ruutu 5: tasapeli")), 1);
        g.Click(g.form.CheckBox1);
        QCOMPARE(SettingsStore().ReadText(kRecordSection, "näytä arvot", "?"), "0");
        QCOMPARE(g.Descriptions(), QStringList(9, QString()));
    }

    void theWinningLineIsMarkedUntilTheNextGame() {
        AidedGame g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.Click(g.form.CheckBox1);
        // Already while the message is read, and no cell's outcome is left.
        QList<int> marked;
        int valuesShown = -1;
        g.whileOpen = [&](const QString& text) {
            if (text == kWon) {
                marked = g.CellsIn(colors::Yellow);
                valuesShown = 0;
                for (int n = 1; n <= 9; ++n) {
                    valuesShown += g.Cell(n)->findChild<Label*>()->isVisible() ? 1 : 0;
                }
            }
        };
        g.Play({1, 4, 2, 5, 3});
        QCOMPARE(marked, (QList<int>{1, 2, 3}));
        QCOMPARE(valuesShown, 0);
        QCOMPARE(g.CellsIn(colors::Yellow), (QList<int>{1, 2, 3}));
        QVERIFY(!g.form.Button7->isEnabled());
        g.Click(g.form.Button8);
        QCOMPARE(g.CellsIn(colors::Yellow), QList<int>{});
        g.Click(g.form.Button9);
        QCOMPARE(g.CellsIn(colors::Yellow), (QList<int>{1, 2, 3}));
        g.NewGame({0});
        QCOMPARE(g.CellsIn(colors::Yellow), QList<int>{});
    }

    // Whole games, their values known: the loser's first move that threw
    // away a better outcome, or in a draw the first that threw away a win.
    void whereTheGameTurned_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("turned");
        QTest::newRow("won: X's edge against the corner loses")
            << QList<int>{1, 4, 2, 5, 3} << "Käänne: siirto 2, ruutu 4";
        QTest::newRow("drawn by both, all the way")
            << QList<int>{5, 1, 9, 3, 2, 8, 4, 6, 7} << "Ei käännettä";
        // X threw the draw away first, then 0 its win; X won.
        QTest::newRow("won by the side that erred first")
            << QList<int>{1, 2, 3, 4, 6, 5, 7, 8} << "Käänne: siirto 3, ruutu 3";
        // X's loss at move 2 does not count in a draw; 0's thrown win does.
        QTest::newRow("drawn after a win was thrown away")
            << QList<int>{1, 2, 3, 4, 5, 7, 6, 9, 8} << "Käänne: siirto 3, ruutu 3";
    }
    void whereTheGameTurned() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, turned);
        AidedGame g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.Play(clicks);
        QCOMPARE(g.Band(), turned);
        // Open again, the game has not turned yet.
        g.Click(g.form.Button8);
        QCOMPARE(g.Band().left(9), "Vuorossa:");
    }

    // A game against the computer counts once, when it ends, and stays in
    // the store; a game of two does not count.
    void theRecordCountsEachGameOnce() {
        AidedGame g(*menu);
        g.NewGame({0});
        ScriptRandom({0, 3, 19, 4});
        g.Play({1, 2, 3});  // the human wins
        QCOMPARE(g.Record(), "Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä");
        g.Click(g.form.Button8);
        QCOMPARE(g.Record(),
                 "Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä");  // open again: still counted
        g.Click(g.form.Button9);
        QCOMPARE(g.Record(),
                 "Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä");  // ended again: not again
        QCOMPARE(g.Stored(), "1 0 0");
        g.NewGame({1, 4, 0, 2, 0, 0, 1, 0});
        g.Do("1769");  // the computer wins
        // 9 let the computer win at 8.
        QCOMPARE(g.Band(), "Käänne: siirto 8, ruutu 9");
        QCOMPARE(g.Record(), "Tulokset: 1 voitto, 0 tasapeliä, 1 häviö");
        g.NewGame({0, 0, 0, 0, 2, 0, 0});
        g.Play({5, 9, 2, 4, 7});  // a draw
        QCOMPARE(g.Record(), "Tulokset: 1 voitto, 1 tasapeli, 1 häviö");
        g.TwoPlayers();
        g.NewGame({0});
        g.Play({1, 4, 2, 5, 3});
        QCOMPARE(g.Stored(), "1 1 1");
        // Read from the store at each game, as another copy may have counted.
        SettingsStore().WriteText(kRecordSection, QStringLiteral("Tietokone"), "5 4 3");
        g.Click(g.form.Button1);
        g.NewGame({0});
        QCOMPARE(g.Record(), "Tulokset: 5 voittoa, 4 tasapeliä, 3 häviötä");
    }

    // A write the store refuses is one message; the result waits for the next.
    void aRefusedWriteIsOneMessage() {
        AidedGame g(*menu);
        const QString path = SettingsStore::Location();
        g.NewGame({0});
        ScriptRandom({0, 3, 19, 4});
        // Another copy of the program holds the store past the wait.
        QLockFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        g.messages.texts.clear();
        g.messages.kinds.clear();
        g.Play({1, 2, 3});
        const QString refused = QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".")
                                    .arg(QDir::toNativeSeparators(path));
        QCOMPARE(g.messages.texts, (QStringList{kWon, refused}));
        QCOMPARE(g.messages.errors(), QStringList{refused});
        QCOMPARE(g.Record(), "Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä");
        QCOMPARE(g.Band(), "Käänne: siirto 2, ruutu 4");
        QCOMPARE(g.Offered(), "++++");
        lock.unlock();
        g.NewGame({1, 4, 0, 2, 0, 0, 1, 0});
        g.Do("1769");
        QCOMPARE(g.Stored(), "1 0 1");
        QCOMPARE(g.Record(), "Tulokset: 1 voitto, 0 tasapeliä, 1 häviö");
    }
};

QTEST_MAIN(TicTacToeAidsTest)
#include "test_tictactoe_aids.moc"
