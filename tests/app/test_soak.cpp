// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "tests/app/soakwindows.h"
#include "tests/support/testsupport.h"
#include "toolkit/form.h"
#include "toolkit/time/timer.h"
#include "toolkit/time/virtualclock.h"

using testsupport::SoakDriver;
using testsupport::SoakFigures;

Q_DECLARE_METATYPE(const SoakWindow*)

// Every window of the program, played for a few minutes of virtual time.
// KISAKULMA_SOAK_SEED replays one run; KISAKULMA_SOAK_MS plays longer.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    // A window whose close forgets its timer: the soak finds it, names the
    // seed and the last actions, and the seed plays the same run again.
    void aFailingRunNamesItsSeedAndReplays() {
        const auto play = [](unsigned seed) {
            toolkit::VirtualClock clock;
            testsupport::MessageRecorder messages;
            const auto menu = testsupport::ShowMenu();
            toolkit::Form game(QStringLiteral("Peli"), 200, 150);
            toolkit::Timer timer(&game, 100, false);
            auto* start = new toolkit::Button(&game, QStringLiteral("Aloita"), 10, 10, 80, 25);
            start->OnClick = [&timer] { timer.SetEnabled(true); };
            testsupport::SoakTarget target;
            target.name = QStringLiteral("Peli");
            target.form = &game;
            target.open = [&] {
                game.Show();
                menu->Hide();
            };
            game.OnClose = [&] { menu->Show(); };
            target.stoppedByClose = {&timer};
            SoakDriver driver(*menu, messages, clock, QString());
            return driver.Play(target, seed, 600'000).failure;
        };
        const QString failure = play(7);
        QVERIFY2(failure.contains(QStringLiteral("still runs")), qPrintable(failure));
        QVERIFY(failure.contains(QStringLiteral("KISAKULMA_SOAK_SEED=7")));
        const QStringList lines = failure.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 3 && lines.size() <= 3 + 20);  // at most the last 20 actions
        QVERIFY(lines.last().contains(QStringLiteral("close Peli")));
        QCOMPARE(play(7), failure);
    }

    void everyWindowSurvivesARestlessPlayer_data() {
        QTest::addColumn<const SoakWindow*>("window");
        for (const SoakWindow& w : SoakWindows()) {
            QTest::newRow(w.name) << &w;
        }
    }
    void everyWindowSurvivesARestlessPlayer() {
        QFETCH(const SoakWindow*, window);
        bool ok = false;
        const qint64 ms = qEnvironmentVariable("KISAKULMA_SOAK_MS").toLongLong(&ok);
        const qint64 virtualMs = ok && ms > 0 ? ms : 180'000;
        const SoakFigures figures =
            PlaySoak(*window, SoakDriver::SeedFromEnvironment(window->number), virtualMs);
        QVERIFY2(figures.failure.isEmpty(), qPrintable(figures.failure));
        QVERIFY(figures.actions > virtualMs / 1000);  // the player did play
        // Caches and first showings still settle in a short run, so only a
        // leak of a few kilobytes an action (a picture) shows here; smaller
        // ones show in the benchmark's hour.
        QVERIFY2(figures.heapGrowthKb < 4096,
                 qPrintable(QStringLiteral("the heap grows %1 KiB with play (%2 KiB after the "
                                           "first quarter, %3 KiB at the end)")
                                .arg(figures.heapGrowthKb)
                                .arg(figures.heapWarmKb)
                                .arg(figures.heapEndKb)));
    }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
