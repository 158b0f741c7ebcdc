// SPDX-License-Identifier: GPL-3.0-or-later
// What the row games cost while they play: Väistely and Tähtäys each run at
// Vaikea for 10 s of real time with all nine rows in flight (a picture that
// is parked takes off again at once). Prints the process CPU time per second
// of play, the spread of the tick times of the nine flight timers, and what
// the window repainted: moving a picture should repaint its old and new
// places only, never the whole window.
//
// In Väistely the circle waits between two rows, where no triangle meets it;
// in Tähtäys the gun moves to each target at Left 144 and shoots it, so that
// none escapes or collides and the beam and "PUM!" are drawn as in play.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "games/aim/Unit6.h"
#include "games/dodge/Unit5.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/time/timer.h"

using namespace toolkit;

namespace {
constexpr int kPlayMs = 10000;
constexpr int kRows = 9;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The machine's load over the last minute, for judging the tick times.
QString LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("?");
    }
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 0);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

// Counts what the window itself repaints: its background under the pictures.
class PaintMeter : public QObject {
public:
    int paints = 0;
    int wholeWindow = 0;
    qint64 area = 0;
    QRect largest;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRegion& region = static_cast<QPaintEvent*>(e)->region();
            ++paints;
            if (QRegion(widget->rect()).subtracted(region).isEmpty()) {
                ++wholeWindow;
            }
            for (const QRect& r : region) {
                area += qint64(r.width()) * r.height();
                if (r.width() * r.height() > largest.width() * largest.height()) {
                    largest = r;
                }
            }
        }
        return false;
    }
};

// The machine's own floor: nine idle 40 ms timers of the same kind, staggered
// as the rows are, on an empty event loop.
void Floor(QTextStream& out) {
    constexpr int kMs = 5000;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> errors;
    std::array<qint64, kRows> start{};
    std::array<int, kRows> ticks{};
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < kRows; ++i) {
        timers.push_back(std::make_unique<Timer>(nullptr, 40, false));
        timers[i]->OnTimer = [&, i] {
            errors.push_back((clock.nsecsElapsed() - start[i]) / 1e6 - 40.0 * ++ticks[i]);
        };
        QTimer::singleShot(i * 40 / kRows, Qt::PreciseTimer, [&, i] {
            timers[i]->SetEnabled(true);
            start[i] = clock.nsecsElapsed();
        });
    }
    QEventLoop loop;
    QTimer::singleShot(kMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    out << QStringLiteral(
               "Idle timers for comparison, %1 s, load average %2: lateness p50 %3 ms, p99 %4 "
               "ms, worst %5 ms\n")
               .arg(kMs / 1000)
               .arg(LoadAverage())
               .arg(Percentile(errors, 0.5), 0, 'f', 3)
               .arg(Percentile(errors, 0.99), 0, 'f', 3)
               .arg(Percentile(errors, 1.0), 0, 'f', 3);
    out.flush();
}

template <typename Window>
struct RowGame {
    QString name;
    Window& window;
    std::array<Timer*, kRows> timers;
    std::array<Image*, kRows> pictures;
    std::array<void (Window::*)(), kRows> steps;
    std::function<void()> atNyt;
    std::function<void(int row)> afterStep;
};

template <typename Window>
void Play(RowGame<Window> game, QTextStream& out) {
    Window& w = game.window;
    w.Show();
    w.StaticText1Click();  // Normaali → Vaikea
    w.Button1Click();
    for (int i = 0; i < 4; ++i) {
        w.Timer11Timer();  // straight to "NYT"
    }
    game.atNyt();
    const int interval = game.timers[0]->Interval();

    // A tick's error is its lateness against its timer's schedule: a period
    // starts when the timer is enabled, and its k-th tick is due k intervals on.
    QElapsedTimer clock;
    clock.start();
    bool measuring = false;
    std::array<qint64, kRows> periodStart{};
    std::array<int, kRows> ticks{};
    std::vector<double> errors;
    for (int i = 0; i < kRows; ++i) {
        game.timers[i]->OnTimer = [&, i] {
            const qint64 now = clock.nsecsElapsed();
            ++ticks[i];
            if (measuring) {
                errors.push_back((now - periodStart[i]) / 1e6 - double(ticks[i]) * interval);
            }
            (w.*game.steps[i])();
            game.afterStep(i);
            if (!game.timers[i]->Enabled()) {
                // Parked: back in flight at once, on a fresh period.
                game.timers[i]->SetEnabled(true);
                periodStart[i] = clock.nsecsElapsed();
                ticks[i] = 0;
            }
        };
        // Take-offs spread over one step, as the launcher spreads them.
        QTimer::singleShot(i * interval / kRows, Qt::PreciseTimer, [&, i] {
            game.timers[i]->SetEnabled(true);
            periodStart[i] = clock.nsecsElapsed();
        });
    }
    {
        QEventLoop settle;
        QTimer::singleShot(500, Qt::PreciseTimer, &settle, &QEventLoop::quit);
        settle.exec();
    }

    PaintMeter meter;
    w.installEventFilter(&meter);
    measuring = true;
    const double cpuBefore = ProcessCpuMs();
    const qint64 wallBefore = clock.nsecsElapsed();
    QEventLoop loop;
    QTimer::singleShot(kPlayMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    const double wallS = (clock.nsecsElapsed() - wallBefore) / 1e9;
    w.removeEventFilter(&meter);
    measuring = false;
    const bool stillPlaying = w.Timer12->Enabled();
    w.Close();

    const double client = w.width() * w.height();
    out << QStringLiteral("%1 at Vaikea, %2 s of play, nine rows in flight, load average %3%4\n")
               .arg(game.name)
               .arg(wallS, 0, 'f', 2)
               .arg(LoadAverage())
               .arg(stillPlaying ? QString() : QStringLiteral(" (THE GAME ENDED EARLY)"));
    out << QStringLiteral("  CPU: %1 ms per second of play = %2 % of one core\n")
               .arg(cpuMs / wallS, 0, 'f', 2)
               .arg(cpuMs / wallS / 10, 0, 'f', 2);
    out << QStringLiteral(
               "  flight ticks: %1 (%2 ms apart); lateness p50 %3 ms, p99 %4 ms, worst %5 ms\n")
               .arg(errors.size())
               .arg(interval)
               .arg(Percentile(errors, 0.5), 0, 'f', 3)
               .arg(Percentile(errors, 0.99), 0, 'f', 3)
               .arg(Percentile(errors, 1.0), 0, 'f', 3);
    out << QStringLiteral(
               "  window repaints: %1, %2 of the whole window; %3 % of the window's area a "
               "repaint on average; largest piece %4 × %5 px\n")
               .arg(meter.paints)
               .arg(meter.wholeWindow)
               .arg(meter.paints ? 100.0 * meter.area / meter.paints / client : 0, 0, 'f', 2)
               .arg(meter.largest.width())
               .arg(meter.largest.height());
    out.flush();
}
}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    QTextStream out(stdout);

    Form menu(QStringLiteral("Kisakulma"), 100, 100);
    menu.Show();
    TForm5 dodge;
    TForm6 aim;
    Floor(out);

    Play(RowGame<TForm5>{QStringLiteral("Väistely"),
                         dodge,
                         {dodge.Timer2, dodge.Timer3, dodge.Timer4, dodge.Timer5, dodge.Timer6,
                          dodge.Timer7, dodge.Timer8, dodge.Timer9, dodge.Timer10},
                         {dodge.Image2, dodge.Image3, dodge.Image4, dodge.Image5, dodge.Image6,
                          dodge.Image7, dodge.Image8, dodge.Image9, dodge.Image10},
                         {&TForm5::Timer2Timer, &TForm5::Timer3Timer, &TForm5::Timer4Timer,
                          &TForm5::Timer5Timer, &TForm5::Timer6Timer, &TForm5::Timer7Timer,
                          &TForm5::Timer8Timer, &TForm5::Timer9Timer, &TForm5::Timer10Timer},
                         [&] { dodge.Image1->move(0, rows::MiddleRow + rows::RowSpacing / 2); },
                         [](int) {}},
         out);

    const std::array targets = {aim.Image2, aim.Image3, aim.Image4, aim.Image5, aim.Image6,
                                aim.Image7, aim.Image8, aim.Image9, aim.Image10};
    Play(RowGame<TForm6>{QStringLiteral("Tähtäys"),
                         aim,
                         {aim.Timer2, aim.Timer3, aim.Timer4, aim.Timer5, aim.Timer6, aim.Timer7,
                          aim.Timer8, aim.Timer9, aim.Timer10},
                         targets,
                         {&TForm6::Timer2Timer, &TForm6::Timer3Timer, &TForm6::Timer4Timer,
                          &TForm6::Timer5Timer, &TForm6::Timer6Timer, &TForm6::Timer7Timer,
                          &TForm6::Timer8Timer, &TForm6::Timer9Timer, &TForm6::Timer10Timer},
                         [] {},
                         [&](int i) {
                             if (targets[i]->x() == 144) {
                                 aim.Image1->move(0, targets[i]->y());
                                 QChar shot(u' ');
                                 aim.FormKeyPress(shot);
                             }
                         }},
         out);
    return 0;
}
