// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>

#include "common/random.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/games/tictactoe/game.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using namespace tictactoetest;

// Plays whole games of tic-tac-toe through the real windows and compares the grid, the messages,
// the window title and the buttons with literal expectations. Each test builds its own Game on the
// menu that all of them share, starts a game with the starter's draw as the first number in
// NewGame, then clicks or types cells 1 to 9. Against the computer the later draws are scripted
// too, in the order the game takes them, so its answers are fixed. Message lists are compared
// whole, which is why tests clear the log before the part they check. Pauses, slides and blinking
// are measured on the game's clock.
class TicTacToeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    // Qt Test runs this once before the first test. The application is set up before the menu,
    // since the menu is a window, and the menu then serves as the starting point of every Game
    // below.
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    // Qt Test runs this after each test and after each data row, so draws that one row left unused
    // cannot steer the next one.
    void cleanup() { ScriptRandom({}); }

    // The caption is built from fixed padding, the first name, " vastaan " and the second name.
    // With both names empty only the padding and that middle part remain, so the second row has
    // one space more before "vastaan" than the first has before "Sinä".
    void okHandsTheNamesToTheGame_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("two");
        QTest::addColumn<bool>("byEnterInSecond");
        QTest::addColumn<QString>("caption");
        QTest::newRow("defaults by Enter in the first field")
            << "Sinä"
            << "Minä" << false << "Risti-nolla             Sinä vastaan Minä";
        QTest::newRow("empty by Enter in the second field")
            << ""
            << "" << true << "Risti-nolla              vastaan ";
    }
    // Follows the names from the name window to the three places that use them: the caption, the
    // messages of a game of two, and the fields themselves. Return must act as OK whichever field
    // has the focus.
    void okHandsTheNamesToTheGame() {
        QFETCH(QString, one);
        QFETCH(QString, two);
        QFETCH(bool, byEnterInSecond);
        QFETCH(QString, caption);
        Game g(*menu);
        g.form.Button6Click();
        QVERIFY(g.names.isVisible() && !g.form.isVisible());
        g.names.Edit1->setText(one);
        g.names.Edit2->setText(two);
        QLineEdit* field = byEnterInSecond ? g.names.Edit2 : g.names.Edit1;
        field->setFocus();
        testsupport::PressKey(&g.names, Qt::Key_Return);
        QVERIFY(!g.names.isVisible());
        QVERIFY(g.form.isVisible());
        QCOMPARE(g.form.windowTitle(), caption);
        // The log holds exactly this one message, so a second one shown on the way back would fail
        // here as well.
        QCOMPARE(g.messages.texts, QStringList{kPressNewGame});
        // The names reach the game's messages, empty or not.
        g.TwoPlayers();
        g.messages.texts.clear();
        g.Pick(1);
        g.NewGame({0});
        // Player one has "0" and starts, so cells 1, 2 and 3 go to player one and 4 and 5 to
        // player two. The fifth click fills the top row, and the message must name the winner
        // first and the loser second.
        g.Play({1, 4, 2, 5, 3});
        QCOMPARE(g.messages.texts,
                 (QStringList{one + " valitsee merkin! Valitse risti tai nolla...",
                              "Merkki valittu!", kStarting, one + " aloittaa!",
                              "Hyvä " + one + "! Voitit! " + two + " hävisi!"}));
        // The fields keep the names for the next visit.
        QCOMPARE(g.names.Edit1->text(), one);
        QCOMPARE(g.names.Edit2->text(), two);
    }

    // Pick is never called here, so player one's "0" is the default. The draw of 0 makes player
    // one the starter.
    void aNewGameWithoutAPickedMarkGivesPlayerOneZero() {
        Game g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        QCOMPARE(g.messages.texts, (QStringList{kStarting, "Sinä aloittaa!"}));
        // The pause after the draw.
        QCOMPARE(g.shownAt.last() - g.shownAt.at(g.shownAt.size() - 2), 2000);
        // While a game is running none of the four buttons is offered, though the one that opens
        // the help stays visible. The win below brings all four back.
        QCOMPARE(g.Offered(), "----");
        QVERIFY(g.form.Button4->isVisible());
        g.Play({1, 4, 2, 5, 3});
        QCOMPARE(g.Grid(), "000XX....");
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(g.messages.texts.last(), kWon);
        QCOMPARE(g.Offered(), "++++");
        // After a win the grid takes no more marks until a new game.
        g.Play({9, 6});
        QCOMPARE(g.Grid(), "000XX....");
        g.NewGame({0});
        QCOMPARE(g.Grid(), ".........");
        g.Play({4});  // where an "X" stood: drawn blue again
        QCOMPARE(g.Grid(), "...0.....");
        QVERIFY(g.MarksInTheirColours());
    }

    // Who is told they won follows player 1's mark, whoever started; the
    // starter completes a line with the fifth click.
    void theWinMessageFollowsPlayerOnesMark_data() {
        // The four rows pair both marks with both starters. Taking the winner from the starter
        // alone would fail the second and fourth rows, and taking it from the mark alone the last
        // two.
        QTest::addColumn<int>("pick");  // player 1's mark: 1 "0", 2 "X"
        QTest::addColumn<int>("starter");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("said");
        QTest::newRow("player 1 starts with 0")
            << 1 << 0 << QList<int>{1, 4, 2, 5, 3} << "000XX...." << kWon;
        // Player one keeps "0", so player two opens with "X" on 3, 5 and 7 and completes the
        // diagonal, while "0" gets 1 and 2. The starter wins, yet player one is told of a loss.
        QTest::newRow("player 2 starts with X")
            << 1 << 1 << QList<int>{3, 1, 5, 2, 7} << "00X.X.X.." << kLost;
        QTest::newRow("player 1 starts with X")
            << 2 << 0 << QList<int>{2, 1, 5, 3, 8} << "0X0.X..X." << kWon;
        QTest::newRow("player 2 starts with 0")
            << 2 << 1 << QList<int>{7, 1, 8, 2, 9} << "XX....000" << kLost;
    }
    void theWinMessageFollowsPlayerOnesMark() {
        QFETCH(int, pick);
        QFETCH(int, starter);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, after);
        QFETCH(QString, said);
        Game g(*menu);
        g.TwoPlayers();
        g.Pick(pick);
        // Picking a mark shows messages of its own. They are dropped so that the list below begins
        // with the draw of the starter.
        g.messages.texts.clear();
        g.NewGame({starter});
        g.Play(clicks);
        QCOMPARE(g.Grid(), after);
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(
            g.messages.texts,
            (QStringList{kStarting, starter == 0 ? "Sinä aloittaa!" : "Minä aloittaa!", said}));
        QCOMPARE(g.Offered(), "++++");
    }

    // The ninth click, on 1, completes both 1-2-3 and 1-4-7 for "0" and fills the grid. The win
    // must be found before the full grid counts as a draw, and be told once rather than once per
    // line.
    void aLastMoveCompletingTwoLinesOnAFullGridIsOneWin() {
        Game g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.messages.texts.clear();
        g.Play({2, 5, 3, 6, 4, 8, 7, 9, 1});
        QCOMPARE(g.Grid(), "0000XX0XX");
        QCOMPARE(g.messages.texts, QStringList{kWon});
        QCOMPARE(g.Offered(), "++++");
    }

    // Player one picks "X" and gets 1, 3, 4, 8 and 9, which fills the grid with no line. A draw
    // shows no message, and the mark next in turn carries over into the following game.
    void aDrawOffersOnlyANewGameAndKeepsTheMarkToPlay() {
        Game g(*menu);
        g.TwoPlayers();
        g.Pick(2);
        g.NewGame({0});
        g.messages.texts.clear();
        g.Play({1, 2, 3, 5, 4, 6, 8, 7, 9});
        QCOMPARE(g.Grid(), "X0XX000XX");
        QVERIFY(g.messages.texts.isEmpty());
        QCOMPARE(g.Offered(), "+---");
        // "0" did not make the ninth move, so player 1 now plays it.
        g.NewGame({0});
        g.Play({5, 1});
        QCOMPARE(g.Grid(), "X...0....");
    }

    // The digits mark the cells row by row, "1" top left, exactly as clicks
    // do: an occupied cell or a finished game takes none, and in single play
    // the computer answers. Other keys do nothing.
    void digitsMarkTheCells_data() {
        QTest::addColumn<bool>("twoPlayers");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // In the typed text 1, 5 and 9 give "0" the diagonal, with "X" on 4 and 7. The letter, the
        // second 1 and the 0 must not use up a turn, and 8, 6 and 2 come after the win.
        QTest::newRow("two players") << true << QList<int>{} << "14a15079862"
                                     << "0..X0.X.0";
        // A random draw of 3 means cell 4 and a draw of 4 means cell 5. The 19 before the second
        // one is the attention draw that makes the computer overlook the open pair on 1 and 2, so
        // 3 is still free to win.
        QTest::newRow("against the computer") << false << QList<int>{0, 3, 19, 4} << "1203"
                                              << "000XX....";
    }
    void digitsMarkTheCells() {
        QFETCH(bool, twoPlayers);
        QFETCH(QList<int>, draws);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Game g(*menu);
        if (twoPlayers) {
            g.TwoPlayers();
        }
        g.NewGame({0});
        g.messages.texts.clear();
        // Scripted after NewGame, which has its own list for the starter. QList::value gives 0
        // past the end, so the empty list of the two-player row is fine.
        ScriptRandom({draws.value(0), draws.value(1), draws.value(2), draws.value(3)});
        for (QChar c : typed) {
            testsupport::TypeChar(&g.form, c);
        }
        QCOMPARE(g.Grid(), after);
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(g.messages.texts, QStringList{kWon});
    }

    // The generator starts every run of the program in the same state: the
    // draw of the starter must come from a seed taken just before it.
    void theStarterIsDrawnFromAFreshSeed() {
        // Fixes the seed the game will take and notes the starter that this seed gives.
        SetSeedSource([]() -> unsigned { return 12345; });
        SeedRandom(12345);
        const int seeded = Random(2);
        unsigned unseeded = 0;
        // Looks for a seed whose first draw is the other starter. With the generator left in that
        // state, a game that did not reseed would announce the wrong player.
        do {
            SeedRandom(++unseeded);
        } while (Random(2) == seeded);
        // The loop has already used up the first draw of this seed, so it is set again to make
        // that draw the next one.
        SeedRandom(unseeded);
        Game g(*menu);
        // A plain click instead of NewGame, because scripted draws would hide where the number
        // came from.
        g.Click(g.form.Button2);
        // Put back before the comparison, since a failing QCOMPARE returns at once and would leave
        // the fixed seed to later tests.
        SetSeedSource(nullptr);
        QCOMPARE(g.messages.texts.value(1),
                 seeded == 0 ? QStringLiteral("Sinä aloittaa!") : QStringLiteral("Minä aloittaa!"));
    }

    // The computer's answers as the grid shows them, played through clicks on
    // scripted draws; which cell it takes in every position is the
    // opponent's own test.
    void theComputerAnswers_data() {
        QTest::addColumn<int>("human");         // 1 "0", 2 "X"
        QTest::addColumn<QList<int>>("draws");  // per answer: attention, then random cells
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("offered");
        QTest::newRow("the human's winning move gets no answer")
            << 1 << QList<int>{0, 3, 19, 4} << QList<int>{1, 2, 3} << "000XX...."
            << QStringList{kWon} << "++++";
        // The computer rolls to 5 and then to 2. After the human's 4 it could block at 7, but it
        // takes 8 and completes 2-5-8: its own win goes before a block.
        QTest::newRow("against X it plays 0, and its win ends the game")
            << 2 << QList<int>{0, 4, 0, 1, 0} << QList<int>{1, 9, 4} << "X0.X0..0X"
            << QStringList{kLost} << "++++";
        // It rolls to 1 and 3, then blocks 8 and 6. A roll uses two draws and a block only the
        // attention draw, which makes six in all.
        QTest::newRow("after the human's fifth move a draw offers only a new game")
            << 1 << QList<int>{0, 0, 0, 2, 0, 0} << QList<int>{5, 9, 2, 4, 7} << "X0X00X0X0"
            << QStringList{} << "+---";
    }
    void theComputerAnswers() {
        QFETCH(int, human);
        QFETCH(QList<int>, draws);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, after);
        QFETCH(QStringList, said);
        QFETCH(QString, offered);
        Game g(*menu);
        if (human == 2) {
            g.Pick(2);
        }
        g.NewGame({0});
        g.messages.texts.clear();
        // No row needs more than six draws; unused ones stay unused.
        ScriptRandom({draws.value(0), draws.value(1), draws.value(2), draws.value(3),
                      draws.value(4), draws.value(5)});
        g.Play(clicks);
        QCOMPARE(g.Grid(), after);
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(g.messages.texts, said);
        QCOMPARE(g.Offered(), offered);
    }

    // The opening move takes one draw, the cell, with no attention draw before it. The later
    // answers take two draws for a roll and one for a block or a win, so the script below covers
    // exactly four answers.
    void singlePlayWithTheComputerStarting() {
        Game g(*menu);
        g.NewGame({1, 4});  // the computer starts in the centre
        QCOMPARE(g.messages.texts, (QStringList{kStarting, "Minä aloittaa!"}));
        QCOMPARE(g.Grid(), "....X....");
        QVERIFY(g.MarksInTheirColours());
        ScriptRandom({0, 2, 0, 0, 1, 0});
        g.Play({1});  // no pair: at random to 3
        QCOMPARE(g.Grid(), "0.X.X....");
        g.Play({7});  // blocks 4 before anything else
        QCOMPARE(g.Grid(), "0.XXX.0..");
        g.Play({6});  // no pair: at random to 2
        QCOMPARE(g.Grid(), "0XXXX00..");
        g.Play({9});  // takes 8 and wins
        QCOMPARE(g.Grid(), "0XXXX00X0");
        QCOMPARE(g.messages.texts.last(), kLost);
        QCOMPARE(g.Offered(), "++++");
    }

    // Closing the game window hides it but keeps the grid and the turn. The new names must apply
    // to the game in progress, and the computer plays under the second one.
    void closingMidGameKeepsItForTheNextNames() {
        Game g(*menu);
        g.NewGame({0});
        ScriptRandom({0, 4});
        g.Play({1});
        QCOMPARE(g.Grid(), "0...X....");
        g.form.Close();
        QVERIFY(menu->isVisible() && !g.form.isVisible());
        // In again through the name window, as the menu opens it.
        g.names.Show();
        menu->Hide();
        g.names.Edit1->setText("Aino");
        g.names.Edit2->setText("Eero");
        g.messages.texts.clear();
        g.Click(g.names.Button1);
        QCOMPARE(g.form.windowTitle(), "Risti-nolla             Aino vastaan Eero");
        QCOMPARE(g.messages.texts, QStringList{kPressNewGame});
        QCOMPARE(g.Grid(), "0...X....");
        QCOMPARE(g.Offered(), "----");
        // Two attention draws are enough, as neither answer is a roll: "X" on 5 and 3 then wins at
        // 7.
        ScriptRandom({0, 0});
        g.Play({2, 9});  // the computer blocks 3, then wins at 7
        QCOMPARE(g.Grid(), "00X.X.X.0");
        QCOMPARE(g.messages.texts.last(), "Hävisit, Aino! Eero voitti!");
        // "Vaihda nimet", then the name window's close box: back to the menu.
        g.Click(g.form.Button6);
        QVERIFY(g.names.isVisible() && !g.form.isVisible());
        g.names.Close();
        QVERIFY(menu->isVisible() && !g.names.isVisible() && !g.form.isVisible());
        QCOMPARE(g.Grid(), "00X.X.X.0");
        QCOMPARE(g.Offered(), "++++");
    }

    void theStarterPauseDropsInputButTimeGoesOn() {
        Game g(*menu);
        g.TwoPlayers();
        g.Click(g.form.Label5);  // the credit slides meanwhile
        Panel* cell = g.Cell(1);
        // Runs while a message is open and acts only on the one before the pause. The mouse events
        // are posted, not sent, so they wait in the queue and are met once the game is holding its
        // window.
        g.whileOpen = [cell](const QString& text) {
            if (text != kStarting) {
                return;
            }
            // A click that arrives while the window is held.
            const QPointF at(30, 30);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held =
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                QCoreApplication::postEvent(
                    cell, new QMouseEvent(type, at, cell->mapToGlobal(at), Qt::LeftButton, held,
                                          Qt::NoModifier));
            }
        };
        g.CountFrom();
        g.NewGame({0});
        // Delivers whatever is still queued, so that a click merely delayed by the pause would
        // show up in the grid check.
        testsupport::Settle();
        QCOMPARE(g.Elapsed(), 2000);
        QCOMPARE(g.Grid(), ".........");
        // The credit needs 1860 ms to reach 240, so it can stand there only if its timer went on
        // during the 2000 ms pause.
        QCOMPARE(g.form.Label3->x(), 240);
        g.Play({1});
        QCOMPARE(g.Grid(), "0........");
    }

    void helpOpensOverTheGameAndReturnsToIt() {
        Game g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        g.Play({5});
        QStringList lines;
        bool wasActive = false;
        // Clicking the help button returns only when the help window closes, so this is queued
        // beforehand and runs while the window is open. It only records what it sees: a failing
        // QVERIFY in here would leave the lambda, not the test.
        QTimer::singleShot(0, &g.help, [&] {
            lines = g.help.Memo1->Lines();
            wasActive =
                g.help.isVisible() && Form::ActiveForm() == &g.help && g.help.Memo1->isReadOnly();
            g.help.Close();
        });
        g.Click(g.form.Button4);
        QVERIFY(wasActive);
        QCOMPARE(lines, (QStringList{
                            "Kaikkihan nyt osaavat ristinollaa pelata, mutta kerrotaan nyt ",
                            "kuitenkin perusasiat.",
                            "Sinun pitää vain saada kolme nollaa tai ristiä suoralle riville ",
                            "(vaaka- tai pystysuoraan tai vinosti).",
                            "Valitset kummalla pelaat ja tietokone arpoo, kumpi saa aloittaa.",
                            "Sitten vain miettimään minne merkkisi pistät.",
                            "Tietokone osaa estää monia suoria joten sinun on oltava ovela, ",
                            "tosin tietokone ei välttämättä huomaa kuinka sinulla on jo ",
                            "melkein valmis suora.",
                            "Kaksinpelissä vastustaja1 valitsee ensin merkin.",
                        }));
        QVERIFY(!g.help.isVisible());
        QCOMPARE(Form::ActiveForm(), &g.form);
        g.Play({1});  // the same game, X to move
        QCOMPARE(g.Grid(), "X...0....");
    }

    void theCreditSlidesInHoldsAndSlidesOut() {
        Game g(*menu);
        g.CountFrom();
        g.Click(g.form.Label5);
        struct Step {
            int at;
            int left;
        };
        // The credit moves 5 pixels every 30 ms: 550 to 240 is 62 steps, or 1860 ms. It then holds
        // for 3000 ms and takes another 1860 ms to go back, ending at 6720.
        const Step steps[] = {{0, 550},    {30, 545},   {900, 400},  {1860, 240}, {1890, 240},
                              {4860, 240}, {4890, 245}, {6720, 550}, {6750, 550}, {9000, 550}};
        for (const Step& step : steps) {
            g.At(step.at);
            QCOMPARE(g.form.Label3->x(), step.left);
            QCOMPARE(g.form.Label4->x(), step.left + 180);
            // A click that restarted or reversed the slide here would put every later step in the
            // table off.
            if (step.at == 900) {
                g.form.Label5Click();  // running: no effect
            }
        }
        g.Click(g.form.Label5);  // over: it runs again
        g.clock.Advance(30);
        QCOMPARE(g.form.Label3->x(), 545);
    }

    void thePickersBlinkUntilOneIsPicked() {
        Game g(*menu);
        g.Click(g.form.Button3);
        QCOMPARE(g.messages.texts, QStringList{"Valitse risti tai nolla..."});
        QVERIFY(g.form.Label1->isVisible() && g.form.Label2->isVisible());
        const QColor green(0, 128, 0);
        const auto background = [&g](QWidget* picker) {
            return picker->palette().color(QPalette::Window);
        };
        // The background changes every 500 ms, beginning with yellow. Each pass checks and then
        // advances, so the loop ends at 1500 ms with the pickers green again.
        for (const QColor& colour : {colors::Yellow, green, colors::Yellow}) {
            QCOMPARE(background(g.form.Label1), colour);
            QCOMPARE(background(g.form.Label2), colour);
            g.clock.Advance(500);
        }
        QCOMPARE(background(g.form.Label1), green);
        g.Click(g.form.Label2);
        QCOMPARE(g.messages.texts.last(), "Merkki valittu!");
        QVERIFY(g.form.Label1->isHidden() && g.form.Label2->isHidden());
        g.clock.Advance(2000);
        QCOMPARE(background(g.form.Label1), green);
        QCOMPARE(background(g.form.Label2), green);
    }
};

// These tests show real windows, so they need the application object that QTEST_MAIN creates
// before running them.
QTEST_MAIN(TicTacToeTest)
#include "test_tictactoe.moc"
