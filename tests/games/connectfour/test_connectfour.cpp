// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <map>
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
    connectfour::Computer::Answer answer;          // of the search under way
    QStringList analysed;                          // the moves of each Analyse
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

    // The engine's values for the position it was asked about last: -99
    // for a full column.
    void AnswerValues(const std::array<int, 7>& values) {
        QVERIFY(computer.values);
        connectfour::Analysis analysis{};
        for (int c = 0; c < 7; ++c) {
            if (values[c] != -99) {
                analysis[c] = values[c];
            }
        }
        std::exchange(computer.values, nullptr)(analysis);
    }
    // Answers every analysis the window asks for from a table of positions.
    void AnswerAll(const std::map<QString, std::array<int, 7>>& table) {
        while (computer.values) {
            const QString asked = computer.analysed.last();
            QVERIFY2(table.count(asked), qPrintable(asked));
            AnswerValues(table.at(asked));
        }
    }
    void Kumoa() { QTest::mouseClick(form.Button6, Qt::LeftButton); }
    void Redo() { QTest::mouseClick(form.Button7, Qt::LeftButton); }
    // The columns played so far, as the board shows them, bottom up.
    QString Column(int c) const {
        QString column;
        for (int r = 6; r >= 1; --r) {
            const QColor hole = Hole(c, r);
            column += hole == colors::Blue ? u'B' : hole == colors::Red ? u'R' : u'.';
        }
        return column;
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

    // The band: from "Aloita" until "Uusi Peli", below the board, in room the
    // window takes only while a game runs.
    void theBandComesWithAGame() {
        Game g(*menu);
        const QList<QWidget*> band = {g.form.Button5, g.form.Button6, g.form.Button7,
                                      g.form.CheckBox1, g.form.Label2};
        auto bandShown = [&](bool shown) {
            for (QWidget* control : band) {
                QCOMPARE(control->isVisible(), shown);
            }
        };
        QCOMPARE(g.form.size(), QSize(688, 505));
        bandShown(false);
        g.NewGame(1);
        bandShown(true);
        QVERIFY(g.form.height() > 505);
        for (QWidget* control : band) {
            QVERIFY(control->y() >= 505 && control->geometry().bottom() < g.form.height());
            QVERIFY(!control->accessibleName().isEmpty() || control == g.form.Label2);
            QVERIFY(!control->accessibleDescription().isEmpty());
        }
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja2"));
        QCOMPARE(g.form.Label2->accessibleName(), QString());  // a label reads its text
        QVERIFY(!g.form.Button6->isEnabled() && !g.form.Button7->isEnabled());
        QVERIFY(!g.form.CheckBox1->isChecked());
        g.Play(QStringLiteral("1"), 1);
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja1"));
        g.Play(QStringLiteral("212121"), 0);
        QVERIFY(g.form.Label2->isHidden());  // the game is over, the band stays
        QVERIFY(g.form.Button5->isVisible() && !g.form.Button5->isEnabled());
        QVERIFY(g.form.Button6->isEnabled());
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QCOMPARE(g.form.size(), QSize(688, 505));
        QVERIFY(g.form.Button5->isHidden() && g.form.Label4->isHidden());
    }

    // Two people: each "Kumoa" takes back one counter, onto its stack, back
    // to the first; "Tee uudelleen" drops them again until a new counter.
    void twoPlayersTakeBackOneCounter() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("443"), 0);
        g.Kumoa();
        QCOMPARE(g.Column(3), QStringLiteral("......"));
        QCOMPARE(Game::Slabs(g.form.Image12, colors::Blue), 20);
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja1"));
        g.Kumoa();
        g.Kumoa();
        QCOMPARE(g.Column(4), QStringLiteral("......"));
        QCOMPARE(Game::Slabs(g.form.Image13, colors::Red), 21);
        QVERIFY(!g.form.Button6->isEnabled());  // the first move
        g.Redo();
        g.Redo();
        QCOMPARE(g.Column(4), QStringLiteral("BR...."));
        QVERIFY(g.form.Button7->isEnabled());
        g.Play(QStringLiteral("5"), 0);  // a new counter: nothing to drop again
        QVERIFY(!g.form.Button7->isEnabled());
        g.Redo();
        QCOMPARE(g.Column(3), QStringLiteral("......"));
        QCOMPARE(g.Column(5), QStringLiteral("B....."));
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja2"));
        QCOMPARE(g.computer.prepared, 0);
    }

    // A won game taken back is open again, and won again by "Tee uudelleen".
    void takingBackAWin() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("1212121"), 0);
        QVERIFY(g.form.Button1->isVisible());
        g.messages.texts.clear();
        g.Kumoa();
        QVERIFY(g.form.Button1->isHidden());
        QCOMPARE(g.Column(1), QStringLiteral("BBB..."));
        g.Play(QStringLiteral("7"), 0);  // blue plays elsewhere: the game goes on
        QCOMPARE(g.Hole(7, 6), colors::Blue);
        g.Kumoa();
        g.Redo();
        QCOMPARE(g.Hole(7, 6), colors::Blue);
        QVERIFY(g.messages.texts.isEmpty());
        g.Kumoa();
        g.Play(QStringLiteral("1"), 0);
        QCOMPARE(g.messages.texts, QStringList{QStringLiteral("Pelaaja1 voitti pelin!")});
        g.Kumoa();
        g.Redo();
        QCOMPARE(g.messages.texts, QStringList(2, QStringLiteral("Pelaaja1 voitti pelin!")));
        g.Click(5);
        QCOMPARE(g.messages.texts.last(), kGameOver);
    }

    // Against the computer "Kumoa" leaves the person to move: the computer's
    // last counter and the person's before it, or only the person's while the
    // computer thinks, whose search is dropped. Its first counter stays.
    void takingBackFromTheComputer() {
        Game g(*menu);
        g.Choose(1);
        g.Start(1);  // the computer starts
        g.Answer(4);
        g.clock.Advance(kLongestFall);
        QVERIFY(!g.form.Button6->isEnabled());
        g.Click(3);
        g.clock.Advance(kLongestFall);
        QVERIFY(g.computer.answer);
        g.Kumoa();  // while it thinks
        QVERIFY(!g.computer.answer);
        QCOMPARE(g.Column(3), QStringLiteral("......"));
        QCOMPARE(g.Column(4), QStringLiteral("R....."));
        QVERIFY(!g.form.Button6->isEnabled());
        g.Redo();  // the person's counter again, and the computer asked again
        QCOMPARE(g.computer.asked.last(), QStringLiteral("43"));
        g.Answer(5);
        g.clock.Advance(kLongestFall);
        g.Click(6);
        g.clock.Advance(kLongestFall);
        g.Answer(6);
        g.clock.Advance(kLongestFall);
        g.Kumoa();  // the person to move: two counters back
        QCOMPARE(g.Column(6), QStringLiteral("......"));
        QCOMPARE(g.Column(5), QStringLiteral("R....."));
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja1"));
        const int asked = g.computer.asked.size();
        g.Redo();
        QCOMPARE(g.Column(6), QStringLiteral("BR...."));
        QCOMPARE(g.computer.asked.size(), asked);  // the person to move again
        g.Kumoa();
        g.Kumoa();
        QCOMPARE(g.Column(5), QStringLiteral("......"));
        QCOMPARE(g.Column(4), QStringLiteral("R....."));
        // During a fall "Kumoa" waits for the landing, and no search follows.
        const int before = g.computer.asked.size();
        g.Click(2);
        g.clock.Advance(200);
        g.Kumoa();
        QVERIFY(!g.form.Image2->isHidden());
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Column(2), QStringLiteral("......"));
        QCOMPARE(g.computer.asked.size(), before);
        QVERIFY(!g.computer.answer);
        QVERIFY(g.form.Button7->isEnabled());
        g.Play(QStringLiteral("7"), 0);  // a new counter
        QVERIFY(!g.form.Button7->isEnabled());
        QCOMPARE(g.computer.asked.last(), QStringLiteral("47"));
    }

    // The end against the computer: taken back to the person's move, and
    // the record counts the game once.
    void takingBackTheComputersWin() {
        Game g(*menu);
        g.Choose(2);
        g.Start(1);
        g.PlayComputer(QStringLiteral("5152535"), true);
        QCOMPARE(g.messages.texts.last(), QStringLiteral("Tietokone voitti pelin!"));
        g.Kumoa();
        QCOMPARE(g.Column(5), QStringLiteral("RRR..."));
        QCOMPARE(g.Column(3), QStringLiteral("......"));
        QVERIFY(!g.computer.answer);
        g.Play(QStringLiteral("5"), 0);
        g.Answer(1);
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.form.Label2->text(), QStringLiteral("Vuorossa: Pelaaja1"));
        QCOMPARE(
            SettingsStore().ReadText(kOpponentSection, QStringLiteral("tulokset Normaali"), ""),
            QStringLiteral("0 0 1"));
    }

    // The record after "Uusi Peli", beside the choice: each level its own,
    // a game counted when it ends and never again, and kept.
    void theRecordAgainstEachLevel() {
        Game g(*menu);
        g.Choose(1);
        QCOMPARE(g.form.Label5->accessibleName(),
                 QStringLiteral("Tulokset: 0 voittoa, 0 tasapeliä, 0 häviötä"));
        QVERIFY(g.form.Label5->isVisible());
        g.Start(0);
        QVERIFY(g.form.Label5->isHidden());
        g.PlayComputer(QStringLiteral("1525354"), false);  // the person's four
        g.Kumoa();
        g.Play(QStringLiteral("4"), 0);  // the same win again
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QCOMPARE(g.form.Label5->accessibleName(),
                 QStringLiteral("Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä"));
        QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);  // Normaali
        QCOMPARE(g.form.Label5->accessibleName(),
                 QStringLiteral("Tulokset: 0 voittoa, 0 tasapeliä, 0 häviötä"));
        g.Start(0);
        g.PlayComputer(kDrawGame, false);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QCOMPARE(g.form.Label5->accessibleName(),
                 QStringLiteral("Tulokset: 0 voittoa, 1 tasapeli, 0 häviötä"));
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);  // … a person
        }
        QVERIFY(g.form.Label5->isHidden());
        QCOMPARE(SettingsStore().ReadText(kOpponentSection, QStringLiteral("tulokset Helppo"), ""),
                 QStringLiteral("1 0 0"));
        QCOMPARE(
            SettingsStore().ReadText(kOpponentSection, QStringLiteral("tulokset Normaali"), ""),
            QStringLiteral("0 1 0"));
        QVERIFY(g.messages.errors().isEmpty());
    }

    // A store that refuses the result: one message, the game goes on, and
    // the result is stored with the next one.
    void aRefusedRecordLosesNothing() {
        Game g(*menu);
        g.Choose(1);
        g.Start(0);
        SettingsStore::SetLocation(g.store.Folder());  // a folder, not a file
        g.PlayComputer(QStringLiteral("1525354"), false);
        QCOMPARE(g.messages.errors().size(), 1);
        QCOMPARE(g.messages.texts.last(), g.messages.errors().last());
        QVERIFY(g.form.Button1->isVisible());
        SettingsStore::SetLocation(g.store.Path());
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QCOMPARE(g.form.Label5->accessibleName(),
                 QStringLiteral("Tulokset: 1 voitto, 0 tasapeliä, 0 häviötä"));
        g.Start(1);
        g.PlayComputer(QStringLiteral("5152535"), true);
        QCOMPARE(SettingsStore().ReadText(kOpponentSection, QStringLiteral("tulokset Helppo"), ""),
                 QStringLiteral("1 0 1"));
        QCOMPARE(g.messages.errors().size(), 1);
    }

    // The values and the hint come from the engine's answer, here the
    // test's, without holding up the window meanwhile; the hint is
    // Mestari's choice, ties nearest the centre, and goes with the next counter.
    void theValuesAndTheHint() {
        Game g(*menu);
        g.NewGame(0);
        QVERIFY(g.computer.analysed.isEmpty());  // nothing asked of a two-player game yet
        QTest::mouseClick(g.form.CheckBox1, Qt::LeftButton);
        QCOMPARE(g.computer.analysed, QStringList{""});
        QCOMPARE(g.form.Image5->accessibleDescription(),
                 QStringLiteral("Pudota nappula tähän sarakkeeseen"));
        g.Click(3);  // the window answers while the values are found
        QVERIFY(g.Falling());
        g.AnswerValues({-2, -1, 0, 1, 0, -1, -2});  // found during the fall: not shown
        QCOMPARE(g.form.Image5->accessibleDescription(),
                 QStringLiteral("Pudota nappula tähän sarakkeeseen"));
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.computer.analysed.last(), QStringLiteral("3"));
        // Red to move after one blue counter: a draw, wins and losses.
        g.AnswerValues({-2, 17, 0, 19, 17, -99, -19});
        const QStringList descriptions = {
            "Sarake 1: häviö, 19 siirtoa", "Sarake 2: voitto, 5 siirtoa",
            "Sarake 3: tasapeli",          "Sarake 4: voitto, 3 siirtoa",
            "Sarake 5: voitto, 5 siirtoa", "Pudota nappula tähän sarakkeeseen",
            "Sarake 7: häviö, 2 siirtoa"};
        const std::array strips = {g.form.Image5, g.form.Image6,  g.form.Image7, g.form.Image8,
                                   g.form.Image9, g.form.Image10, g.form.Image11};
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(strips[c]->accessibleDescription(), descriptions[c]);
        }
        QCOMPARE(g.Shown({70 + 60 * 4 + 30, 19}), colors::Yellow);  // a win
        QCOMPARE(g.Shown({70 + 60 * 1 + 30, 19}), colors::Black);   // a loss
        QCOMPARE(g.Shown({70 + 60 * 6 + 30, 19}), colors::Green);   // nothing
        QTest::mouseClick(g.form.Button5, Qt::LeftButton);
        QCOMPARE(g.form.Label3->text(), QStringLiteral("Vihje: sarake 4"));
        QVERIFY(!g.form.Button5->isEnabled());
        QCOMPARE(g.Shown({303 + 30, 45}), colors::White);  // the arrow on column 4's strip
        // Off: the marks go, the hint stays.
        g.Type(u'a');
        QVERIFY(!g.form.CheckBox1->isChecked());
        QCOMPARE(g.Shown({70 + 60 * 2 + 30, 19}), colors::Green);
        QCOMPARE(g.form.Image6->accessibleDescription(),
                 QStringLiteral("Pudota nappula tähän sarakkeeseen"));
        QCOMPARE(g.form.Label3->text(), QStringLiteral("Vihje: sarake 4"));
        g.Click(7);  // the next counter takes the hint away
        QVERIFY(g.form.Label3->isHidden());
        QCOMPARE(g.Shown({303 + 30, 45}), colors::Green);
        g.clock.Advance(kLongestFall);
        // Asked before its values are known: it comes with them. Equal wins
        // go to the column nearest the centre.
        g.Type(u'v');
        QVERIFY(g.form.Label3->isHidden());
        QCOMPARE(g.computer.analysed.last(), QStringLiteral("37"));
        g.AnswerValues({5, 0, 6, -3, 6, 5, 6});
        QCOMPARE(g.form.Label3->text(), QStringLiteral("Vihje: sarake 3"));
        g.Kumoa();  // taken back: the hint goes too
        QVERIFY(g.form.Label3->isHidden());
    }

    // Where the finished game turned, from each position's values: the
    // loser's first move that threw away a better outcome, in a draw the
    // first thrown-away win. Asked only once the two-player game has ended.
    void theTurningPoint_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("values");  // each move: the best, then the one played
        QTest::addColumn<QString>("turn");
        QTest::newRow("blue's vertical four, red threw a draw away")
            << "1212121"
            << "00 00 00 0- ++ -- ++"
            << "Käänne: siirto 4, sarake 2";
        QTest::newRow("blue won as it always would") << "1212121"
                                                     << "++ -- ++ -- ++ -- ++"
                                                     << "Ei käännettä";
        QTest::newRow("red's win after blue gave it away") << "72121232"
                                                           << "+- ++ -- ++ -- ++ -- ++"
                                                           << "Käänne: siirto 1, sarake 7";
    }
    void theTurningPoint() {
        QFETCH(QString, game);
        QFETCH(QString, values);
        QFETCH(QString, turn);
        Game g(*menu);
        g.NewGame(0);
        // Each position: the played column worth what the move led to, and
        // another open one worth the best.
        std::map<QString, std::array<int, 7>> table;
        const QStringList moves = values.split(u' ');
        auto worth = [](QChar c) { return c == u'+' ? 10 : c == u'-' ? -10 : 0; };
        for (int i = 0; i < game.size(); ++i) {
            std::array<int, 7> position = {-15, -15, -15, -15, -15, -15, -15};
            const int played = game[i].digitValue() - 1;
            position[played] = worth(moves[i][1]);
            position[played == 5 ? 4 : 5] = worth(moves[i][0]);
            table[game.left(i)] = position;
        }
        g.Play(game, 0);
        QVERIFY(g.form.Label4->isHidden());  // still being found
        g.AnswerAll(table);
        QCOMPARE(g.computer.analysed.size(), game.size());
        QCOMPARE(g.form.Label4->text(), turn);
        QVERIFY(g.form.Label4->isVisible());
        QVERIFY(g.form.Label2->isHidden());
    }

    // The four that won are marked on the board until the next game.
    void theWinningFourIsMarked() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("1122334"), 0);
        const QPoint ring(0, 13);  // the ring inside each counter of the row
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(g.Shown(HoleCentre(c, 6) + ring), colors::White);
        }
        QCOMPARE(g.Shown(HoleCentre(1, 5) + ring), colors::Red);
        QCOMPARE(g.Shown(HoleCentre(4, 6)), colors::Blue);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        g.Start(0);
        QCOMPARE(g.Shown(HoleCentre(1, 6) + ring), kHoleColour);
    }

    // An answer the window cannot play never locks the board: the computer
    // drops into the open column nearest the centre, and the game goes on.
    void anUnplayableAnswerStillPlays_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<int>("played");
        QTest::newRow("an empty choice") << "" << QList<int>{0, 0, 0, 0, 0, 0, 0} << 4;
        QTest::newRow("only a full column") << "444444" << QList<int>{0, 0, 0, 1, 0, 0, 0} << 3;
        QTest::newRow("a full column and an open one")
            << "444444" << QList<int>{0, 0, 0, 5, 0, 0, 1} << 7;
    }
    void anUnplayableAnswerStillPlays() {
        QFETCH(QString, before);
        QFETCH(QList<int>, weights);
        QFETCH(int, played);
        Game g(*menu);
        g.Choose(4);
        g.Start(0);
        g.PlayComputer(before, false);
        g.Click(1);
        g.clock.Advance(kLongestFall);
        g.messages.texts.clear();
        std::array<int, 7> choice{};
        std::copy(weights.begin(), weights.end(), choice.begin());
        ScriptRandom({0});
        g.Answer(choice);
        QVERIFY(g.Falling());
        g.clock.Advance(kLongestFall);
        QVERIFY(g.messages.texts.isEmpty());
        QCOMPARE(g.Hole(played, 6), colors::Red);
        g.Click(2);  // the person's turn again
        QVERIFY(g.Falling());
    }

    // What goes wrong on the worker reaches the player as one message, and
    // the game goes on: the book refused names its file, once; a failed move
    // still comes as an open column; failed values are asked no more.
    void theComputersFaults() {
        Game g(*menu);
        g.Choose(4);
        g.Start(1);
        using connectfour::Fault;
        g.messages.texts.clear();
        g.messages.kinds.clear();
        g.computer.report(
            Fault{Fault::Kind::BookRefused, QStringLiteral("/tmp/kirja.book"), false});
        QCOMPARE(g.messages.errors(),
                 QStringList{QStringLiteral("Neljän suoran avauskirjaa /tmp/kirja.book ei voi "
                                            "lukea, tai se on vioittunut. Tietokone pelaa ilman "
                                            "sitä.")});
        g.computer.report(Fault{Fault::Kind::OutOfMemory, QString(), false});
        QCOMPARE(g.messages.errors().last(),
                 QStringLiteral("Tietokone ei voinut miettiä siirtoaan, koska muisti loppui. Se "
                                "pudottaa nappulansa keskimmäiseen vapaaseen sarakkeeseen."));
        g.Answer({0, 0, 0, 0, 0, 0, 0});
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Hole(4, 6), colors::Red);
        g.Click(4);
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.computer.analysed.last(), QStringLiteral("44"));
        g.computer.report(Fault{Fault::Kind::Failed, QString(), true});
        QCOMPARE(g.messages.errors().size(), 3);
        QVERIFY(!g.form.Button5->isEnabled());
        g.Answer(1);
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.computer.analysed.size(), 3);  // none after the failure
        g.Click(2);
        QVERIFY(g.Falling());
    }

    // Digits play whichever of the band's buttons holds the focus; a button
    // keeps Space for itself; the check box is remembered in the store.
    void theBandsKeys() {
        Game g(*menu);
        g.NewGame(0);
        g.Play(QStringLiteral("12"), 0);
        QTest::mouseClick(g.form.Button6, Qt::LeftButton);
        g.form.Button6->setFocus();  // a click leaves the focus there, as on a desktop
        QCOMPARE(g.Column(2), QStringLiteral("......"));
        g.Type(u'5');
        QVERIFY(g.Falling());
        g.clock.Advance(kLongestFall);
        QCOMPARE(g.Column(5), QStringLiteral("R....."));
        g.Type(u' ');  // the focused "Kumoa"
        QCOMPARE(g.Column(5), QStringLiteral("......"));
        g.Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(g.Column(5), QStringLiteral("R....."));
        g.Press(Qt::Key_Z, Qt::ControlModifier);
        g.Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g.Column(5), QStringLiteral("R....."));
        // A held Ctrl+Z repeats: it still takes one step back.
        g.Press(Qt::Key_Z, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i) {
            QTest::simulateEvent(g.form.windowHandle(), true, Qt::Key_Z, Qt::ControlModifier,
                                 QString(), true);
        }
        testsupport::Settle();
        QCOMPARE(g.Column(5), QStringLiteral("......"));
        QCOMPARE(g.Column(1), QStringLiteral("B....."));
        g.Press(Qt::Key_Y, Qt::ControlModifier);
        g.form.CheckBox1->setFocus();
        g.Type(u'3');
        QVERIFY(g.Falling());
        g.Type(u'a');
        QVERIFY(g.form.CheckBox1->isChecked());
        QCOMPARE(SettingsStore().ReadText(kOpponentSection, QStringLiteral("näytä arvot"), ""),
                 QStringLiteral("1"));
        g.form.Close();
    }

    // "Näytä arvot" as the store keeps it, read at the first game of a run;
    // a write the store refuses is one message, and the box stays as set.
    void theValuesBoxIsRemembered() {
        Game g(*menu, [] {
            SettingsStore().WriteText(kOpponentSection, QStringLiteral("näytä arvot"), "1");
        });
        QVERIFY(!g.form.CheckBox1->isChecked());
        g.NewGame(0);
        QVERIFY(g.form.CheckBox1->isChecked());
        QCOMPARE(g.computer.analysed, QStringList{""});
        SettingsStore::SetLocation(g.store.Folder());  // a folder, not a file
        g.Type(u'a');
        QCOMPARE(g.messages.errors().size(), 1);
        QVERIFY(!g.form.CheckBox1->isChecked());
        SettingsStore::SetLocation(g.store.Path());
        SettingsStore().WriteText(kOpponentSection, QStringLiteral("näytä arvot"), "1");
        g.form.Close();
        g.Open(*menu);
        g.NewGame(0);  // read once a run: the box keeps what the player set
        QVERIFY(g.form.CheckBox1->isVisible());
        QVERIFY(!g.form.CheckBox1->isChecked());
    }
};

QTEST_MAIN(ConnectFourTest)
#include "test_connectfour.moc"
