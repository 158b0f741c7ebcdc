// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "common/random.h"
#include "common/settingsstore.h"
#include "games/dodge/Unit5.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using testsupport::kToNyt;

namespace {
constexpr int kMiddle = 168;
const QString kHit = QStringLiteral("Osuma!");
const QString kHitOnTheList = QStringLiteral("Osuma! Pääsit listalle!");

// The Väistely window opened from a menu, on virtual time, over a store of its
// own. Its launcher draws the row the test names in launchRow.
struct Game : testsupport::GameWindow<TForm5> {
    int launchRow = 5;

    explicit Game(Form& menu) : GameWindow(menu) {
        endsGame = [](const QString& text) { return text.startsWith(kHit); };
        form.Timer1->OnTimer = [this] {
            ScriptRandom({launchRow - 1});
            form.Timer1Timer();
        };
    }
    ~Game() { ScriptRandom({}); }

    Image* Triangle(int row) const {
        return std::array{form.Image2, form.Image3, form.Image4, form.Image5, form.Image6,
                          form.Image7, form.Image8, form.Image9, form.Image10}[row - 1];
    }
    int CircleTop() const { return form.Image1->y(); }

    // "Aloita": times count from "NYT".
    void Start() {
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        CountFrom(kToNyt);
    }
    void ChooseLevel(int clicks) {
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseClick(form.StaticText1, Qt::LeftButton);
        }
    }

    bool Idle() const {
        return !form.Button1->isHidden() && !form.Button3->isHidden() && form.Edit1->isEnabled() &&
               form.Edit2->isEnabled() && form.StaticText1->isEnabled() &&
               !form.Timer1->Enabled() && !form.Timer6->Enabled() && !form.Timer12->Enabled();
    }
};
}  // namespace

class DodgeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }

    void theCircleAndTheTrianglesAreDrawnShapes() {
        Game g(*menu);
        const QImage& circle = g.form.Image1->Picture();
        QCOMPARE(QColor(circle.pixel(16, 16)), colors::Black);
        QCOMPARE(QColor(circle.pixel(16, 0)), colors::Maroon);
        QCOMPARE(QColor(circle.pixel(0, 31)), colors::White);  // left out when shown
        QVERIFY(g.form.Image1->Transparent());

        const QImage& triangle = g.form.Image2->Picture();
        QCOMPARE(triangle.size(), QSize(32, 32));
        QCOMPARE(QColor(triangle.pixel(3, 15)), colors::White);  // the tip
        QCOMPARE(QColor(triangle.pixel(8, 15)), colors::Black);  // the line behind it
        QCOMPARE(QColor(triangle.pixel(20, 15)), colors::Red);
        QCOMPARE(QColor(triangle.pixel(31, 15)), colors::Black);  // the base
        const QColor clear(triangle.pixel(0, 31));
        QVERIFY(clear != colors::White && clear != colors::Red && clear != colors::Black);
        QCOMPARE(QColor(triangle.pixel(0, 0)), clear);
        for (int row = 1; row <= 9; ++row) {
            QCOMPARE(g.Triangle(row)->Picture(), triangle);
            QVERIFY(g.Triangle(row)->Transparent());
            QCOMPARE(g.Triangle(row)->pos(), QPoint(324, 8 + 40 * (row - 1)));
        }
    }

    // One triangle in the middle row at Normaali: launched 50 ms after "NYT",
    // it stands at 18, 0 and −18 at 900, 950 and 1000 ms and is parked at 1050.
    void theHitComesOnlyAtMinus18_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("endsAt");  // -1: no hit
        QTest::newRow("in the row at the step to -18") << "" << 1000;
        QTest::newRow("arriving just before the step to -18") << "w@500 s@999" << 1000;
        QTest::newRow("over it at 18 and 0, gone before -18") << "w@960" << -1;
        QTest::newRow("into the row at -18, staying") << "w@500 s@1020" << 1050;
        QTest::newRow("into the row at -18 and out again") << "w@500 s@1020 w@1040" << -1;
    }
    void theHitComesOnlyAtMinus18() {
        QFETCH(QString, keys);
        QFETCH(int, endsAt);
        Game g(*menu);
        g.Start();
        g.Play(keys);
        g.At(1060);
        QCOMPARE(g.endedAt, endsAt);
        if (endsAt < 0) {
            QCOMPARE(g.Triangle(5)->x(), 324);
            QVERIFY(g.form.Timer1->Enabled());
            QCOMPARE(g.messages.texts, QStringList());
        } else {
            QCOMPARE(g.Triangle(5)->x(), -18);                       // stopped where it hit
            QCOMPARE(g.messages.texts, QStringList{kHitOnTheList});  // one second survived
            QVERIFY(g.Idle());
        }
    }

    // The keys reach the window from "Aloita" on, which hides the focused button.
    void theCircleMovesBetweenTheTopAndTheBottomRow() {
        Game g(*menu);
        g.Start();
        QCOMPARE(g.CircleTop(), kMiddle);
        auto presses = [&](QChar key, int n) {
            for (int i = 0; i < n; ++i) {
                g.Type(key);
            }
        };
        presses('w', 4);
        QCOMPARE(g.CircleTop(), 8);
        g.Type('w');
        QCOMPARE(g.CircleTop(), 8);
        presses('s', 8);
        QCOMPARE(g.CircleTop(), 328);
        g.Type('s');
        QCOMPARE(g.CircleTop(), 328);
        g.Type('W');
        g.Type('x');
        QCOMPARE(g.CircleTop(), 328);
        QCOMPARE(g.form.Label1->text(), QString());  // still counting down
        QCOMPARE(g.messages.texts, QStringList());
    }

    void theScoreIsTheWholeSecondsSurvived() {
        Game g(*menu);
        g.launchRow = 1;  // clear of the circle
        g.Start();
        g.At(3900);
        g.launchRow = 5;  // taking off at 3950, at -18 at 4900
        g.At(4899);
        QCOMPARE(g.form.Label4->text(), QStringLiteral("4"));
        QCOMPARE(g.endedAt, -1);
        g.At(5000);
        QCOMPARE(g.endedAt, 4900);
        QCOMPARE(g.form.Label4->text(), QStringLiteral("4"));
        QCOMPARE(g.messages.texts, QStringList{kHitOnTheList});
    }

    // At Vaikea a triangle launched at 50 ms reaches the circle at 810 ms,
    // before the first second and before the countdown has cleared "NYT".
    void anEarlyHitScoresNothingAndTheCountdownStillEnds() {
        Game g(*menu);
        g.ChooseLevel(1);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Vaikea"));
        QString countdownUnderTheMessage;
        g.whileOpen = [&](const QString& text) {
            countdownUnderTheMessage = g.form.Label1->text();
            g.At(1000);
            countdownUnderTheMessage += '/' + g.form.Label1->text();
            QVERIFY(text == kHit);
        };
        g.Start();
        g.At(2000);
        QCOMPARE(g.endedAt, 810);
        QCOMPARE(countdownUnderTheMessage, QStringLiteral("NYT/"));
        QVERIFY(g.form.Label1->isHidden());
        QCOMPARE(g.messages.texts, QStringList{kHit});
        QVERIFY(g.Idle() && !g.form.Timer11->Enabled());
        QCOMPARE(g.form.Label4->text(), QStringLiteral("0"));
        QVERIFY(g.form.Edit3->isHidden());

        // The triangles stay where they were until "Aloita" parks them.
        QCOMPARE(g.Triangle(5)->x(), -18);
        g.Type('w');
        QCOMPARE(g.CircleTop(), kMiddle - 40);
        g.Start();
        QCOMPARE(g.Triangle(5)->x(), 324);
        QCOMPARE(g.CircleTop(), kMiddle);
        QCOMPARE(g.form.Timer2->Interval(), 40);
    }

    void closingStopsEverythingButLeavesThePicturesWhereTheyAre() {
        Game g(*menu);
        g.Start();
        g.Play(QStringLiteral("s@-10"));
        g.At(900);  // the triangle of row 5 took off at 50
        QCOMPARE(g.form.Label1->text(), QStringLiteral("NYT"));
        g.form.Close();
        QVERIFY(menu->isVisible());
        QVERIFY(g.Idle() && !g.form.Timer11->Enabled());
        QCOMPARE(g.form.Label1->text(), QString());
        QCOMPARE(g.Triangle(5)->x(), 18);
        QCOMPARE(g.CircleTop(), kMiddle + 40);
        g.clock.Advance(5000);
        QCOMPARE(g.Triangle(5)->x(), 18);

        g.Open(*menu);
        QCOMPARE(g.Triangle(5)->x(), 18);
        QCOMPARE(g.messages.texts, QStringList());
    }

    // From "Aloita" to the end every key goes to the window: the key fields and
    // the level selector are disabled and "Ennätykset" hidden. "Aloita" drops
    // an open name entry without storing it.
    void aGameLocksTheControlsAndAloitaDropsAnOpenEntry() {
        Game g(*menu);
        const auto locked = [&g] {
            return g.form.Button1->isHidden() && g.form.Button3->isHidden() &&
                   !g.form.Edit1->isEnabled() && !g.form.Edit2->isEnabled() &&
                   !g.form.StaticText1->isEnabled();
        };
        // The second round starts with the first one's entry open.
        for (int round = 1; round <= 2; ++round) {
            g.launchRow = 1;  // clear of the circle
            g.Start();
            QVERIFY(g.form.Edit3->isHidden() && g.form.Button2->isHidden());
            for (int at : {-3000, 0, 3000}) {
                g.At(at);
                QVERIFY2(locked(), qPrintable(QString::number(at)));
            }
            g.At(3900);
            g.launchRow = 5;  // a hit at 4900 qualifies
            g.At(5000);
            QVERIFY(g.Idle());
            QVERIFY(g.form.Edit3->isVisible());
            QCOMPARE(g.messages.texts, QStringList(round, kHitOnTheList));
        }
        QCOMPARE(
            SettingsStore().ReadText(QStringLiteral("VäistelyN"), QStringLiteral("Nimi1"), "-"),
            "-");
    }

    // Helppo, qualifying: the name entry opens on the field; closing the window
    // keeps it, and OK stores the name under the level played.
    void aQualifyingTimeGoesIntoTheTableOfTheLevelPlayed() {
        Game g(*menu);
        g.ChooseLevel(2);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Helppo"));
        g.Start();
        QCOMPARE(g.form.Timer10->Interval(), 60);
        g.At(3000);  // launched at 50, at -18 after 19 steps of 60 ms
        QCOMPARE(g.endedAt, 1190);
        QVERIFY(g.form.Edit3->isVisible() && g.form.Button2->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.form.Edit3);
        g.Type('E');
        g.Type('e');

        g.form.Close();
        QVERIFY(menu->isVisible());
        g.Open(*menu);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Normaali"));
        QVERIFY(g.form.Edit3->isVisible());
        QCOMPARE(g.form.Label4->text(), QStringLiteral("1"));
        QCOMPARE(g.Triangle(5)->x(), -18);
        QCOMPARE(g.form.Label1->text(), QString());
        g.form.Edit3->setFocus();
        g.Press(Qt::Key_Return);
        QCOMPARE(g.messages.texts.last(),
                 QStringLiteral("Ennätykset, helppo:      Ee:1!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        QVERIFY(g.form.Edit3->isHidden());
        SettingsStore store;
        QCOMPARE(store.ReadNumber(QStringLiteral("VäistelyH"), QStringLiteral("Aika1"), -1), 1);
        QCOMPARE(store.ReadNumber(QStringLiteral("VäistelyN"), QStringLiteral("Aika1"), -1), -1);

        // The next entry opens on OK with the name offered again.
        g.Start();
        g.At(3000);
        QCOMPARE(g.messages.texts.last(), kHitOnTheList);
        QCOMPARE(QApplication::focusWidget(), g.form.Button2);
        g.Press(Qt::Key_Return);
        QCOMPARE(store.ReadText(QStringLiteral("VäistelyN"), QStringLiteral("Nimi1"), QString()),
                 QStringLiteral("Ee"));
    }
};

QTEST_MAIN(DodgeTest)
#include "test_dodge.moc"
