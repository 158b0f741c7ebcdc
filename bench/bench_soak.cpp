// SPDX-License-Identifier: GPL-3.0-or-later
// The soak's long run: every window played for an hour of virtual time (or
// as long as the first argument says, in minutes), printing the player's
// actions per second of real time, the heap in use and the peak memory.
//
//   bench_soak [minutes] [window name …]
//
// KISAKULMA_SOAK_SEED fixes the seed; otherwise each run draws a new one.
#include <QApplication>
#include <QTextStream>
#include <random>

#include "tests/app/soakwindows.h"
#include "tests/support/testsupport.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    testsupport::InitApplication();
    const QStringList args = QCoreApplication::arguments().mid(1);
    const double minutes = args.isEmpty() ? 60.0 : args.first().toDouble();
    const QStringList only = args.mid(1);

    QTextStream out(stdout);
    out << QStringLiteral("%1 min of virtual time per window\n").arg(minutes);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("window"), -18)
               .arg(QStringLiteral("seed"), 11)
               .arg(QStringLiteral("actions"), 8)
               .arg(QStringLiteral("wall s"), 8)
               .arg(QStringLiteral("act/s"), 7)
               .arg(QStringLiteral("heap KiB q/end/growth"), 22)
               .arg(QStringLiteral("peak RSS KiB"), 13);
    out.flush();
    int failures = 0;
    std::random_device entropy;
    for (const SoakWindow& window : SoakWindows()) {
        if (!only.isEmpty() && !only.contains(QString::fromUtf8(window.name))) {
            continue;
        }
        const unsigned seed = testsupport::SoakDriver::SeedFromEnvironment(entropy());
        const testsupport::SoakFigures f =
            PlaySoak(window, seed, static_cast<qint64>(minutes * 60'000));
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(QString::fromUtf8(window.name), -18)
                   .arg(seed, 11)
                   .arg(f.actions, 8)
                   .arg(f.wallSeconds, 8, 'f', 1)
                   .arg(f.wallSeconds > 0 ? f.actions / f.wallSeconds : 0.0, 7, 'f', 0)
                   .arg(QStringLiteral("%1/%2/%3")
                            .arg(f.heapWarmKb)
                            .arg(f.heapEndKb)
                            .arg(f.heapGrowthKb),
                        22)
                   .arg(f.peakRssKb, 13);
        if (!f.failure.isEmpty()) {
            out << f.failure << '\n';
            ++failures;
        }
        out.flush();
    }
    return failures == 0 ? 0 : 1;
}
