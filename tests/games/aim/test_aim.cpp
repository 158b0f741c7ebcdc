// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "common/random.h"
#include "common/settingsstore.h"
#include "games/aim/Unit6.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using testsupport::kToNyt;

namespace {
constexpr int kMiddle = 168;
const QString kEscaped = QStringLiteral("3 palloa karkasi ja peli loppui!");
const QString kEscapedOnTheList =
    QStringLiteral("3 palloa karkasi ja peli loppui, mutta pääsit listalle!");
const QString kHit = QStringLiteral("Sinuun osui kolme palloa ja peli loppui!");
const QString kHitOnTheList =
    QStringLiteral("Sinuun osui kolme palloa ja peli loppui, mutta pääsit listalle!");

// The Tähtäys window opened from a menu, on virtual time, over a store of its
// own. Its launcher draws the rows the test lists in launches, one a tick,
// then launchRow.
struct Game : testsupport::GameWindow<TForm6> {
    QList<int> launches;
    int launchRow = 1;

    explicit Game(Form& menu) : GameWindow(menu) {
        endsGame = [](const QString& text) { return text.contains(QStringLiteral("peli loppui")); };
        form.Timer1->OnTimer = [this] {
            ScriptRandom({(launches.isEmpty() ? launchRow : launches.takeFirst()) - 1});
            form.Timer1Timer();
        };
    }
    ~Game() { ScriptRandom({}); }

    Image* Target(int row) const {
        return std::array{form.Image2, form.Image3, form.Image4, form.Image5, form.Image6,
                          form.Image7, form.Image8, form.Image9, form.Image10}[row - 1];
    }
    // "PUM!" where it is seen, or nothing.
    std::optional<QPoint> Bang() const {
        return form.Label6->isHidden() ? std::nullopt : std::optional(form.Label6->pos());
    }
    // The beam's geometry while it is shown.
    std::optional<QRect> Beam() const {
        return form.Label3->isHidden() ? std::nullopt : std::optional(form.Label3->geometry());
    }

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
               form.Edit3->isEnabled() && form.StaticText1->isEnabled() &&
               !form.Timer1->Enabled() && !form.Timer2->Enabled() && !form.Timer11->Enabled() &&
               !form.Timer12->Enabled();
    }
};
}  // namespace

class AimTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }

    void theGunTargetsAndMarksLookAsDesigned() {
        Game g(*menu);
        const QImage& gun = g.form.Image1->Picture();
        QCOMPARE(QColor(gun.pixel(1, 16)), colors::Black);
        QCOMPARE(QColor(gun.pixel(16, 16)), colors::Black);
        QCOMPARE(QColor(gun.pixel(29, 15)), colors::Red);  // the tip
        QCOMPARE(QColor(gun.pixel(31, 0)), QColor(gun.pixel(0, 31)));
        QVERIFY(QColor(gun.pixel(0, 31)) != colors::Black);
        QVERIFY(g.form.Image1->Transparent());

        const QImage& target = g.form.Image2->Picture();
        QCOMPARE(QColor(target.pixel(16, 16)), colors::Lime);
        QCOMPARE(QColor(target.pixel(16, 0)), colors::Black);
        QCOMPARE(QColor(target.pixel(0, 31)), colors::White);
        for (int row = 1; row <= 9; ++row) {
            QCOMPARE(g.Target(row)->Picture(), target);
            QVERIFY(g.Target(row)->Transparent());
            QCOMPARE(g.Target(row)->pos(), QPoint(324, 8 + 40 * (row - 1)));
        }

        QCOMPARE(g.form.Label6->text(), QStringLiteral("PUM!"));
        QCOMPARE(g.form.Label6->geometry(), QRect(32, 172, 59, 23));
        const QFontInfo bang(g.form.Label6->font());
        QCOMPARE(bang.pixelSize(), 19);
        QVERIFY(bang.italic());
        if (!QFontDatabase::hasFamily(QStringLiteral("Futura XBlkIt BT"))) {
            QCOMPARE(bang.family(), QStringLiteral("Lato"));
            QCOMPARE(bang.weight(), int(QFont::Black));
        }
        QCOMPARE(g.form.Label3->palette().color(QPalette::Window), colors::Blue);
        QVERIFY(g.form.Label3->autoFillBackground());
        QVERIFY(g.Bang() == std::nullopt && g.Beam() == std::nullopt);
    }

    // A target launched 700 ms after "NYT" escapes at its 20th step.
    void aTargetEscapesAfterTwentySteps_data() {
        QTest::addColumn<int>("clicks");  // on the level selector
        QTest::addColumn<int>("interval");
        QTest::newRow("Normaali") << 0 << 90;
        QTest::newRow("Vaikea") << 1 << 75;
        QTest::newRow("Helppo") << 2 << 115;
    }
    void aTargetEscapesAfterTwentySteps() {
        QFETCH(int, clicks);
        QFETCH(int, interval);
        Game g(*menu);
        g.ChooseLevel(clicks);
        g.Start();
        g.At(700 + 20 * interval - 1);
        QCOMPARE(g.Target(1)->x(), -18);
        g.At(700 + 20 * interval);
        QCOMPARE(g.Target(1)->x(), 324);
        QVERIFY(!g.form.Timer2->Enabled());
        QVERIFY(g.Bang() == std::nullopt);
    }

    // One target in the middle row at Normaali: launched at 700 ms, it stands
    // at 18, 0 and −18 at 2230, 2320 and 2410 ms and escapes at 2500.
    void aCollisionComesOnlyAtMinus18_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<std::optional<QPoint>>("bang");  // at 2600
        const std::optional<QPoint> collision = QPoint(32, kMiddle + 4);
        const std::optional<QPoint> none;
        QTest::newRow("in the row at the step to -18") << "" << collision;
        QTest::newRow("arriving just before the step to -18") << "w@100 s@2400" << collision;
        QTest::newRow("there at 18 and 0, gone before -18") << "w@100 s@2250 w@2380" << none;
        QTest::newRow("arriving after the step to -18") << "w@100 s@2420" << none;
        QTest::newRow("arriving after the step to -18 and shooting")
            << "w@100 s@2420 _@2430" << std::optional(QPoint(-18, kMiddle));
        QTest::newRow("shooting it at 0") << "_@2330" << std::optional(QPoint(0, kMiddle));
    }
    void aCollisionComesOnlyAtMinus18() {
        QFETCH(QString, keys);
        QFETCH(std::optional<QPoint>, bang);
        Game g(*menu);
        g.launchRow = 5;
        g.Start();
        g.Play(keys);
        g.At(2600);
        QCOMPARE(g.Bang(), bang);
        QCOMPARE(g.Target(5)->x(), 324);
        QVERIFY(!g.form.Timer6->Enabled());
        if (keys.contains('_')) {
            QCOMPARE(g.Beam(), std::optional(QRect(32, kMiddle + 15, 0, 3)));  // no beam seen
        }
        g.At(3000);
        QVERIFY(g.Bang() == std::nullopt && g.Beam() == std::nullopt);
    }

    // Normaali, launches every 700 ms: a target takes 1710 ms to the gun in
    // the middle row and 1800 ms to escape from any other row.
    void theThirdEscapeOrCollisionEndsTheGame_data() {
        QTest::addColumn<QString>("launches");
        QTest::addColumn<int>("thirdPlace");  // stored before the game
        QTest::addColumn<int>("endsAt");
        QTest::addColumn<QString>("message");
        // escapes at 2500 and 3200, collisions at 3810 and 5910, escape at 8100
        const QString escapesLast = QStringLiteral("1 2 5 5 5 5 5 5 1");
        // collisions at 2410 and 4510, escapes at 5300 and 6000, collision at 6610
        const QString collisionsLast = QStringLiteral("5 5 5 5 1 2 5");
        QTest::newRow("escapes, on the list") << escapesLast << 0 << 8100 << kEscapedOnTheList;
        QTest::newRow("escapes") << escapesLast << 8 << 8100 << kEscaped;
        QTest::newRow("collisions, on the list") << collisionsLast << 5 << 6610 << kHitOnTheList;
        QTest::newRow("collisions") << collisionsLast << 6 << 6610 << kHit;
    }
    void theThirdEscapeOrCollisionEndsTheGame() {
        QFETCH(QString, launches);
        QFETCH(int, thirdPlace);
        QFETCH(int, endsAt);
        QFETCH(QString, message);
        Game g(*menu);
        SettingsStore().WriteNumber(QStringLiteral("TähtäysN"), QStringLiteral("Aika3"),
                                    thirdPlace);
        for (const QString& row : launches.split(u' ')) {
            g.launches << row.toInt();
        }
        g.launchRow = 9;
        g.Start();
        g.At(20000);
        QCOMPARE(g.endedAt, endsAt);
        QCOMPARE(g.messages.texts, QStringList{message});
        QVERIFY(g.Idle());
        QCOMPARE(g.form.Label5->text(), QString::number(endsAt / 1000));
        QCOMPARE(g.form.Edit4->isVisible(), message.contains(QStringLiteral("listalle")));
    }

    void shotsDrawTheBeamAndTheMarksOfABurstGoOffTogether() {
        Game g(*menu);
        g.Start();

        // Into the parked target of the row, in the countdown.
        g.Play(QStringLiteral("_@-3000"));
        QCOMPARE(g.Beam(), std::optional(QRect(32, kMiddle + 15, 292, 3)));
        QCOMPARE(g.Bang(), std::optional(QPoint(324, kMiddle)));
        g.Type('x');  // any key takes the beam away
        QVERIFY(g.Beam() == std::nullopt);
        QVERIFY(g.Bang() != std::nullopt);
        g.At(-2500);
        QVERIFY(g.Bang() == std::nullopt);

        // A held key fires at the auto-repeat rate; the first shot's marks
        // decide when all go off.
        g.launchRow = 4;  // launched at 700, at 144 from 1600, again at 2100
        g.Play(QStringLiteral("w@-1000 _@1650"));
        QCOMPARE(g.Beam(), std::optional(QRect(32, kMiddle - 40 + 15, 144 - 32, 3)));
        QCOMPARE(g.Bang(), std::optional(QPoint(144, kMiddle - 40)));
        QCOMPARE(g.Target(4)->x(), 324);
        for (int at = 1680; at < 2150; at += 33) {
            g.At(at);
            g.Repeat(u' ');
            QVERIFY(g.Beam() != std::nullopt);
        }
        g.At(2149);
        QCOMPARE(g.Beam(), std::optional(QRect(32, kMiddle - 40 + 15, 292, 3)));
        QVERIFY(g.Bang() != std::nullopt);
        g.At(2150);
        QVERIFY(g.Bang() == std::nullopt && g.Beam() == std::nullopt);
        QCOMPARE(g.messages.texts, QStringList());
    }

    void closingStopsEverythingButLeavesThePicturesWhereTheyAre() {
        Game g(*menu);
        g.Start();
        g.Play(QStringLiteral("_@850"));  // the target of row 1 took off at 700
        g.At(900);
        QCOMPARE(g.form.Label1->text(), QStringLiteral("NYT"));
        QVERIFY(g.Bang() != std::nullopt && g.Beam() != std::nullopt);
        g.form.Close();
        QVERIFY(menu->isVisible());
        QVERIFY(g.Idle() && !g.form.Timer13->Enabled());
        QVERIFY(g.Bang() == std::nullopt && g.Beam() == std::nullopt);
        QCOMPARE(g.form.Label1->text(), QString());
        QCOMPARE(g.Target(1)->x(), 288);
        g.clock.Advance(5000);
        QCOMPARE(g.Target(1)->x(), 288);

        g.Open(*menu);
        QCOMPARE(g.Target(1)->x(), 288);
        g.Start();
        QCOMPARE(g.Target(1)->x(), 324);
        QCOMPARE(g.messages.texts, QStringList());
    }

    // From "Aloita" to the end every key goes to the window: the key fields and
    // the level selector are disabled and "Ennätykset" hidden. "Aloita" drops
    // an open name entry without storing it.
    void aGameLocksTheControlsAndAloitaDropsAnOpenEntry() {
        Game g(*menu);
        g.ChooseLevel(1);
        const auto locked = [&g] {
            return g.form.Button1->isHidden() && g.form.Button3->isHidden() &&
                   !g.form.Edit1->isEnabled() && !g.form.Edit2->isEnabled() &&
                   !g.form.Edit3->isEnabled() && !g.form.StaticText1->isEnabled();
        };
        // The second round starts with the first one's entry open.
        for (int round = 1; round <= 2; ++round) {
            g.Start();
            QVERIFY(g.form.Edit4->isHidden() && g.form.Button2->isHidden());
            for (int at : {-3000, 0, 5000}) {
                g.At(at);
                QVERIFY2(locked(), qPrintable(QString::number(at)));
            }
            g.At(10000);  // escapes at 2200, 4300 and 6400 qualify
            QVERIFY(g.Idle());
            QVERIFY(g.form.Edit4->isVisible());
            QCOMPARE(g.messages.texts, QStringList(round, kEscapedOnTheList));
        }
        QCOMPARE(SettingsStore().ReadText(QStringLiteral("TähtäysV"), QStringLiteral("Nimi1"), "-"),
                 "-");
    }

    // Vaikea, qualifying: the name entry opens on the field; closing the
    // window keeps it and the time, and OK stores the name under the level
    // played.
    void aQualifyingTimeGoesIntoTheTableOfTheLevelPlayed() {
        Game g(*menu);
        g.ChooseLevel(1);
        g.Start();
        g.At(10000);  // escapes at 2200, 4300 and 6400
        QCOMPARE(g.endedAt, 6400);
        QCOMPARE(g.form.Label5->text(), QStringLiteral("6"));
        QVERIFY(g.form.Edit4->isVisible() && g.form.Button2->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.form.Edit4);
        g.Type('T');
        g.Type('t');

        g.form.Close();
        QVERIFY(menu->isVisible());
        QCOMPARE(g.form.Label5->text(), QStringLiteral("6"));
        g.Open(*menu);
        QCOMPARE(g.form.StaticText1->text(), QStringLiteral("Normaali"));
        QVERIFY(g.form.Edit4->isVisible());
        QCOMPARE(g.form.Label5->text(), QStringLiteral("6"));
        g.form.Edit4->setFocus();
        g.Press(Qt::Key_Return);
        QCOMPARE(g.messages.texts.last(),
                 QStringLiteral("Ennätykset, vaikea:      Tt:6!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        SettingsStore store;
        QCOMPARE(store.ReadNumber(QStringLiteral("TähtäysV"), QStringLiteral("Aika1"), -1), 6);
        QCOMPARE(store.ReadNumber(QStringLiteral("TähtäysN"), QStringLiteral("Aika1"), -1), -1);

        // The next entry opens on OK with the name offered again.
        g.Start();
        QCOMPARE(g.form.Label5->text(), QStringLiteral("0"));
        g.At(10000);
        QCOMPARE(g.messages.texts.last(), kEscapedOnTheList);
        QCOMPARE(QApplication::focusWidget(), g.form.Button2);
        g.Press(Qt::Key_Return);
        QCOMPARE(store.ReadText(QStringLiteral("TähtäysN"), QStringLiteral("Nimi1"), QString()),
                 QStringLiteral("Tt"));
    }
};

QTEST_MAIN(AimTest)
#include "test_aim.moc"
