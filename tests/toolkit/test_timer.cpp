// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <vector>

#include "toolkit/time/timer.h"
#include "toolkit/time/virtualclock.h"

using toolkit::Timer;
using toolkit::VirtualClock;

// Drives timers with a VirtualClock, so that time moves in Advance and exact tick times can be
// compared. The tests make the clock before their timers; where the times matter, a Log hooks
// OnTimer and stores the clock's time with a letter for the timer. They cover restarts, the order
// of ticks, handlers that switch timers or advance the clock themselves, and destruction.
class TimerTest : public QObject {
    Q_OBJECT

    struct Log {
        VirtualClock& clock;
        std::vector<std::pair<qint64, char>> ticks;
        void Watch(Timer& t, char name) {
            // The handler keeps a pointer to this Log, so the Log must stay in place while the
            // timer can tick.
            t.OnTimer = [this, name] { ticks.emplace_back(clock.Now(), name); };
        }
        std::vector<qint64> TimesOf(char name) const {
            std::vector<qint64> times;
            for (auto [at, who] : ticks) {
                if (who == name) {
                    times.push_back(at);
                }
            }
            return times;
        }
    };

private slots:
    void periodsFollowTheClassicRules() {
        VirtualClock clock;
        Log log{clock, {}};
        Timer t(nullptr, 100, false);
        log.Watch(t, 'a');

        t.SetEnabled(true);
        clock.Advance(150);
        t.SetEnabled(true);  // already running: keeps its period
        clock.Advance(60);
        // A restart at 150 would have moved the second tick to 250, past the 210 where the clock
        // now stands.
        QCOMPARE(log.TimesOf('a'), (std::vector<qint64>{100, 200}));

        t.SetEnabled(false);  // off and on again: a fresh period from now (210)
        t.SetEnabled(true);
        clock.Advance(150);
        QCOMPARE(log.TimesOf('a').back(), 310);

        t.SetInterval(50);  // a new interval starts afresh (at 360)
        clock.Advance(60);
        QCOMPARE(log.TimesOf('a').back(), 410);

        t.SetInterval(50);  // the same interval changes nothing
        clock.Advance(50);
        // The tick stays due at 460; a fresh start at 420 would have put it at 470, which this
        // advance also reaches.
        QCOMPARE(log.TimesOf('a').back(), 460);

        t.SetInterval(0);  // an interval of 0 never ticks
        const size_t before = log.ticks.size();
        clock.Advance(1000);
        QCOMPARE(log.ticks.size(), before);
        // Enabled reports the switch alone: it stays on while the zero interval keeps the timer
        // silent.
        QVERIFY(t.Enabled());
    }

    void dueTicksFireInTimeOrderAndTiesInStartOrder() {
        VirtualClock clock;
        Log log{clock, {}};
        Timer slow(nullptr, 100, true);
        Timer fast(nullptr, 40, true);
        Timer same(nullptr, 100, true);
        log.Watch(slow, 's');
        log.Watch(fast, 'f');
        log.Watch(same, 'x');
        clock.Advance(200);
        // At 200 the fast timer comes last although it was made second: its period began at 160,
        // those of the other two at 100.
        const std::vector<std::pair<qint64, char>> expected = {{40, 'f'},  {80, 'f'},  {100, 's'},
                                                               {100, 'x'}, {120, 'f'}, {160, 'f'},
                                                               {200, 's'}, {200, 'x'}, {200, 'f'}};
        QCOMPARE(log.ticks, expected);
    }

    void handlersMayStopAndStartOtherTimers() {
        VirtualClock clock;
        Timer a(nullptr, 100, true);
        Timer b(nullptr, 100, true);  // due at the same moment, after a
        int bTicks = 0;
        a.OnTimer = [&] {
            b.SetEnabled(false);
            // Timer a stops itself too, or at 200 it would switch b off again before b's tick.
            a.SetEnabled(false);
        };
        b.OnTimer = [&] { ++bTicks; };
        clock.Advance(100);
        QCOMPARE(bTicks, 0);
        b.SetEnabled(true);
        clock.Advance(100);
        QCOMPARE(bTicks, 1);
    }

    void aTickNeverInterruptsItsOwnHandler() {
        // A handler that keeps "a message box" open for 350 ms: the ticks that
        // fall due meanwhile are skipped, other timers go on.
        VirtualClock clock;
        Timer slowHandler(nullptr, 100, true);
        Timer other(nullptr, 100, true);
        std::vector<qint64> slowTicks;
        int otherTicks = 0;
        slowHandler.OnTimer = [&] {
            slowTicks.push_back(clock.Now());
            // Only the first call blocks, taking the clock from 100 to 450; the call at 500 must
            // not advance it again.
            if (slowTicks.size() == 1) {
                clock.Advance(350);
            }
        };
        other.OnTimer = [&] { ++otherTicks; };
        clock.Advance(500);
        QCOMPARE(slowTicks, (std::vector<qint64>{100, 500}));
        // One tick for each hundred up to 500: the outer Advance still ends at 500 and does not
        // add the 350 spent inside it.
        QCOMPARE(otherTicks, 5);
    }

    void aDestroyedTimerLeavesTheClock() {
        VirtualClock clock;
        auto* t = new Timer(nullptr, 10, true);
        delete t;
        clock.Advance(100);  // must not touch the deleted timer
        QCOMPARE(clock.Now(), 100);
    }
};

QTEST_GUILESS_MAIN(TimerTest)
#include "test_timer.moc"
