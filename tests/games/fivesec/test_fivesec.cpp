// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <memory>

#include "games/fivesec/Unit2.h"
#include "tests/support/gamewindow.h"

using namespace toolkit;
using testsupport::kToNyt;

namespace {
// The 5sek window opened from a menu, on virtual time.
struct Game : testsupport::GameWindow<TForm2> {
    using GameWindow::GameWindow;

    // Starts a heat with the mouse; presses are "key@ms" after "NYT" (a
    // negative time falls in the countdown). Runs on for a long while after.
    void PlayHeat(const QString& presses) {
        // The click starts the countdown, and CountFrom makes "NYT" the zero of the times that
        // follow, so a@-2000 is typed two seconds before it.
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        CountFrom(kToNyt);
        QList<std::pair<int, QChar>> timed;
        for (const QString& press : presses.split(' ', Qt::SkipEmptyParts)) {
            // A key is exactly one character, so its time begins at index 2, behind the "@"; toInt
            // accepts the minus sign of a press in the countdown.
            timed.append({press.mid(2).toInt(), press[0]});
        }
        // The loop below moves the clock from press to press, so the list has to be in time order.
        // The stable sort keeps presses of the same millisecond as written.
        std::stable_sort(timed.begin(), timed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [ms, key] : timed) {
            At(ms);
            Type(key);
        }
        // A heat that got both presses is over long before this ends; one still waiting for a key
        // is left running 30 s after the last press.
        clock.Advance(30000);
    }

    // Times, errors, wins, with player 1 before player 2 in each pair. The expected lists in the
    // tests rely on this order.
    QStringList Results() const {
        return {form.Label15->text(), form.Label16->text(), form.Label10->text(),
                form.Label11->text(), form.Label6->text(),  form.Label7->text()};
    }

    // isHidden tells only whether the button itself was hidden, so the check also holds once the
    // whole window is closed.
    bool Idle() const {
        return !form.Button1->isHidden() && form.Edit1->isEnabled() && form.Edit2->isEnabled() &&
               !form.Timer1->Enabled() && !form.Timer2->Enabled() && !form.Timer3->Enabled();
    }
};
}  // namespace

// Each test opens its own Game from the one shared menu, types keys on virtual time and reads the
// outcome from the labels.
class FiveSecTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    // Runs after every test and every data row, failed ones too, so a locale set for one does not
    // reach the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Times are cut to tenths, not rounded, and the errors follow from the cut times: 5270 ms
    // shows as 5,2 with an error of 0,2. The smaller error wins, and equal ones give nobody a win,
    // so 4910 and 4990 ms tie at 4,9.
    void aHeatTimesBothPlayersAndScoresTheNearer_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("presses");
        // times, errors and wins of players 1 and 2; all "0" while the heat runs on
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<bool>("ends");
        const QLocale fi(QLocale::Finnish, QLocale::Finland);
        QTest::newRow("4,93 and 5,27")
            << fi << "a@4930 +@5270" << QStringList{"4,9", "5,2", "0,1", "0,2", "1", "0"} << true;
        QTest::newRow("decimal point")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "a@4930 +@5270"
            << QStringList{"4.9", "5.2", "0.1", "0.2", "1", "0"} << true;
        // A press before "NYT" counts as time 0, which makes the error a full 5 s.
        QTest::newRow("press in the countdown")
            << fi << "a@-2000 +@5050" << QStringList{"0", "5", "5", "0", "0", "1"} << true;
        QTest::newRow("early and late tie")
            << fi << "a@4800 +@5200" << QStringList{"4,8", "5,2", "0,2", "0,2", "0", "0"} << true;
        QTest::newRow("both within one tenth")
            << fi << "+@4910 a@4990" << QStringList{"4,9", "4,9", "0,1", "0,1", "0", "0"} << true;
        QTest::newRow("upper case is no key")
            << fi << "A@2000 a@4500 +@5000" << QStringList{"4,5", "5", "0,5", "0", "0", "1"}
            << true;
        QTest::newRow("a second press changes nothing")
            << fi << "a@3000 a@4500 +@6000" << QStringList{"3", "6", "2", "1", "0", "1"} << true;
        QTest::newRow("over ten seconds")
            << fi << "a@12340 +@4000" << QStringList{"12,3", "4", "7,3", "1", "0", "1"} << true;
        // Nothing is shown until both have pressed, so even the exact hit of player 1 still reads
        // "0".
        QTest::newRow("one never presses")
            << fi << "a@5000" << QStringList{"0", "0", "0", "0", "0", "0"} << false;
    }
    void aHeatTimesBothPlayersAndScoresTheNearer() {
        QFETCH(QLocale, locale);
        QFETCH(QString, presses);
        QFETCH(QStringList, results);
        QFETCH(bool, ends);
        QLocale::setDefault(locale);
        Game g(*menu);
        g.PlayHeat(presses);
        QCOMPARE(g.Results(), results);
        QCOMPARE(g.Idle(), ends);
        QCOMPARE(g.form.Label12->text(), ends ? QString() : QStringLiteral("NYT"));
        // The heat still waits for player 2. The clock stands at 5000 + 30000 ms, so the late "+"
        // gives 35 with an error of 30, and the held press of player 1 wins.
        if (!ends) {
            QVERIFY(g.form.Timer3->Enabled());
            g.Type('+');
            g.clock.Advance(100);
            QCOMPARE(g.Results(), (QStringList{"5", "35", "0", "30", "1", "0"}));
        }
    }

    void winsCountUpUntilTheWindowClosesWhichKeepsTheKeys() {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        Game g(*menu);
        // New keys typed into the fields; a key taken by the other player is refused.
        QCOMPARE(QApplication::focusWidget(), g.form.Button1);
        g.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.form.Edit1);
        // "+" is the key of player 2, so leaving the field brings the message and puts the focus
        // back.
        g.Type('+');
        g.Press(Qt::Key_Tab);
        QCOMPARE(g.messages.texts, QStringList{"Nappia ei löydy tai se on jo käytössä!"});
        QCOMPARE(QApplication::focusWidget(), g.form.Edit1);
        // A capital is taken as its small letter, which matters because a heat tells the two
        // apart.
        g.Type('Q');
        g.Press(Qt::Key_Tab);
        g.Type(QChar(0xE4));
        g.Press(Qt::Key_Tab);
        QCOMPARE(g.messages.texts.size(), 1);
        QCOMPARE(g.form.Edit1->text(), QStringLiteral("q"));
        QCOMPARE(g.form.Edit2->text(), QStringLiteral("ä"));

        // Errors of 0 against 0,3 and then 0,1 against 0,5: player 1 wins both heats.
        g.PlayHeat(QStringLiteral("q@5000 ä@5300"));
        g.PlayHeat(QStringLiteral("q@4900 ä@5500"));
        QCOMPARE(g.Results(), (QStringList{"4,9", "5,5", "0,1", "0,5", "2", "0"}));

        // The next heat clears the times and errors; the wins stay.
        g.form.Button1->click();
        g.clock.Advance(1000);
        QCOMPARE(g.form.Label12->text(), QStringLiteral("ÄN..."));
        QCOMPARE(g.Results(), (QStringList{"0", "0", "0", "0", "2", "0"}));
        // One second of the countdown had already passed, so the window closes 1500 ms after
        // "NYT", in the middle of a heat.
        g.clock.Advance(kToNyt + 500);
        g.form.Close();
        QVERIFY(!g.form.isVisible());
        QVERIFY(menu->isVisible());
        QCOMPARE(g.Results(), (QStringList{"0", "0", "0", "0", "0", "0"}));
        QVERIFY(g.Idle());
        QVERIFY(g.form.Label12->isHidden());
        QCOMPARE(g.form.Label12->text(), QString());
        QCOMPARE(g.form.Edit1->text(), QStringLiteral("q"));
        QCOMPARE(g.form.Edit2->text(), QStringLiteral("ä"));

        g.Open(*menu);
        // The kept keys still work, and the single win shows that counting began again from zero.
        g.PlayHeat(QStringLiteral("q@5200 ä@5000"));
        QCOMPARE(g.Results(), (QStringList{"5,2", "5", "0,2", "0", "0", "1"}));
        QCOMPARE(g.messages.texts.size(), 1);
    }

    void enterStartsAHeatThatForgetsKeysTypedBefore() {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        Game g(*menu);
        g.form.setFocus();  // as after a heat: the window itself holds the focus
        g.Type('a');
        g.Press(Qt::Key_Return);
        QVERIFY(g.form.Button1->isHidden());
        QVERIFY(g.form.Label12->isVisible());
        QVERIFY(!g.form.Edit1->isEnabled());
        // Counted from Enter, this is 5500 ms after "NYT".
        g.clock.Advance(kToNyt + 5500);
        QCOMPARE(g.form.Label12->text(), QStringLiteral("NYT"));
        g.Press(Qt::Key_Return);  // only a character now
        g.Type('a');
        g.Type('+');
        g.clock.Advance(100);
        // Had the "a" typed before Enter been kept, player 1 would not show 5,5 here.
        QCOMPARE(g.Results(), (QStringList{"5,5", "5,5", "0,5", "0,5", "0", "0"}));
        QVERIFY(g.Idle());
    }

    // Enter presses "Uusi erä" with the focus still in the field, so the
    // field's check comes first either way.
    void aHeatNeverStartsFromABadKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("byEnter");
        for (bool byEnter : {false, true}) {
            const QByteArray how = byEnter ? "Enter" : "click";
            QTest::newRow("empty, " + how) << QString() << byEnter;
            QTest::newRow("the other player's, " + how) << QStringLiteral("a") << byEnter;
        }
    }
    void aHeatNeverStartsFromABadKey() {
        QFETCH(QString, key);
        QFETCH(bool, byEnter);
        Game g(*menu);
        // The focus comes first because the check runs when the field is left; setText alone only
        // puts the bad key in place.
        g.form.Edit2->setFocus();
        g.form.Edit2->setText(key);
        if (byEnter) {
            g.Press(Qt::Key_Return);
        } else {
            QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        }
        QCOMPARE(g.messages.texts,
                 QStringList{QStringLiteral("Nappia ei löydy tai se on jo käytössä!")});
        QCOMPARE(QApplication::focusWidget(), g.form.Edit2);
        // Long enough for a countdown to have run out, so an idle window here means that no heat
        // was started.
        g.clock.Advance(kToNyt + 1000);
        QVERIFY(g.Idle());
        // A valid key goes back in before the window is torn down.
        g.form.Edit2->setText(QStringLiteral("+"));
    }
};

QTEST_MAIN(FiveSecTest)
#include "test_fivesec.moc"
