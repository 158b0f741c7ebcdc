// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <memory>
#include <utility>

#include "common/random.h"
#include "common/settingsstore.h"
#include "games/connectfour/Unit11.h"
#include "tests/games/connectfour/fullgames.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using connectfour::Level;

namespace {
const QString kFull = QStringLiteral("Eikös tämä rivi ole jo täysi, vai..?");
const QString kBusy = QStringLiteral(
    "Odota, että entinen nappi on pudonnut ennen kuin alat nakkelemaan toista perään!");
const QString kGameOver = QStringLiteral("Jospas nyt aloittaisit uuden pelin!!!");
const QString kDrawing = QStringLiteral("Arvotaan aloittaja...");
const QColor kHoleColour = colors::Teal;
constexpr int kLongestFall = 950;  // a counter for the bottom row lands on the 38th tick

// Where things are in the window.
QPoint StripPoint(int c) {
    return {70 + 60 * c + 25, 30};
}
QPoint HoleCentre(int c, int r) {
    return {70 + 60 * c + 25, 10 + 60 * r + 25};
}

const QString kComputer = QStringLiteral("Tietokone");
const QString kOpponentSection = QStringLiteral("Neljän suora");
const QString kOpponentValue = QStringLiteral("vastustaja");

// What the window asked of the computer; the test answers in its place.
struct ComputerLog {
    int prepared = 0;
    int released = 0;
    QStringList asked;  // the moves of each Think, as digits
    QList<Level> levels;
    connectfour::Computer::Answer answer;  // of the search under way
    QStringList analysed;                  // the moves of each Analyse
    connectfour::Computer::AnalysisAnswer values;  // of the analysis under way
    connectfour::Computer::FaultReport report;
};

QString Digits(const std::vector<int>& moves) {
    QString digits;
    for (int c : moves) {
        digits += QString::number(c);
    }
    return digits;
}

class FakeComputer : public connectfour::Computer {
public:
    explicit FakeComputer(ComputerLog& log) : log_(log) {}
    void Prepare() override { ++log_.prepared; }
    void Think(std::vector<int> moves, Level level, Answer answer) override {
        log_.asked << Digits(moves);
        log_.levels << level;
        log_.answer = std::move(answer);
    }
    void Analyse(std::vector<int> moves, AnalysisAnswer answer) override {
        log_.analysed << Digits(moves);
        log_.values = std::move(answer);
    }
    void Cancel() override {
        log_.answer = nullptr;
        log_.values = nullptr;
    }
    void OnFault(FaultReport report) override { log_.report = std::move(report); }
    void Release() override {
        Cancel();
        ++log_.released;
    }

private:
    ComputerLog& log_;
};

// The Neljän suora window opened from a menu, on virtual time.
struct Game : testsupport::GameWindow<TForm11> {
    // The engine is never the real one: the test answers in its place.
    explicit Game(Form& menu, const std::function<void()>& prepare = {})
        : GameWindow(menu, prepare) {
        form.UseComputer(std::make_unique<FakeComputer>(computer));
    }

    ComputerLog computer;

    // A click where the player's mouse is: on whatever control lies on top there.
    void ClickAt(QPoint at) {
        QWidget* target = form.childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, at));
    }
    void Click(int c) { ClickAt(StripPoint(c)); }

    void NewGame(int starter) {
        ScriptRandom({starter});
        QVERIFY(form.Button1->isVisible());
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button4, Qt::LeftButton);
    }
    // Drops counters by turns, one landing before the next click, and checks
    // that each click sets the counter of the player to move falling.
    void Play(const QString& columns, int starter) {
        for (int i = 0; i < columns.size(); ++i) {
            const bool blue = (starter + i) % 2 == 0;
            Click(columns[i].digitValue());
            QVERIFY2(!(blue ? form.Image2 : form.Image3)->isHidden(), qPrintable(columns.left(i)));
            clock.Advance(kLongestFall);
        }
    }

    // "Uusi Peli", then the opponent picked by clicks on the choice:
    // 1 Helppo … 4 Mestari, 5 a person again.
    void Choose(int clicks) {
        form.UseComputer(std::make_unique<FakeComputer>(computer));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseClick(form.StaticText1, Qt::LeftButton);
        }
    }
    void Start(int starter) {
        ScriptRandom({starter});
        QTest::mouseClick(form.Button4, Qt::LeftButton);
    }
    // The computer's answer: these columns, each as likely as its weight.
    void Answer(const std::array<int, 7>& weights) {
        QVERIFY(computer.answer);
        connectfour::Choice choice;
        choice.weight = weights;
        std::exchange(computer.answer, nullptr)(choice);
    }
    void Answer(int column) {
        std::array<int, 7> weights{};
        weights[column - 1] = 1;
        Answer(weights);
    }
    // A game against the computer, one landing before the next move: the
    // computer is asked on the moves so far and plays its column, the person
    // clicks and types theirs by turns.
    void PlayComputer(const QString& columns, bool computerFirst) {
        for (int i = 0; i < columns.size(); ++i) {
            const int c = columns[i].digitValue();
            if ((i % 2 == 0) == computerFirst) {
                QCOMPARE(computer.asked.last(), columns.left(i));
                Answer(c);
            } else {
                QVERIFY(!computer.answer);
                if (i % 4 < 2) {
                    Click(c);
                } else {
                    Type(columns[i]);
                }
            }
            QVERIFY2(Falling(), qPrintable(columns.left(i + 1)));
            clock.Advance(kLongestFall);
        }
    }

    QColor Shown(QPoint at) { return form.grab().toImage().pixelColor(at); }
    bool Falling() const { return form.Timer1->Enabled() || form.Timer2->Enabled(); }
    // The colour of the hole in the board picture.
    QColor Hole(int c, int r) const {
        const QPoint at = HoleCentre(c, r) - QPoint(120, 60);
        return form.Image1->Picture().pixelColor(at);
    }
    // How many slabs a stack still shows.
    static int Slabs(const Image* stack, const QColor& colour) {
        int slabs = 0;
        for (int i = 0; i < 21; ++i) {
            slabs += stack->Picture().pixelColor(25, 7 * i + 3) == colour;
        }
        return slabs;
    }
};
}  // namespace

// The window: what it shows, the fall in time, the messages and the turns.
// Which lines of four a counter makes is the board's, tested on its own.
class ConnectFourTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    void cleanup() { ScriptRandom({}); }

    void theWindowAsOpened() {
        Game g(*menu);
        QVERIFY(g.form.Button1->isVisible());
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 g.form.Button4, g.form.Edit1, g.form.Edit2, g.form.Image2, g.form.Image3}) {
            QVERIFY(hidden->isHidden());
        }
        // Before a game the columns do nothing, and still nothing while the
        // names are typed.
        auto clickEveryColumn = [&] {
            for (int c = 1; c <= 7; ++c) {
                g.Click(c);
            }
            QCOMPARE(g.messages.texts, QStringList());
            QVERIFY(!g.Falling());
        };
        clickEveryColumn();
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        clickEveryColumn();
        QVERIFY(g.form.Button1->isHidden());
        QVERIFY(g.form.Edit1->isVisible() && g.form.Edit2->isVisible());
        QVERIFY(g.form.Button4->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.form.Edit1);
    }

    void thePictures() {
        Game g(*menu);
        const QImage& board = g.form.Image1->Picture();
        QVERIFY(g.form.Image1->Transparent());
        QCOMPARE(board.size(), QSize(430, 370));
        QCOMPARE(board.pixelColor(0, 369), colors::Black);  // the see-through colour
        // On screen: the lime face, the holes' own colour, and the white
        // backdrop through the black outline.
        QCOMPARE(g.Shown({125, 65}), colors::Lime);
        QCOMPARE(g.Shown({120, 200}), colors::White);
        QCOMPARE(g.Shown(HoleCentre(1, 1)), kHoleColour);
        QCOMPARE(g.Shown(HoleCentre(7, 6)), kHoleColour);
        QCOMPARE(g.Shown({24 + 25, 280 + 3}), colors::Blue);  // the top slabs
        QCOMPARE(g.Shown({592 + 25, 280 + 143}), colors::Red);
        QCOMPARE(Game::Slabs(g.form.Image12, colors::Blue), 21);
        QCOMPARE(Game::Slabs(g.form.Image13, colors::Red), 21);
    }

    // Bottom row: 37 steps of 10 px, landing on the 38th tick; top row: 7 steps.
    void aCounterFallsDownItsColumnAndLandsInItsHole_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("blue");
        QTest::newRow("bottom of column 1, blue") << "" << 1 << 6 << true;
        QTest::newRow("top of column 7, red") << "77777" << 7 << 1 << false;
        QTest::newRow("row 3 of column 4, blue") << "4344" << 4 << 3 << true;
    }
    void aCounterFallsDownItsColumnAndLandsInItsHole() {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(bool, blue);
        Game g(*menu);
        g.NewGame(0);
        g.Play(before, 0);
        Image* counter = blue ? g.form.Image2 : g.form.Image3;
        const QColor colour = blue ? colors::Blue : colors::Red;
        const int home = blue ? 0 : 630;
        const int slabs = Game::Slabs(blue ? g.form.Image12 : g.form.Image13, colour);
        g.Click(column);
        QCOMPARE(counter->pos(), QPoint(70 + 60 * column, 0));
        QCOMPARE(Game::Slabs(blue ? g.form.Image12 : g.form.Image13, colour), slabs - 1);
        const int steps = 1 + 6 * row;
        g.clock.Advance(25 * steps);
        QCOMPARE(counter->pos(), QPoint(70 + 60 * column, 10 + 60 * row));
        QVERIFY(!counter->isHidden());
        QCOMPARE(g.Hole(column, row), kHoleColour);
        g.clock.Advance(25);
        QVERIFY(counter->isHidden());
        QVERIFY(!g.Falling());
        QCOMPARE(counter->pos(), QPoint(home, 0));
        QCOMPARE(g.Hole(column, row), colour);
        QCOMPARE(g.Shown(HoleCentre(column, row)), colour);
        QCOMPARE(g.messages.texts, (QStringList{kDrawing, QStringLiteral("Pelaaja1 aloittaa!")}));
    }

    void aFallingCounterIsSeenAboveTheBoardAndHiddenBehindItsFace() {
        Game g(*menu);
        g.NewGame(0);
        g.Click(4);  // the counter's box runs 310 … 359
        g.clock.Advance(25 * 2);
        QCOMPARE(g.Shown({335, 45}), colors::Blue);  // Top 20, in the strip
        g.clock.Advance(25 * 8);                     // Top 100: over a hole and the face
        QCOMPARE(g.Shown({335, 110}), kHoleColour);
        QCOMPARE(g.Shown({335, 125}), colors::Lime);
    }

    void clicksDuringAFallAreBusyAndLeaveItAlone() {
        Game g(*menu);
        g.NewGame(0);
        g.messages.texts.clear();
        g.Click(3);
        g.Click(3);  // on top of the counter that has just started
        g.clock.Advance(500);
        g.Click(5);
        QCOMPARE(g.messages.texts, (QStringList{kBusy, kBusy}));
        QCOMPARE(g.form.Image2->pos(), QPoint(250, 200));
        g.clock.Advance(kLongestFall - 500);
        QCOMPARE(g.Hole(3, 6), colors::Blue);
        QCOMPARE(g.Hole(5, 6), kHoleColour);
        g.Click(5);  // now red's
        QVERIFY(!g.form.Image3->isHidden());
        QCOMPARE(g.messages.texts.size(), 2);
    }

    void aFullColumnKeepsTheTurn() {
        Game g(*menu);
        g.NewGame(1);
        g.Play(QStringLiteral("222222"), 1);
        g.messages.texts.clear();
        g.Click(2);
        QCOMPARE(g.messages.texts, QStringList{kFull});
        QVERIFY(!g.Falling());
        g.Play(QStringLiteral("6"), 1);  // still red to move
        QCOMPARE(g.Hole(6, 6), colors::Red);
    }

    // Both players drop all 21 counters; the last may still win.
    void theBoardFills_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("afterwards");  // what a column click then says
        QTest::newRow("no line: a draw") << kDrawGame << QStringList() << kFull;
        QTest::newRow("the 42nd counter wins")
            << kLastCounterWins << QStringList{QStringLiteral("Pelaaja2 voitti pelin!")}
            << kGameOver;
    }
    void theBoardFills() {
        QFETCH(QString, game);
        QFETCH(QStringList, messages);
        QFETCH(QString, afterwards);
        Game g(*menu);
        g.NewGame(0);
        g.Play(game.left(41), 0);
        QCOMPARE(Game::Slabs(g.form.Image12, colors::Blue), 0);
        QCOMPARE(Game::Slabs(g.form.Image13, colors::Red), 1);
        g.messages.texts.clear();
        QVERIFY(g.form.Button1->isHidden());
        g.Play(game.right(1), 1);  // red's 21st
        QCOMPARE(g.messages.texts, messages);
        QCOMPARE(Game::Slabs(g.form.Image13, colors::Red), 0);
        QVERIFY(g.form.Button1->isVisible());
        for (int c = 1; c <= 7; ++c) {
            g.Click(c);
        }
        QCOMPARE(g.messages.texts, messages + QStringList(7, afterwards));
    }

    void aloitaDrawsTheStarter_data() {
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("message");
        QTest::newRow("blue") << 0 << "Pelaaja1"
                              << "Pelaaja2"
                              << "Pelaaja1 aloittaa!";
        QTest::newRow("red, renamed") << 1 << "Aino"
                                      << "Eino"
                                      << "Eino aloittaa!";
        QTest::newRow("empty name") << 0 << ""
                                    << "Eino"
                                    << " aloittaa!";
    }
    void aloitaDrawsTheStarter() {
        QFETCH(int, draw);
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        QFETCH(QString, message);
        Game g(*menu);
        ScriptRandom({draw});
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        g.form.Edit1->setText(name1);
        g.form.Edit2->setText(name2);
        QTest::mouseClick(g.form.Button4, Qt::LeftButton);
        QCOMPARE(g.messages.texts, (QStringList{kDrawing, message}));
        for (QWidget* hidden : std::initializer_list<QWidget*>{g.form.Button1, g.form.Button4,
                                                               g.form.Edit1, g.form.Edit2}) {
            QVERIFY(hidden->isHidden());
        }
        g.Click(1);
        QVERIFY(!(draw == 0 ? g.form.Image2 : g.form.Image3)->isHidden());
    }

    // A win locks the columns until the next "Aloita", which draws again and
    // reads the names as they are then.
    void aWinEndsTheGameUntilTheNextAloita() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("121212"), 0);
        g.form.Edit1->setText(QStringLiteral("Aino"));
        g.messages.texts.clear();
        g.Play(QStringLiteral("1"), 0);
        QCOMPARE(g.messages.texts, QStringList{QStringLiteral("Aino voitti pelin!")});
        QVERIFY(g.form.Button1->isVisible());
        g.Click(5);
        g.Click(1);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        g.Click(3);  // names being typed: the columns still answer as before
        QCOMPARE(g.messages.texts.mid(1), QStringList(3, kGameOver));
        QCOMPARE(g.Hole(1, 3), colors::Blue);  // the finished board stays

        g.form.Edit2->setText(QStringLiteral("Eino"));
        g.messages.texts.clear();
        ScriptRandom({1});
        QTest::mouseClick(g.form.Button4, Qt::LeftButton);
        QCOMPARE(g.messages.texts, (QStringList{kDrawing, QStringLiteral("Eino aloittaa!")}));
        QCOMPARE(g.Hole(1, 3), kHoleColour);
        QCOMPARE(Game::Slabs(g.form.Image12, colors::Blue), 21);
        g.Play(QStringLiteral("1"), 1);
        QCOMPARE(g.Hole(1, 6), colors::Red);
    }

    void reopeningDuringAFallStopsIt() {
        Game g(*menu);
        g.NewGame(0);
        g.Click(2);
        g.clock.Advance(500);
        g.form.Close();
        QVERIFY(g.form.isHidden());
        g.Open(*menu);
        g.clock.Advance(2000);
        QVERIFY(!g.Falling());
        QVERIFY(g.form.Image2->isHidden());
        QCOMPARE(g.Hole(2, 6), kHoleColour);
        QCOMPARE(Game::Slabs(g.form.Image12, colors::Blue), 21);
        g.Click(2);  // no game yet
        QVERIFY(!g.Falling());
        // The next fall starts from the top again and takes its full time.
        g.NewGame(0);
        g.Click(2);
        QCOMPARE(g.form.Image2->y(), 0);
        g.clock.Advance(kLongestFall - 25);
        QCOMPARE(g.Hole(2, 6), kHoleColour);
        g.clock.Advance(25);
        QCOMPARE(g.Hole(2, 6), colors::Blue);
    }

    void closingDuringAFallLetsItLandAndBeChecked() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("121212"), 0);
        g.messages.texts.clear();
        g.Click(1);
        g.form.Close();
        QVERIFY(g.form.isHidden());
        QVERIFY(menu->isVisible());
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Hole(1, 3), colors::Blue);
        QCOMPARE(g.messages.texts, QStringList{QStringLiteral("Pelaaja1 voitti pelin!")});
    }

    // A landing that completes a row and a diagonal at once, and a row of
    // six, which completes three windows: one message each.
    void aWinIsAnnouncedOnce_data() {
        QTest::addColumn<QString>("game");
        QTest::newRow("a row and a diagonal") << QStringLiteral("152636576717724");
        QTest::newRow("a row of six") << QStringLiteral("11223355664");
    }
    void aWinIsAnnouncedOnce() {
        QFETCH(QString, game);
        Game g(*menu);
        g.NewGame(0);
        g.messages.texts.clear();
        g.Play(game, 0);
        QCOMPARE(g.messages.texts, QStringList{QStringLiteral("Pelaaja1 voitti pelin!")});
        QCOMPARE(g.Hole(4, 6), colors::Blue);
    }

    // The computer as red: its name, its turn from the draw to the landing,
    // and how it meets the rest of the game. The engine's own choices are its
    // tests'.

    // The choice comes with the names and goes with them; each click picks
    // the next opponent, the computer under its own name, and the person's
    // name comes back with the person.
    void theChoiceCyclesWithTheComputersName() {
        Game g(*menu);
        QVERIFY(g.form.StaticText1->isHidden() && g.form.Label1->isHidden());
        g.Choose(0);
        QVERIFY(g.form.StaticText1->isVisible() && g.form.Label1->isVisible());
        g.form.Edit2->setText(QStringLiteral("Eino"));
        const QStringList captions = {"Ihminen", "Helppo", "Normaali", "Vaikea", "Mestari"};
        for (int i = 0; i <= 5; ++i) {
            const QString caption = captions[i % 5];
            QCOMPARE(g.form.StaticText1->text(), caption);
            QCOMPARE(g.form.Edit2->text(), i % 5 ? kComputer : QStringLiteral("Eino"));
            QCOMPARE(g.form.Edit2->isReadOnly(), i % 5 != 0);
            QVERIFY(g.form.StaticText1->accessibleName().startsWith("Vastustaja: "));
            QVERIFY(g.form.StaticText1->accessibleName().endsWith(caption));
            if (i > 0) {
                QCOMPARE(SettingsStore().ReadText(kOpponentSection, kOpponentValue, "-"), caption);
            }
            QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
        }
        QVERIFY(g.messages.texts.isEmpty());
        g.Start(0);
        QVERIFY(g.form.StaticText1->isHidden() && g.form.Label1->isHidden());
    }

    // The choice is read back at the next start of the program; a text the
    // program never wrote is a person.
    void theChoiceIsRemembered_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Vaikea") << "Vaikea"
                                << "Vaikea";
        QTest::newRow("Mestari") << "Mestari"
                                 << "Mestari";
        QTest::newRow("a person") << "Ihminen"
                                  << "Ihminen";
        QTest::newRow("unknown") << "mestari"
                                 << "Ihminen";
    }
    void theChoiceIsRemembered() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Game g(*menu, [&] { SettingsStore().WriteText(kOpponentSection, kOpponentValue, stored); });
        QCOMPARE(g.form.Edit2->text(),
                 QStringLiteral("Pelaaja2"));  // nothing read before it is needed
        g.Choose(0);
        QCOMPARE(g.form.StaticText1->text(), shown);
        QCOMPARE(g.form.Edit2->text(), shown == "Ihminen" ? QStringLiteral("Pelaaja2") : kComputer);
        // Read once a run: the next visit keeps what the window shows.
        SettingsStore().WriteText(kOpponentSection, kOpponentValue, QStringLiteral("Helppo"));
        g.form.Close();
        g.Open(*menu);
        g.Choose(0);
        QCOMPARE(g.form.StaticText1->text(), shown);
    }

    // A store that refuses the write is reported, and the choice stands for
    // the game all the same.
    void aRefusedWriteKeepsTheChoice() {
        Game g(*menu);
        g.Choose(0);
        SettingsStore::SetLocation(g.store.Folder());  // a folder, not a file
        QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
        QCOMPARE(g.messages.errors().size(), 1);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Helppo"));
        QCOMPARE(g.form.Edit2->text(), kComputer);
        g.Start(1);
        QCOMPARE(g.computer.levels, QList<Level>{Level::Helppo});
    }

    // From the draw to the landing: the computer is asked at once, the columns
    // are busy until its counter lands, its column is drawn from its choice
    // with the shared generator, and the counter falls as a person's does.
    void theComputersTurn() {
        Game g(*menu);
        g.Choose(4);
        g.Start(1);
        QCOMPARE(g.messages.texts, (QStringList{kDrawing, QStringLiteral("Tietokone aloittaa!")}));
        QCOMPARE(g.computer.prepared, 1);
        QCOMPARE(g.computer.asked, QStringList{""});
        QCOMPARE(g.computer.levels, QList<Level>{Level::Mestari});
        g.messages.texts.clear();
        g.Click(3);
        g.Type(u'3');
        QVERIFY(!g.Falling());
        ScriptRandom({1});  // of 3: the first weighs 1, so 1 falls to column 5
        g.Answer({0, 0, 1, 0, 2, 0, 0});
        QCOMPARE(g.form.Image3->pos(), QPoint(370, 0));
        QVERIFY(!g.form.Image3->isHidden());
        QCOMPARE(Game::Slabs(g.form.Image13, colors::Red), 20);
        g.clock.Advance(kLongestFall - 25);
        g.Click(5);
        g.Type(u'1');
        QCOMPARE(g.Hole(5, 6), kHoleColour);
        g.clock.Advance(25);
        QCOMPARE(g.Hole(5, 6), colors::Red);
        QCOMPARE(g.messages.texts, QStringList(4, kBusy));
        // The person's turn: nothing asked until their counter lands.
        g.Type(u'5');
        QVERIFY(g.form.Image2->isVisible());
        QCOMPARE(g.computer.asked.size(), 1);
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.computer.asked, (QStringList{"", "55"}));
        g.Click(1);
        QCOMPARE(g.messages.texts, QStringList(5, kBusy));
    }

    // Whoever ends the game, the computer is asked nothing more, and its
    // name stands in the win.
    void theGameEndsAsInATwoPlayerGame_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("computerFirst");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the computer's four")
            << "5152535" << true << QStringList{QStringLiteral("Tietokone voitti pelin!")};
        QTest::newRow("the person's four")
            << "1525354" << false << QStringList{QStringLiteral("Pelaaja1 voitti pelin!")};
        QTest::newRow("the computer's 42nd counter")
            << kLastCounterWins << false << QStringList{QStringLiteral("Tietokone voitti pelin!")};
        QTest::newRow("a draw on the person's 42nd") << kDrawGame << true << QStringList{};
    }
    void theGameEndsAsInATwoPlayerGame() {
        QFETCH(QString, game);
        QFETCH(bool, computerFirst);
        QFETCH(QStringList, messages);
        Game g(*menu);
        g.Choose(2);
        g.Start(computerFirst ? 1 : 0);
        g.messages.texts.clear();
        g.PlayComputer(game, computerFirst);
        QCOMPARE(g.messages.texts, messages);
        QCOMPARE(g.computer.asked.size(), (game.size() + (computerFirst ? 1 : 0)) / 2);
        QVERIFY(!g.computer.answer);
        QCOMPARE(g.computer.levels.last(), Level::Normaali);
        QVERIFY(g.form.Button1->isVisible());
        g.Click(4);
        QCOMPARE(g.messages.texts.size(), messages.size() + 1);
        // A new game starts afresh.
        g.Choose(0);
        g.Start(1);
        QCOMPARE(g.computer.asked.last(), QString());
    }

    // Closing the window mid-turn drops the search and frees the engine; a
    // person's counter still falling lands unseen, and no search follows it.
    void closingMidTurn_data() {
        QTest::addColumn<bool>("thinking");
        QTest::newRow("while the computer thinks") << true;
        QTest::newRow("while the person's counter falls") << false;
    }
    void closingMidTurn() {
        QFETCH(bool, thinking);
        Game g(*menu);
        g.Choose(3);
        g.Start(thinking ? 1 : 0);
        if (!thinking) {
            g.Click(4);
        }
        g.form.Close();
        QVERIFY(g.form.isHidden());
        QCOMPARE(g.computer.released, 1);
        QVERIFY(!g.computer.answer);
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Hole(4, 6), thinking ? kHoleColour : colors::Blue);
        QCOMPARE(g.computer.asked.size(), thinking ? 1 : 0);
        QVERIFY(!g.computer.answer);
        // The next visit starts afresh and makes the engine again.
        g.Open(*menu);
        QCOMPARE(g.Hole(4, 6), kHoleColour);
        QVERIFY(g.form.Button1->isVisible());
        g.Choose(0);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Vaikea"));
        g.Start(1);
        QCOMPARE(g.computer.prepared, 2);
        QCOMPARE(g.computer.asked.last(), QString());
    }

    // In a two-player game the computer is never made.
    void aPersonAsRedAsksNoComputer() {
        Game g(*menu);
        g.Choose(5);
        g.Start(1);
        g.Play(QStringLiteral("12"), 1);
        QCOMPARE(g.computer.prepared, 0);
        QVERIFY(g.computer.asked.isEmpty());
    }

    // The digits drop into the columns as clicks on the strips do, every
    // message included, and only while no control holds the focus.
    void digitsDropCounters() {
        Game g(*menu);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        g.Type(u'3');  // into the focused name field
        QCOMPARE(g.form.Edit1->text(), QStringLiteral("Pelaaja13"));
        g.Start(0);
        g.messages.texts.clear();
        g.Type(u'7');
        QCOMPARE(g.form.Image2->pos(), QPoint(490, 0));
        g.Type(u'7');  // busy
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Hole(7, 6), colors::Blue);
        for (QChar c : QStringLiteral("089a")) {
            g.Type(c);
        }
        QVERIFY(!g.Falling());
        for (QChar c : QStringLiteral("77777")) {
            g.Type(c);
            g.clock.Advance(kLongestFall);
        }
        QCOMPARE(g.Hole(7, 1), colors::Red);
        g.Type(u'7');  // full
        for (QChar c : QStringLiteral("1213121")) {
            g.Type(c);
            g.clock.Advance(kLongestFall);
        }
        g.Type(u'5');  // the game is over
        QCOMPARE(g.messages.texts,
                 (QStringList{kBusy, kFull, QStringLiteral("Pelaaja13 voitti pelin!"), kGameOver}));
    }
};

QTEST_MAIN(ConnectFourTest)
#include "test_connectfour.moc"
