#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>

#include "common/random.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/support/testsupport.h"
#include "toolkit/fonts.h"
#include "toolkit/virtualclock.h"

using namespace toolkit;
using testsupport::MessageRecorder;

namespace {
const QString kStarting = QStringLiteral("Arvotaan kumpi aloittaa...");
const QString kPressNewGame = QStringLiteral("Paina \"Uusi peli\"!");
const QString kWon = QStringLiteral("Hyvä Sinä! Voitit! Minä hävisi!");
const QString kLost = QStringLiteral("Hävisit, Sinä! Minä voitti!");

// The three Ristinolla windows on virtual time, entered from a menu through
// the name window with the default names.
struct Game {
    MessageRecorder messages;
    VirtualClock clock;
    TForm8 names;
    TForm9 form{names};
    TForm10 help;
    std::array<qint64, 2> messageTimes{};  // of the last two messages

    explicit Game(Form& menu) {
        names.SetGameWindow(form);
        form.SetHelpWindow(help);
        messages.whileOpen = [this](const QString&) {
            messageTimes = {messageTimes[1], clock.Now()};
        };
        names.Show();
        menu.Hide();
        QTest::mouseClick(names.Button1, Qt::LeftButton);
        messages.texts.clear();
    }

    Panel* Cell(int n) const {
        return std::array{form.Panel1, form.Panel2, form.Panel3, form.Panel4, form.Panel5,
                          form.Panel6, form.Panel7, form.Panel8, form.Panel9}[n - 1];
    }
    // The grid row by row: "0", "X" or "." for an empty cell.
    QString Grid() const {
        QString grid;
        for (int n = 1; n <= 9; ++n) {
            grid += Cell(n)->text().isEmpty() ? QStringLiteral(".") : Cell(n)->text();
        }
        return grid;
    }
    void SetGrid(const QString& grid) {
        for (int n = 1; n <= 9; ++n) {
            Cell(n)->setText(grid[n - 1] == u'.' ? QString() : QString(grid[n - 1]));
            if (grid[n - 1] == u'X') {
                SetFontColor(Cell(n), colors::Red);
            }
        }
    }
    // Every "0" is drawn blue and every "X" red.
    bool MarksInTheirColours() const {
        for (int n = 1; n <= 9; ++n) {
            const QColor text = Cell(n)->palette().color(QPalette::WindowText);
            if ((Cell(n)->text() == QStringLiteral("0") && text != colors::Blue) ||
                (Cell(n)->text() == QStringLiteral("X") && text != colors::Red)) {
                return false;
            }
        }
        return true;
    }

    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void Play(std::initializer_list<int> cells) {
        for (int n : cells) {
            Click(Cell(n));
        }
    }
    void TwoPlayers() {
        if (form.Button1->text() == QStringLiteral("Yksinpeli")) {
            Click(form.Button1);
        }
    }
    // Player 1 picks "0" (1) or "X" (2).
    void Pick(int mark) {
        Click(form.Button3);
        Click(mark == 1 ? form.Label1 : form.Label2);
    }
    // "Uusi peli" with the draw for the first move (and any draws after it).
    void NewGame(std::initializer_list<int> draws) {
        ScriptRandom(draws);
        Click(form.Button2);
    }
    // The buttons that are offered: Uusi peli, mode, Valitse merkki, Vaihda nimet.
    QString Offered() const {
        QString offered;
        for (QWidget* b : {form.Button2, form.Button1, form.Button3, form.Button6}) {
            offered += b->isHidden() ? u'-' : u'+';
        }
        return offered;
    }
};
}  // namespace

class TicTacToeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    void cleanup() { ScriptRandom({}); }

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
        QCOMPARE(g.messages.texts, QStringList{kPressNewGame});
        // The names reach the game's messages, empty or not.
        g.TwoPlayers();
        g.messages.texts.clear();
        g.Pick(1);
        g.NewGame({0});
        g.Play({1, 4, 2, 5, 3});
        QCOMPARE(g.messages.texts,
                 (QStringList{one + " valitsee merkin! Valitse risti tai nolla...",
                              "Merkki valittu!", kStarting, one + " aloittaa!",
                              "Hyvä " + one + "! Voitit! " + two + " hävisi!"}));
        // The fields keep the names for the next visit.
        QCOMPARE(g.names.Edit1->text(), one);
        QCOMPARE(g.names.Edit2->text(), two);
    }

    void aNewGameWithoutAPickedMarkGivesPlayerOneZero() {
        Game g(*menu);
        g.TwoPlayers();
        g.NewGame({0});
        QCOMPARE(g.messages.texts, (QStringList{kStarting, "Sinä aloittaa!"}));
        QCOMPARE(g.messageTimes[1] - g.messageTimes[0], 2000);  // the pause after the draw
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

    // Every line for either mark, and the message it gives against player
    // 1's mark: the starter completes the line, the other player fills in.
    void everyLineWinsForEitherMark() {
        Game g(*menu);
        g.TwoPlayers();
        const std::array<std::array<int, 3>, 8> lines = {{{1, 2, 3},
                                                          {1, 4, 7},
                                                          {1, 5, 9},
                                                          {4, 5, 6},
                                                          {7, 8, 9},
                                                          {3, 5, 7},
                                                          {3, 6, 9},
                                                          {2, 5, 8}}};
        for (const auto& line : lines) {
            std::vector<int> others;
            for (int n = 1; n <= 9; ++n) {
                if (std::ranges::find(line, n) == line.end()) {
                    others.push_back(n);
                }
            }
            for (int pick : {1, 2}) {
                for (int starter : {0, 1}) {
                    const QString mark = (pick == 1) == (starter == 0) ? "0" : "X";
                    const QString row = QStringLiteral("line %1%2%3, player 1 %4, starter %5")
                                            .arg(line[0])
                                            .arg(line[1])
                                            .arg(line[2])
                                            .arg(QChar(pick == 1 ? u'0' : u'X'))
                                            .arg(starter);
                    g.Pick(pick);
                    g.messages.texts.clear();
                    g.NewGame({starter});
                    g.Play({line[0], others[0], line[1], others[1], line[2]});
                    QString expected = ".........";
                    for (int n : line) {
                        expected[n - 1] = mark[0];
                    }
                    expected[others[0] - 1] = expected[others[1] - 1] = mark == "0" ? u'X' : u'0';
                    QVERIFY2(g.Grid() == expected, qPrintable(row));
                    QVERIFY2(g.MarksInTheirColours(), qPrintable(row));
                    const QStringList wanted = {kStarting,
                                                starter == 0 ? "Sinä aloittaa!" : "Minä aloittaa!",
                                                starter == 0 ? kWon : kLost};
                    QVERIFY2(g.messages.texts == wanted,
                             qPrintable(row + ": " + g.messages.texts.join(" | ")));
                }
            }
        }
    }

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

    // Every entry of the computer's scan: a pair of equal marks makes it take
    // the third cell of their line, and of two such cells it takes the one
    // that comes first in the order 3, 2, 1, 6, 5, 4, 9, 8, 7.
    // The generator starts every run of the program in the same state: the
    // draw of the starter must come from a seed taken just before it.
    void theStarterIsDrawnFromAFreshSeed() {
        SetSeedSource([]() -> unsigned { return 12345; });
        SeedRandom(12345);
        const int seeded = Random(2);
        unsigned unseeded = 0;
        do {
            SeedRandom(++unseeded);
        } while (Random(2) == seeded);
        SeedRandom(unseeded);
        Game g(*menu);
        g.Click(g.form.Button2);
        SetSeedSource(nullptr);
        QCOMPARE(g.messages.texts.value(1),
                 seeded == 0 ? QStringLiteral("Sinä aloittaa!") : QStringLiteral("Minä aloittaa!"));
    }

    void theComputerScansEveryLineInItsOrder() {
        struct Target {
            int cell;
            QList<QPair<int, int>> pairs;
        };
        const QList<Target> scan = {
            {3, {{1, 2}, {6, 9}, {5, 7}}},         {2, {{1, 3}, {5, 8}}},
            {1, {{2, 3}, {4, 7}, {5, 9}}},         {6, {{4, 5}, {3, 9}}},
            {5, {{4, 6}, {2, 8}, {1, 9}, {3, 7}}}, {4, {{5, 6}, {1, 7}}},
            {9, {{7, 8}, {1, 5}, {3, 6}}},         {8, {{7, 9}, {2, 5}}},
            {7, {{8, 9}, {1, 4}, {3, 5}}},
        };
        Game g(*menu);
        // The human holds a and clicks b; the computer may hold its own pair.
        auto answer = [&g](QPair<int, int> human, QPair<int, int> computer = {}) {
            g.NewGame({0});
            QString grid(9, u'.');
            grid[human.first - 1] = u'0';
            if (computer.first != 0) {
                grid[computer.first - 1] = grid[computer.second - 1] = u'X';
            }
            g.SetGrid(grid);
            ScriptRandom({0});  // attentive
            g.Play({human.second});
            ScriptRandom({});
            const QString after = g.Grid();
            for (int n = 1; n <= 9; ++n) {
                if (after[n - 1] == u'X' && grid[n - 1] != u'X') {
                    return n;
                }
            }
            return 0;
        };
        for (const Target& target : scan) {
            for (const auto& pair : target.pairs) {
                QVERIFY2(
                    answer(pair) == target.cell,
                    qPrintable(QStringLiteral("pair %1, %2").arg(pair.first).arg(pair.second)));
                QVERIFY2(
                    answer({pair.second, pair.first}) == target.cell,
                    qPrintable(QStringLiteral("pair %1, %2").arg(pair.second).arg(pair.first)));
            }
        }
        for (int i = 0; i < scan.size(); ++i) {
            for (int j = i + 1; j < scan.size(); ++j) {
                const Target& first = scan[i];
                const Target& later = scan[j];
                bool tried = false;
                for (const auto& a : first.pairs) {
                    for (const auto& b : later.pairs) {
                        const QList<int> cells = {a.first,  a.second,   b.first,
                                                  b.second, first.cell, later.cell};
                        if (QSet<int>(cells.begin(), cells.end()).size() != cells.size() || tried) {
                            continue;
                        }
                        tried = true;
                        // Whose pair it is does not matter: try both ways.
                        QCOMPARE(answer(a, b), first.cell);
                        QCOMPARE(answer(b, a), first.cell);
                    }
                }
                QVERIFY2(tried, qPrintable(QStringLiteral("no position sets %1 against %2")
                                               .arg(first.cell)
                                               .arg(later.cell)));
            }
        }
    }

    void theComputerAnswers_data() {
        QTest::addColumn<int>("human");  // 1 "0", 2 "X"
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("click");
        QTest::addColumn<QList<int>>("draws");  // attention, then random cells
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("blocks the human's pair")
            << 1 << "0........" << 2 << QList<int>{0} << "00X......" << QStringList{};
        QTest::newRow("block at 6 comes before its own win at 9")
            << 1 << "...0..XX." << 5 << QList<int>{0} << "...00XXX." << QStringList{};
        QTest::newRow("own win at 3 comes before the block at 6")
            << 1 << "XX.0....." << 5 << QList<int>{0} << "XXX00...." << QStringList{kLost};
        QTest::newRow("no pair: a random free cell, drawn again while taken")
            << 1 << "........." << 5 << QList<int>{0, 4, 0} << "X...0...." << QStringList{};
        QTest::newRow("a pair whose third cell is taken is no reason")
            << 1 << "00X......" << 6 << QList<int>{0, 1, 6} << "00X..0X.." << QStringList{};
        QTest::newRow("the human's winning move gets no answer")
            << 1 << "00.XX...." << 3 << QList<int>{} << "000XX...." << QStringList{kWon};
        QTest::newRow("the last free cell is taken also when inattentive")
            << 1 << "X0XX00.X." << 7 << QList<int>{19} << "X0XX000XX" << QStringList{};
        QTest::newRow("inattentive: random despite a pair")
            << 1 << "0........" << 2 << QList<int>{19, 8} << "00......X" << QStringList{};
        QTest::newRow("against X it plays 0")
            << 2 << "X........" << 2 << QList<int>{0} << "XX0......" << QStringList{};
        QTest::newRow("a full grid leaves it nowhere to go")
            << 1 << "X0XX0.0XX" << 6 << QList<int>{0} << "X0XX000XX" << QStringList{};
    }
    void theComputerAnswers() {
        QFETCH(int, human);
        QFETCH(QString, before);
        QFETCH(int, click);
        QFETCH(QList<int>, draws);
        QFETCH(QString, after);
        QFETCH(QStringList, said);
        Game g(*menu);
        if (human == 2) {
            g.Pick(2);
        }
        g.NewGame({0});
        g.SetGrid(before);
        g.messages.texts.clear();
        // No row needs more than three draws; unused ones stay unused.
        ScriptRandom({draws.value(0), draws.value(1), draws.value(2)});
        g.Play({click});
        QCOMPARE(g.Grid(), after);
        QVERIFY(g.MarksInTheirColours());
        QCOMPARE(g.messages.texts, said);
        if (!after.contains(u'.') && said.isEmpty()) {
            QCOMPARE(g.Offered(), "+---");  // a draw
        }
    }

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
        g.messages.whileOpen = [cell](const QString& text) {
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
        const qint64 before = g.clock.Now();
        g.NewGame({0});
        testsupport::Settle();
        QCOMPARE(g.clock.Now() - before, 2000);
        QCOMPARE(g.Grid(), ".........");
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
        const qint64 start = g.clock.Now();
        g.Click(g.form.Label5);
        struct Step {
            int at;
            int left;
        };
        const Step steps[] = {{0, 550},    {30, 545},   {900, 400},  {1860, 240}, {1890, 240},
                              {4860, 240}, {4890, 245}, {6720, 550}, {6750, 550}, {9000, 550}};
        for (const Step& step : steps) {
            g.clock.Advance(int(start + step.at - g.clock.Now()));
            QCOMPARE(g.form.Label3->x(), step.left);
            QCOMPARE(g.form.Label4->x(), step.left + 180);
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

QTEST_MAIN(TicTacToeTest)
#include "test_tictactoe.moc"
