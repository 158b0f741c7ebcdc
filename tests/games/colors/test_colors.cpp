// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "common/random.h"
#include "common/settingsstore.h"
#include "games/colors/Unit3.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using testsupport::kToNyt;

namespace {
// Drives the game window through whole games on virtual time and checks the score, the lamps and
// buttons, the name entry and the records. Each test builds a Game over the shared menu, scripts
// the random draws where the lamp matters, calls Start so that time 0 is "NYT", then uses Play and
// At to reach a moment and look. The expected end times follow from one rule: the fifth miss ends
// the game, and a miss is a wrong or repeated press, or a lamp tick with no press since the tick
// before.
const QString kGameOver = QStringLiteral("Peli päättyi!");
const QString kOnTheList = QStringLiteral("Peli päättyi! Pääsit listalle!");

// The Värit window opened from a menu, on virtual time, over a store of its own.
struct Game : testsupport::GameWindow<TForm3> {
    explicit Game(Form& menu) : GameWindow(menu) {
        // Both closing messages begin with kGameOver, so one prefix test recognises the end with
        // or without a place on the list.
        endsGame = [](const QString& text) { return text.startsWith(kGameOver); };
    }

    // k counts from 1 to 5, which leaves 0 free to mean none in LitLamp and DownButton.
    Image* Button(int k) const {
        return std::array{form.Image1, form.Image2, form.Image3, form.Image4, form.Image5}[k - 1];
    }
    Image* Lamp(int k) const {
        return std::array{form.Image6, form.Image7, form.Image8, form.Image9, form.Image10}[k - 1];
    }
    // The lit lamp, 0 for none.
    int LitLamp() const {
        for (int k = 1; k <= 5; ++k) {
            if (!Lamp(k)->isHidden()) {
                return k;
            }
        }
        return 0;
    }
    // The button shown pressed, 0 for none.
    int DownButton() const {
        for (int k = 1; k <= 5; ++k) {
            // A button rests at y 200, and any other height counts as pressed. The lowest number
            // wins, so a result of 2 also shows that button 1 is up.
            if (Button(k)->y() != 200) {
                return k;
            }
        }
        return 0;
    }

    // "Aloita": times count from "NYT".
    void Start() {
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        CountFrom(kToNyt);
    }
    void Click(int k, Qt::MouseButton button = Qt::LeftButton, QPoint at = {16, 16}) {
        QTest::mousePress(Button(k), button, {}, at);
        QTest::mouseRelease(Button(k), button, {}, at);
    }

    // Presses at times after "NYT" (negative: in the countdown), in order:
    // "x@1200" types x, "#3@1200" clicks button 3, "!3@1200" clicks it with
    // the right button at its bottom-left corner.
    void Play(const QString& script) {
        // The callback gets the part before the @, so # and ! introduce clicks and cannot be typed
        // as keys.
        RunScript(script, [this](const QString& what) {
            if (what[0] == u'#') {
                Click(what[1].digitValue());
            } else if (what[0] == u'!') {
                Click(what[1].digitValue(), Qt::RightButton, {0, 31});
            } else {
                Type(what[0]);
            }
        });
    }

    // Timer3 puts the lit lamp out, so a window whose lamp still has time to run is not idle, even
    // with the game stopped.
    bool Idle() const {
        return !form.Button1->isHidden() && form.Edit1->isEnabled() && form.Edit5->isEnabled() &&
               form.StaticText1->isEnabled() && !form.Timer1->Enabled() &&
               !form.Timer2->Enabled() && !form.Timer3->Enabled();
    }

    // A game that ends at once by five wrong presses: the next one starts
    // with a button already pressed since the last lamp tick.
    void PlayGameEndedByAPress() {
        Start();
        // No lamp lights before 1000 ms, so all five presses are misses and the fifth, at 104,
        // ends the game.
        Play(QStringLiteral("x@100 x@101 x@102 x@103 x@104"));
        QCOMPARE(endedAt, 104);
    }
};
}  // namespace

// Qt Test calls the private slots in turn; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The menu lives for the whole run, while each test
// makes a new Game on it.
class ColorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    // Runs after each test and each data row, so that draws left in a script do not reach the next
    // one.
    void cleanup() { ScriptRandom({}); }

    void theLampsAreDiscsWithABlackRim() {
        Game g(*menu);
        const std::array colours = {colors::Red, colors::Blue, colors::Yellow, colors::Lime,
                                    colors::Fuchsia};
        for (int k = 1; k <= 5; ++k) {
            const QImage& picture = g.Button(k)->Picture();
            QCOMPARE(picture.size(), QSize(32, 32));
            // Centre, top edge and bottom-left corner stand for the fill, the rim and the
            // background around the disc.
            QCOMPARE(QColor(picture.pixel(16, 16)), colours[k - 1]);
            QCOMPARE(QColor(picture.pixel(16, 0)), colors::Black);
            QCOMPARE(QColor(picture.pixel(0, 31)), colors::White);
            QVERIFY(g.Button(k)->Transparent());
            QCOMPARE(g.Lamp(k)->Picture(), picture);
            QVERIFY(g.Lamp(k)->Transparent());
            QCOMPARE(g.Lamp(k)->x(), g.Button(k)->x());
            QVERIFY(g.Lamp(k)->isHidden());
        }
    }

    void tabWalksTheUsableControlsInOrder() {
        Game g(*menu);
        QCOMPARE(QApplication::focusWidget(), g.form.Edit1);
        // Button2 and Edit6 belong to the name entry and stay hidden until a score qualifies, so
        // Tab passes them by and wraps round to Edit1. Leaving a key field also checks the keys,
        // hence the empty message list at the end.
        const QList<QWidget*> order = {g.form.Edit2,   g.form.Edit3,   g.form.Edit4, g.form.Edit5,
                                       g.form.Button1, g.form.Button3, g.form.Edit1};
        for (QWidget* next : order) {
            g.Press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(g.messages.texts, QStringList());
    }

    // At Normaali a lamp lights every 1000 ms from "NYT" and goes out 500 ms later.
    void pressesScoreOrMiss_data() {
        QTest::addColumn<bool>("pressedBefore");  // the previous game ended by a press
        QTest::addColumn<int>("lamp");            // the first lamp to light, 0 for any
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("endsAt");
        QTest::addColumn<int>("litAtEnd");
        QTest::addColumn<int>("downAtEnd");
        // With no press, the ticks at 1000, 2000, 3000, 4000 and 5000 each miss.
        QTest::newRow("first game: a miss at the first tick")
            << false << 0 << "" << 0 << 5000 << 0 << 0;
        // The last press of the earlier game still counts as an answer at 1000, so the misses fall
        // at 2000 to 6000.
        QTest::newRow("after a game ended by a press: none at the first tick")
            << true << 0 << "" << 0 << 6000 << 0 << 0;
        // Missed at 1000 and answered at 1200, so 2000 is free; 3000, 4000, 5000 and 6000 make
        // five.
        QTest::newRow("hit by key") << false << 1 << "x@1200" << 1 << 6000 << 0 << 0;
        QTest::newRow("hit by click") << false << 3 << "#3@1200" << 1 << 6000 << 0 << 0;
        QTest::newRow("hit by right click on the corner")
            << false << 5 << "!5@1200" << 1 << 6000 << 0 << 0;
        // Misses at 1000, 1300, 3000, 4000 and 5000: the second press finds the lamp already
        // scored.
        QTest::newRow("double press: a point and a miss")
            << false << 1 << "x@1200 x@1300" << 1 << 5000 << 0 << 0;
        // Misses at 1000, 1200, 1300, 3000 and 4000: the wrong press uses up the lamp, so the
        // right button misses too.
        QTest::newRow("wrong then right: two misses")
            << false << 1 << "c@1200 #1@1300" << 0 << 4000 << 0 << 0;
        // The lamp went out at 1500, but no other has lit since, so a press at 1700 still scores.
        QTest::newRow("right after the lamp went out")
            << false << 1 << "x@1700" << 1 << 6000 << 0 << 0;
        // Misses at 500, 2000, 3000, 4000 and 5000.
        QTest::newRow("press before the first lamp: a miss, none at the tick")
            << false << 0 << "v@500" << 0 << 5000 << 0 << 0;
        QTest::newRow("presses in the countdown do nothing, nor count as answers")
            << false << 0 << "x@-2000 #1@-1000" << 0 << 5000 << 0 << 0;
        QTest::newRow("keys of no field and Shift are no misses")
            << false << 1 << "z@1100 X@1150 x@1200" << 1 << 6000 << 0 << 0;
        // Misses at 1000, 1100, 1150, 1200 and 1250. The end stops the timers with lamp 1 still
        // lit and button 2, the last pressed, still down.
        QTest::newRow("fifth miss by a press ends at once")
            << false << 1 << "c@1100 c@1150 #4@1200 c@1250" << 0 << 1250 << 1 << 2;
    }
    void pressesScoreOrMiss() {
        QFETCH(bool, pressedBefore);
        QFETCH(int, lamp);
        QFETCH(QString, script);
        QFETCH(int, score);
        QFETCH(int, endsAt);
        QFETCH(int, litAtEnd);
        QFETCH(int, downAtEnd);
        Game g(*menu);
        if (pressedBefore) {
            g.PlayGameEndedByAPress();
        }
        // Drops the message of the warm-up game, so the list checked below holds one result.
        g.messages.texts.clear();
        if (lamp > 0) {
            // Draws count from 0 and lamps from 1. Fixing the first lamp is enough, because no row
            // presses after the second tick.
            ScriptRandom({lamp - 1});
        }
        g.Start();
        g.Play(script);
        g.At(endsAt);
        QCOMPARE(g.endedAt, endsAt);
        QCOMPARE(g.form.Label1->text(), QString::number(score));
        // The table starts with zeros, so one point is enough for the list and none is not.
        QCOMPARE(g.messages.texts, QStringList{score > 0 ? kOnTheList : kGameOver});
        QVERIFY(g.Idle());
        QCOMPARE(g.LitLamp(), litAtEnd);
        QCOMPARE(g.DownButton(), downAtEnd);
    }

    void theLampIsLitForPartOfEveryPeriod_data() {
        QTest::addColumn<int>("clicks");  // on the level selector
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("lit");
        QTest::newRow("Normaali") << 0 << 1000 << 500;
        QTest::newRow("Vaikea") << 1 << 750 << 375;
        // The lit time is not always half the period: here it is 675 of 1250.
        QTest::newRow("Helppo") << 2 << 1250 << 675;
    }
    void theLampIsLitForPartOfEveryPeriod() {
        QFETCH(int, clicks);
        QFETCH(int, period);
        QFETCH(int, lit);
        Game g(*menu);
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
        }
        // Draws 1, 3 and 0 light lamps 2, 4 and 1. Nothing is pressed, but three missed ticks
        // leave the game running.
        ScriptRandom({1, 3, 0});
        g.Start();
        for (int i : {1, 2, 3}) {
            const int lamp = std::array{2, 4, 1}[i - 1];
            // Each change is checked 1 ms before and at its moment. At Vaikea the second lamp is
            // dark at 1499, lit at 1500 and 1874, and dark at 1875.
            g.At(i * period - 1);
            QCOMPARE(g.LitLamp(), 0);
            g.At(i * period);
            QCOMPARE(g.LitLamp(), lamp);
            g.At(i * period + lit - 1);
            QCOMPARE(g.LitLamp(), lamp);
            g.At(i * period + lit);
            QCOMPARE(g.LitLamp(), 0);
        }
        QCOMPARE(g.form.Label3->text(), QString());
    }

    void theKeysAndTheLevelCannotChangeDuringPlay() {
        Game g(*menu);
        const std::array edits = {g.form.Edit1, g.form.Edit2, g.form.Edit3, g.form.Edit4,
                                  g.form.Edit5};
        ScriptRandom({1, 1});
        g.Start();
        for (int at : {-2000, 500}) {  // in the countdown and in play
            g.At(at);
            for (KeyEdit* edit : edits) {
                QVERIFY(!edit->isEnabled());
            }
            QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
            QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Normaali"));
        }
        // Still the Normaali period, not that of the level the clicks would give.
        g.At(1999);
        QCOMPARE(g.LitLamp(), 0);
        // Two accepted clicks would have given Helppo, whose second lamp lights at 2500.
        g.At(2000);
        QCOMPARE(g.LitLamp(), 2);
        g.At(5000);
        QVERIFY(g.Idle());
        QCOMPARE(g.messages.texts.last(), kGameOver);
    }

    // Every pair counts, not only those with the field that was left.
    void leavingAKeyFieldChecksEveryPair() {
        Game g(*menu);
        g.form.Edit3->setFocus();
        testsupport::Settle();
        // Setting the text leaves the focus on Edit3, so Tab leaves a field that is not part of
        // the clashing pair.
        g.form.Edit5->setText(QStringLiteral("x"));  // the same as Edit1
        g.Press(Qt::Key_Tab);
        QCOMPARE(g.messages.texts,
                 QStringList{QStringLiteral("Nappia ei löydy tai se on jo käytössä!")});
        // A clash returns the focus to the field being left instead of letting Tab reach Edit4.
        QCOMPARE(QApplication::focusWidget(), g.form.Edit3);

        g.form.Edit5->setText(QStringLiteral("n"));
        g.Press(Qt::Key_Tab);
        QCOMPARE(g.messages.texts.size(), 1);
        QCOMPARE(QApplication::focusWidget(), g.form.Edit4);
    }

    void aNameEntryOutlivesTheWindowAndGoesIntoTheLevelPlayed() {
        Game g(*menu);
        QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Vaikea"));
        // Draw 3 lights lamp 4, whose key is b.
        ScriptRandom({3});
        g.Start();
        g.Play(QStringLiteral("b@800"));
        QCOMPARE(g.DownButton(), 4);
        g.At(750 + 375);
        QCOMPARE(g.DownButton(), 0);  // the lamp went out and took the button up
        // Ticks come every 750 ms: misses at 750, 2250, 3000, 3750 and 4500, with 1500 covered by
        // the press at 800.
        g.At(4500);
        QCOMPARE(g.messages.texts, QStringList{kOnTheList});
        QVERIFY(g.form.Edit6->isVisible() && g.form.Button2->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.form.Edit6);
        g.Type('A');
        g.Type('i');

        // Reopened from the menu, the window is at Normaali again.
        g.form.Close();
        g.Open(*menu);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Normaali"));
        // The records shown follow the level now selected, while the open entry keeps the level it
        // was earned at, as OK shows next.
        QTest::mouseClick(g.form.Button3, Qt::LeftButton);
        QCOMPARE(g.messages.texts.last(),
                 QStringLiteral("Ennätykset, normaali:      (ei kukaan):0!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        QTest::mouseClick(g.form.Button2, Qt::LeftButton);
        QCOMPARE(g.messages.texts.last(),
                 QStringLiteral("Ennätykset, vaikea:      Ai:1!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        QVERIFY(g.form.Edit6->isHidden());
        SettingsStore store;
        QCOMPARE(store.ReadText(QStringLiteral("VäritV"), QStringLiteral("Nimi1"), QString()),
                 QStringLiteral("Ai"));

        // The next entry offers the name again; "Aloita" drops it unwritten.
        ScriptRandom({0});
        g.Start();
        g.Play(QStringLiteral("x@1200"));
        g.At(6000);
        QCOMPARE(g.messages.texts.last(), kOnTheList);
        QCOMPARE(g.form.Edit6->text(), QStringLiteral("Ai"));
        QCOMPARE(QApplication::focusWidget(), g.form.Edit6);
        g.Start();
        QVERIFY(g.form.Edit6->isHidden() && g.form.Button2->isHidden());
        // Without a point this game opens no entry of its own, so the empty name read below shows
        // that the dropped one was not written.
        g.At(5000);
        QCOMPARE(g.messages.texts.last(), kGameOver);
        QVERIFY(g.form.Edit6->isHidden());
        QCOMPARE(store.ReadText(QStringLiteral("VäritN"), QStringLiteral("Nimi1"), QString()),
                 QString());
    }

    void closingStopsTheGameButTheLitLampGoesOutInItsTime() {
        Game g(*menu);
        // Leaving the default level makes the reset on reopening visible.
        QTest::mouseClick(g.form.StaticText1, Qt::LeftButton);
        g.Start();
        g.At(-1500);
        QCOMPARE(g.form.Label3->text(), QStringLiteral("YY..."));
        g.Click(1);
        QCOMPARE(g.DownButton(), 0);  // no press before "NYT"
        g.form.Close();
        QVERIFY(menu->isVisible());
        QCOMPARE(g.form.Label3->text(), QString());
        QVERIFY(g.Idle());

        g.Open(*menu);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Normaali"));
        ScriptRandom({2});
        g.Start();
        // v hits lamp 3 for the point; c is a wrong press that leaves button 2 down.
        g.Play(QStringLiteral("v@1100 c@1200"));
        g.At(1300);
        QCOMPARE(g.LitLamp(), 3);
        QCOMPARE(g.DownButton(), 2);
        g.form.Close();
        QVERIFY(!g.form.Timer1->Enabled() && !g.form.Timer2->Enabled());
        QVERIFY(g.form.Timer3->Enabled());
        // The lamp lit at 1000 is due out at 1500. Closed at 1300, it has 200 ms left, hence 199
        // and then 1.
        g.clock.Advance(199);
        QCOMPARE(g.LitLamp(), 3);
        g.clock.Advance(1);
        QCOMPARE(g.LitLamp(), 0);
        QCOMPARE(g.DownButton(), 0);
        QVERIFY(g.Idle());
        QCOMPARE(g.form.Label1->text(), QStringLiteral("1"));  // kept until the next start

        g.Open(*menu);
        g.Start();
        QCOMPARE(g.form.Label1->text(), QStringLiteral("0"));
        QCOMPARE(g.messages.texts, QStringList());
    }

    void theRecordsButtonWorksDuringPlay() {
        Game g(*menu);
        ScriptRandom({0});
        g.Start();
        g.At(1100);
        QTest::mouseClick(g.form.Button3, Qt::LeftButton);
        g.Type('x');  // the keys still belong to the game
        QCOMPARE(g.form.Label1->text(), QStringLiteral("1"));

        // The game goes on under the records and ends there.
        bool waited = false;
        // Called while a message is open. The second records message moves the clock to 11100,
        // past the end at 6000, so the end message opens inside that call; waited is set first so
        // that the clock is moved just once.
        g.whileOpen = [&](const QString& text) {
            if (!text.startsWith(kGameOver) && !waited) {
                waited = true;
                g.clock.Advance(10000);
            }
        };
        QTest::mouseClick(g.form.Button3, Qt::LeftButton);
        QCOMPARE(g.endedAt, 6000);
        // Two records messages and the end message, in the order they opened.
        QCOMPARE(g.messages.texts.size(), 3);
        QCOMPARE(g.messages.texts.last(), kOnTheList);
        QVERIFY(g.Idle());
        QVERIFY(g.form.Edit6->isVisible());
    }

    void anUnreadableStoreLeavesTheWindowIdleWithoutAnEntry() {
        Game g(*menu);
        // A directory at the path of the store's file makes reading it fail.
        QVERIFY(QDir().mkpath(SettingsStore::Location()));
        ScriptRandom({0});
        g.Start();
        g.Play(QStringLiteral("x@1200"));
        // The game ends at 6000 with a point, enough for an empty list, but the read error is the
        // one message shown.
        g.At(8000);
        QCOMPARE(g.messages.texts,
                 QStringList{QStringLiteral("Asetuksia ei voitu lukea tiedostosta \"%1\".")
                                 .arg(QDir::toNativeSeparators(SettingsStore::Location()))});
        QCOMPARE(g.messages.errors().size(), 1);
        QVERIFY(g.Idle());
        QVERIFY(g.form.Edit6->isHidden() && g.form.Button2->isHidden());
    }
};

// Supplies a main with a QApplication, which widgets need. The .moc include must follow because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ColorsTest)
#include "test_colors.moc"
