#include <QTest>

#include "tests/app/soakwindows.h"
#include "tests/support/testsupport.h"

using testsupport::SoakDriver;
using testsupport::SoakFigures;

Q_DECLARE_METATYPE(const SoakWindow*)

// Every window of the program, played for a few minutes of virtual time.
// KISAKULMA_SOAK_SEED replays one run; KISAKULMA_SOAK_MS plays longer.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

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
