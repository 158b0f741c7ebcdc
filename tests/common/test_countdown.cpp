// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "common/countdown.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/time/timer.h"
#include "toolkit/time/virtualclock.h"

using namespace toolkit;

namespace {
// A window's label and 1000 ms timer, recording when play starts and when the
// countdown ends.
struct Window {
    // Time moves only when a test calls Advance, so the moments recorded below are exact and no
    // test has to wait.
    VirtualClock clock;
    Form form{QStringLiteral("Testi"), 100, 50};
    Label* label = new Label(&form, QString(), 0, 0, 60, 16);
    Timer* timer = new Timer(&form, 1000, false);
    // Lists rather than flags, so that a callback fired twice shows up as a second entry.
    QList<qint64> nowAt;
    QList<qint64> endAt;
    // Declared after the label and the timer because members are initialised in order, and the
    // countdown takes both pointers.
    Countdown countdown{label, timer, [this] { nowAt << clock.Now(); },
                        [this] { endAt << clock.Now(); }};

    // The countdown moves only when CountdownStep is called, so each tick of the timer is passed
    // on to it here.
    Window() {
        timer->OnTimer = [this] { countdown.CountdownStep(); };
    }
};
}  // namespace

// Drives the countdown by virtual time and reads it from the label, which is both its display and
// the record of its current step.
class CountdownTest : public QObject {
    Q_OBJECT

private slots:
    void stepsOncePerSecondAndStartsPlayAtNytFourSecondsAfterStart() {
        Window w;
        // Starts away from zero, so the expected times show that counting begins at Start: 300 + 4
        // * 1000 = 4300 for play and 5300 for the end.
        w.clock.Advance(300);
        // Leaves old text in a hidden label, which Start has to clear and show again.
        w.label->setText(QStringLiteral("vanha"));
        w.label->hide();
        w.countdown.Start();
        QCOMPARE(w.label->text(), QString());
        QVERIFY(!w.label->isHidden());

        const QStringList steps = {Countdown::An, Countdown::Yy, Countdown::Tee, Countdown::Nyt};
        for (const QString& step : steps) {
            // Stops one millisecond short of each step, so a step that comes early fails as surely
            // as one that comes late.
            w.clock.Advance(999);
            QVERIFY(w.label->text() != step);
            w.clock.Advance(1);
            QCOMPARE(w.label->text(), step);
        }
        QCOMPARE(steps, (QStringList{QStringLiteral("ÄN..."), QStringLiteral("YY..."),
                                     QStringLiteral("TEE..."), QStringLiteral("NYT")}));
        QCOMPARE(w.nowAt, QList<qint64>{4300});
        QCOMPARE(w.endAt, QList<qint64>());
        w.clock.Advance(1000);
        QCOMPARE(w.endAt, QList<qint64>{5300});
        QCOMPARE(w.nowAt, QList<qint64>{4300});  // play starts once
    }

    void startingAgainBeginsAFreshCountdown() {
        Window w;
        w.countdown.Start();
        // Halfway between two ticks. The restart must also restart the timer's period, giving 2500
        // + 4000 = 6500. Had the old rhythm gone on, play would have begun at 6000, inside the
        // 3999 ms below.
        w.clock.Advance(2500);
        QCOMPARE(w.label->text(), Countdown::Yy);
        w.countdown.Start();
        w.clock.Advance(3999);
        QCOMPARE(w.nowAt, QList<qint64>());
        w.clock.Advance(1);
        QCOMPARE(w.nowAt, QList<qint64>{6500});
    }

    void stoppingReturnsToIdleFromAnyStep() {
        // Stops before the first step, at each of the four texts, and after the end.
        for (int stopAt = 0; stopAt <= 5000; stopAt += 1000) {
            Window w;
            w.countdown.Start();
            w.clock.Advance(stopAt);
            w.countdown.Stop();
            QCOMPARE(w.label->text(), QString());
            QVERIFY(w.label->isHidden());
            QVERIFY(!w.timer->Enabled());
            // Copied instead of expected empty: stopped at 4000, play has already been recorded
            // once.
            const auto nowAt = w.nowAt;
            const auto endAt = w.endAt;
            w.clock.Advance(10000);
            QCOMPARE(w.nowAt, nowAt);
            QCOMPARE(w.endAt, endAt);
        }
    }

    void anyOtherTextIsLeftAlone() {
        Window w;
        // Runs the timer without Start, so the label holds a text that is no step. Five ticks must
        // then change nothing.
        w.timer->SetEnabled(true);
        w.label->setText(QStringLiteral("NYT!"));
        w.clock.Advance(5000);
        QCOMPARE(w.label->text(), QStringLiteral("NYT!"));
        QVERIFY(w.nowAt.isEmpty() && w.endAt.isEmpty());
    }
};

QTEST_MAIN(CountdownTest)
#include "test_countdown.moc"
