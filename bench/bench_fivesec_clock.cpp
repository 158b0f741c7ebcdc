// SPDX-License-Identifier: GPL-3.0-or-later
// How true the 5sek clocks run in real time: both 100 ms clocks are started
// as at "NYT" while a 40 ms timer moves a picture in another window, and the
// 50th tick of each is compared with a monotonic clock. Prints the error of
// every run and the median and worst over the runs.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/countdown.h"
#include "games/fivesec/Unit2.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/time/timer.h"

using namespace toolkit;

namespace {
constexpr int kTicks = 50;
constexpr int kRuns = 7;
constexpr double kExpectedMs = kTicks * 100.0;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double>& values) {
    double worst = 0;
    for (double v : values) {
        worst = std::max(worst, std::abs(v));
    }
    return worst;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    QTextStream out(stdout);

    TForm2 game;
    game.Show();

    // The other window's moving picture, as in the games with flying objects.
    Form other(QStringLiteral("Kuva"), 400, 100);
    other.SetDesignedPosition(0, 0);
    Image picture(&other, 0, 34, 32, 32);
    picture.Canvas().Brush.Color = Qt::red;
    picture.Canvas().Ellipse(0, 0, 32, 32);
    Timer mover(&other, 40, true);
    mover.OnTimer = [&] { picture.move((picture.x() + 4) % other.width(), picture.y()); };
    other.Show();

    QElapsedTimer monotonic;
    std::vector<double> errors[2];
    for (int run = 0; run < kRuns; ++run) {
        int ticks[2] = {0, 0};
        QEventLoop loop;
        auto count = [&](int player) {
            if (++ticks[player] == kTicks) {
                errors[player].push_back(monotonic.nsecsElapsed() / 1e6 - kExpectedMs);
                if (ticks[1 - player] >= kTicks) {
                    loop.quit();
                }
            }
        };
        game.Timer2->OnTimer = [&] {
            game.Timer2Timer();
            count(0);
        };
        game.Timer3->OnTimer = [&] {
            game.Timer3Timer();
            count(1);
        };
        // The countdown's last step starts both clocks, as in play.
        game.Label12->setText(Countdown::Tee);
        monotonic.start();
        game.Timer1Timer();
        loop.exec();
        game.Timer2->SetEnabled(false);
        game.Timer3->SetEnabled(false);
        out << QStringLiteral("run %1: 50th tick %2 ms (player 1), %3 ms (player 2)\n")
                   .arg(run + 1)
                   .arg(errors[0].back(), 0, 'f', 3)
                   .arg(errors[1].back(), 0, 'f', 3);
        out.flush();
    }
    for (int player = 0; player < 2; ++player) {
        out << QStringLiteral(
                   "player %1's clock, error of the 50th tick over %2 runs: median "
                   "%3 ms, worst %4 ms\n")
                   .arg(player + 1)
                   .arg(kRuns)
                   .arg(Median(errors[player]), 0, 'f', 3)
                   .arg(Worst(errors[player]), 0, 'f', 3);
    }
    return 0;
}
