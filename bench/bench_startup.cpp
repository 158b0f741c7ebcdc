// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the program starts and what it costs, beside two yardsticks: a
// bare Qt Widgets window of the menu's size (bench_bare_window), and the same
// window with one captioned button (its "--text"), the goals' yardstick,
// which loads fonts and lays out text as any window with words in it must.
//
// The program is started twice in each run: with an empty configuration
// folder, and with a music file stored, which the menu opens at start. All
// are started alternately, each with a configuration folder of its own, under the xcb platform on
// an X server of the bench's own (Xvfb on :88 unless told otherwise). The top-level window is found
// by its _NET_WM_PID when the server maps it, and two start-up times are taken from just before
// exec: to the first Expose of that window, which the server sends when it maps the window, before
// the program has drawn anything; and to the first frame the program really draws into it, as the
// DAMAGE extension reports it. Once the program has used no CPU for half a second, its peak
// resident memory (VmHWM) is read.
//
// Then the idle cost: each program sits for --idle seconds with only its
// window open, and the bench counts the CPU time and the voluntary context
// switches (wake-ups) of every thread. Kisakulma is measured twice: with no
// music, and with a stored music file that is opened at start but not
// played, so that the sound output is open and has nothing to play.
//
//   bench_startup [--runs N] [--idle SECONDS] [--display :N]
//                 [--program PATH] [--bare PATH] [--no-install] [--baseline PATH]
//
// --baseline measures another build of the program in the same runs, say one
// installed from an earlier commit, with and without music, so that a change
// to start-up is seen before and after on the same machine at the same moment.
// Without --program the bench installs the build into a temporary prefix
// (cmake --install) and starts the installed program; when that fails, it
// starts the program of the build folder, and says so.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

// After Qt: Xlib defines Bool, Status and the like as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QByteArray ReadProc(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A "Name:   value kB" line of a /proc status file.
long StatusField(const QByteArray& status, const char* name) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name) && line.size() > qsizetype(strlen(name)) &&
            line[qsizetype(strlen(name))] == ':') {
            return line.mid(qsizetype(strlen(name)) + 1).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

struct ThreadCost {
    QString name;
    double cpuMs = 0;
    long wakeUps = 0;  // voluntary context switches
};

// Every thread of the process, by thread id.
std::map<QString, ThreadCost> Threads(pid_t pid) {
    std::map<QString, ThreadCost> threads;
    const QString dir = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = dir + u'/' + tid;
        ThreadCost cost;
        cost.name = QString::fromUtf8(ReadProc(task + QStringLiteral("/comm")).trimmed());
        // Nanoseconds on the CPU: finer than the ticks of /proc/PID/stat.
        cost.cpuMs =
            ReadProc(task + QStringLiteral("/schedstat")).split(' ').value(0).toDouble() / 1e6;
        cost.wakeUps =
            StatusField(ReadProc(task + QStringLiteral("/status")), "voluntary_ctxt_switches");
        threads[tid] = cost;
    }
    return threads;
}

double CpuMs(pid_t pid) {
    double sum = 0;
    for (const auto& [tid, cost] : Threads(pid)) {
        sum += cost.cpuMs;
    }
    return sum;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;  // a window may be gone before the bench looks at it
}

struct Started {
    pid_t pid = 0;
    double exposeMs = -1;       // exec to the first Expose; -1 when none came
    double drawnMs = -1;        // exec to the first frame drawn; -1 when unknown
    bool exposeMissed = false;  // timed at the map instead, and nothing drawn is known
    bool damageBeforeExpose = false;
};

class Bench {
public:
    explicit Bench(Display* display) : display_(display) {
        int errorBase = 0;
        if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
            damageEventBase_ = -1;
        }
        root_ = DefaultRootWindow(display_);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XSetErrorHandler(IgnoreXErrors);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, True);
    }

    bool hasDamage() const { return damageEventBase_ >= 0; }

    // Starts the program with a fresh configuration folder and waits for the
    // first frame it draws.
    Started Start(const QString& path, const QString& config, const char* argument = nullptr) {
        XSync(display_, True);  // drop what earlier programs left
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
                entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
                env.push_back(entry);
            }
        }
        env.push_back("XDG_CONFIG_HOME=" + config.toStdString());
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back(std::string("DISPLAY=") + DisplayString(display_));
        env.push_back("SDL_AUDIODRIVER=dummy");  // no sound card here
        std::vector<char*> envp;
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        const std::string file = path.toStdString();
        const std::string log = (config + QStringLiteral("/output.txt")).toStdString();

        Started started;
        const double start = NowMs();
        started.pid = fork();
        if (started.pid == 0) {
            if (FILE* out = fopen(log.c_str(), "w")) {
                dup2(fileno(out), 1);
                dup2(fileno(out), 2);
            }
            char* argv[] = {const_cast<char*>(file.c_str()), const_cast<char*>(argument), nullptr};
            execve(file.c_str(), argv, envp.data());
            _exit(127);
        }

        Window window = 0;
        double mappedMs = -1;
        std::vector<Damage> damages;
        const int fd = ConnectionNumber(display_);
        auto done = [this, &damages, &started] {
            for (const Damage damage : damages) {
                XDamageDestroy(display_, damage);  // gone already when its window is
            }
            XFlush(display_);
            return started;
        };
        while (NowMs() - start < 30000) {
            if (!XPending(display_)) {
                pollfd p{fd, POLLIN, 0};
                poll(&p, 1, mappedMs < 0 ? 100 : 10);
                int status = 0;
                if (waitpid(started.pid, &status, WNOHANG) == started.pid) {
                    fprintf(stderr, "%s ended before its first frame\n", file.c_str());
                    started.pid = 0;
                    return done();
                }
                if (started.exposeMs < 0 && mappedMs >= 0 && NowMs() - mappedMs > 2000) {
                    started.exposeMs = mappedMs - start;
                    started.exposeMissed = true;
                    return done();
                }
                if (started.exposeMs >= 0 && NowMs() - start - started.exposeMs > 10000) {
                    fprintf(stderr, "%s drew nothing in 10 s\n", file.c_str());
                    return done();
                }
                continue;
            }
            XEvent e;
            XNextEvent(display_, &e);
            const double at = NowMs();
            if (e.type == CreateNotify && e.xcreatewindow.parent == root_) {
                // Watch it before it can be mapped; a window created and
                // mapped faster than this is timed at its map.
                XSelectInput(display_, e.xcreatewindow.window, ExposureMask);
                if (hasDamage()) {
                    damages.push_back(
                        XDamageCreate(display_, e.xcreatewindow.window, XDamageReportNonEmpty));
                }
                XFlush(display_);
            } else if (e.type == MapNotify && e.xmap.event == root_ && !window &&
                       PidOf(e.xmap.window) == started.pid) {
                window = e.xmap.window;
                mappedMs = at;
            } else if (e.type == Expose && window && e.xexpose.window == window) {
                if (started.exposeMs < 0) {
                    started.exposeMs = at - start;
                }
                if (!hasDamage()) {
                    return done();
                }
            } else if (hasDamage() && e.type == damageEventBase_ + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(e);
                // A window with a background is painted by the server itself
                // when it is mapped, and that damage comes before the Expose;
                // Qt's windows have none, but the bench must not depend on it.
                // The program's own drawing can only follow the map, so damage
                // counts as drawn once the Expose has come; any earlier is
                // emptied, so that the next change is reported again.
                if (window && damage.drawable == window && started.exposeMs >= 0) {
                    started.drawnMs = at - start;
                    return done();
                }
                started.damageBeforeExpose |= window && damage.drawable == window;
                XDamageSubtract(display_, damage.damage, None, None);
            }
        }
        fprintf(stderr, "%s showed no window in 30 s\n", file.c_str());
        return done();
    }

    Display* display() const { return display_; }

private:
    pid_t PidOf(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data && count == 1 && format == 32) {
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        }
        if (data) {
            XFree(data);
        }
        return pid;
    }

    Display* display_;
    Window root_;
    Atom pidAtom_;
    int damageEventBase_ = -1;
};

// Waits until the process has used no CPU for half a second (at most 10 s).
void WaitIdle(pid_t pid) {
    double last = CpuMs(pid);
    int quiet = 0;
    const double start = NowMs();
    while (quiet < 5 && NowMs() - start < 10000) {
        usleep(100000);
        const double now = CpuMs(pid);
        quiet = now - last < 0.5 ? quiet + 1 : 0;
        last = now;
    }
}

long PeakKb(pid_t pid) {
    return StatusField(ReadProc(QStringLiteral("/proc/%1/status").arg(pid)), "VmHWM");
}

// The shared objects mapped into the process.
int SharedObjects(pid_t pid) {
    QSet<QByteArray> files;
    for (const QByteArray& line : ReadProc(QStringLiteral("/proc/%1/maps").arg(pid)).split('\n')) {
        const QByteArray file = line.mid(line.indexOf('/'));
        if (line.contains('/') && file.contains(".so")) {
            files.insert(file);
        }
    }
    return int(files.size());
}

void End(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 30; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct Figures {
    double median, low, high, q1, q3;
};

Figures Summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&values](double p) {
        const double i = p * double(values.size() - 1);
        const size_t below = size_t(i);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (i - double(below));
    };
    return {at(0.5), values.front(), values.back(), at(0.25), at(0.75)};
}

void PrintRow(const char* what, const char* unit, const std::vector<double>& values) {
    const Figures f = Summary(values);
    printf("  %-26s median %8.1f %s   quartiles %8.1f – %-8.1f  range %8.1f – %.1f\n", what,
           f.median, unit, f.q1, f.q3, f.low, f.high);
}

// A WAV of one second of silence, for the music that is opened at start.
void WriteSilence(const QString& path) {
    const quint32 rate = 44100, bytes = rate * 4;
    QByteArray data("RIFF");
    auto put32 = [&data](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&data](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + bytes);
    data.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    data.append("data");
    put32(bytes);
    data.append(QByteArray(bytes, '\0'));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(data);
    }
}

// Stores a music file as the program's own in a configuration folder.
void StoreMusic(const QTemporaryDir& config) {
    const QString wav = config.filePath(QStringLiteral("hiljaisuus.wav"));
    WriteSilence(wav);
    QFile ini(config.filePath(QStringLiteral("Kisakulma (voi poistaa).ini")));
    if (ini.open(QIODevice::WriteOnly)) {
        ini.write(QStringLiteral("[Musiikki]\npolku=%1\n").arg(wav).toUtf8());
    }
}

void MeasureIdle(Bench& bench, const char* what, const QString& path, int seconds, bool withMusic,
                 const char* argument = nullptr) {
    QTemporaryDir config;
    if (withMusic) {
        StoreMusic(config);
    }
    const Started started = bench.Start(path, config.path(), argument);
    if (started.pid <= 0 || started.exposeMs < 0) {
        End(started.pid);
        return;
    }
    WaitIdle(started.pid);
    const auto before = Threads(started.pid);
    usleep(useconds_t(seconds) * 1000000);
    const auto after = Threads(started.pid);
    double cpu = 0;
    long wakeUps = 0;
    QStringList perThread;
    for (const auto& [tid, end] : after) {
        const auto was = before.find(tid);
        const ThreadCost begin = was == before.end() ? ThreadCost{} : was->second;
        cpu += end.cpuMs - begin.cpuMs;
        wakeUps += end.wakeUps - begin.wakeUps;
        perThread << QStringLiteral("%1 %2 ms/%3")
                         .arg(end.name)
                         .arg(end.cpuMs - begin.cpuMs, 0, 'f', 1)
                         .arg(end.wakeUps - begin.wakeUps);
    }
    // The shared objects tell whether the music really was opened: the sound
    // library and SDL are loaded only then.
    printf("  %-26s CPU %6.1f ms, %4ld wake-ups in %d s, %d shared objects   [%s]\n", what, cpu,
           wakeUps, seconds, SharedObjects(started.pid),
           qPrintable(perThread.join(QStringLiteral(", "))));
    End(started.pid);
}

// Installs the build into a temporary prefix; the installed program, or
// nothing when the build has no install rules.
std::optional<QString> Install(const QTemporaryDir& prefix) {
    QProcess cmake;
    cmake.start(QStringLiteral("cmake"),
                {QStringLiteral("--install"), QStringLiteral(KISAKULMA_BUILD_DIR),
                 QStringLiteral("--prefix"), prefix.path()});
    if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0) {
        return std::nullopt;
    }
    const QString program = prefix.filePath(QStringLiteral("bin/kisakulma"));
    return QFileInfo(program).isExecutable() ? std::optional(program) : std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 10;
    int idleSeconds = 10;
    QString displayName = QStringLiteral(":88");
    QString program;
    QString bare = QStringLiteral(KISAKULMA_BARE_WINDOW);
    bool install = true;
    QString baseline;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString value = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (arg == QLatin1String("--runs")) {
            runs = std::max(1, value.toInt()), ++i;
        } else if (arg == QLatin1String("--idle")) {
            idleSeconds = std::max(0, value.toInt()), ++i;
        } else if (arg == QLatin1String("--display")) {
            displayName = value, ++i;
        } else if (arg == QLatin1String("--program")) {
            program = value, ++i;
        } else if (arg == QLatin1String("--bare")) {
            bare = value, ++i;
        } else if (arg == QLatin1String("--no-install")) {
            install = false;
        } else if (arg == QLatin1String("--baseline")) {
            baseline = value, ++i;
        } else {
            fprintf(stderr,
                    "usage: %s [--runs N] [--idle SECONDS] [--display :N] [--program PATH] "
                    "[--bare PATH] [--no-install] [--baseline PATH]\n",
                    argv[0]);
            return 2;
        }
    }

    QTemporaryDir prefix;
    const char* layout = "given";
    if (program.isEmpty()) {
        const std::optional<QString> installed = install ? Install(prefix) : std::nullopt;
        program = installed.value_or(QStringLiteral(KISAKULMA_PROGRAM));
        layout = installed ? "installed into a temporary prefix" : "build folder";
    }

    // An X server of our own unless one already answers on the display.
    pid_t server = 0;
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.constData());
    if (!display) {
        server = fork();
        if (server == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", name.constData(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !display; ++i) {
            usleep(100000);
            display = XOpenDisplay(name.constData());
        }
        if (!display) {
            fprintf(stderr, "no X server on %s\n", name.constData());
            End(server);
            return 1;
        }
    }

    Bench bench(display);
    if (!bench.hasDamage()) {
        fprintf(stderr, "the X server on %s has no DAMAGE extension\n", name.constData());
        XCloseDisplay(display);
        End(server);
        return 1;
    }
    printf("program (%s): %s\nbare window: %s\nX server %s%s, %d runs each, alternately\n", layout,
           qPrintable(program), qPrintable(bare), name.constData(),
           server ? " (Xvfb started by the bench)" : "", runs);
    printf("load average at start: %s\n",
           ReadProc(QStringLiteral("/proc/loadavg")).trimmed().constData());

    struct Subject {
        const char* what;
        QString path;
        const char* argument;
        bool withMusic = false;
        std::vector<double> expose = {}, drawn = {}, peak = {}, objects = {};
        int exposeMissed = 0, damageBeforeExpose = 0;
    };
    std::vector<Subject> subjects = {{"bare window", bare, nullptr},
                                     {"bare window with text", bare, "--text"},
                                     {"kisakulma", program, nullptr},
                                     {"kisakulma, music stored", program, nullptr, true}};
    if (!baseline.isEmpty()) {
        printf("baseline: %s\n", qPrintable(baseline));
        subjects.push_back({"kisakulma, baseline", baseline, nullptr});
        subjects.push_back({"kisakulma, baseline, music", baseline, nullptr, true});
    }
    const Subject& bareWindow = subjects[0];
    const Subject& withText = subjects[1];
    for (int run = 0; run < runs; ++run) {
        for (Subject& subject : subjects) {
            QTemporaryDir config;
            if (subject.withMusic) {
                StoreMusic(config);
            }
            const Started started = bench.Start(subject.path, config.path(), subject.argument);
            if (started.pid <= 0 || started.exposeMs < 0) {
                End(started.pid);
                continue;
            }
            subject.exposeMissed += started.exposeMissed;
            subject.damageBeforeExpose += started.damageBeforeExpose;
            WaitIdle(started.pid);
            const long peak = PeakKb(started.pid);
            subject.objects.push_back(SharedObjects(started.pid));
            End(started.pid);
            subject.expose.push_back(started.exposeMs);
            if (started.drawnMs >= 0) {
                subject.drawn.push_back(started.drawnMs);
            }
            subject.peak.push_back(double(peak) / 1024);
        }
    }
    for (const Subject& subject : subjects) {
        if (subject.expose.empty() || subject.drawn.empty()) {
            fprintf(stderr, "no complete run of the %s\n", subject.what);
            XCloseDisplay(display);
            End(server);
            return 1;
        }
    }

    auto print = [&subjects](const char* title, const char* unit,
                             std::vector<double> Subject::*values) {
        printf("\n%s:\n", title);
        for (const Subject& subject : subjects) {
            PrintRow(subject.what, unit, subject.*values);
        }
    };
    print("start-up, exec to the first Expose of the window (mapped, nothing drawn yet)", "ms",
          &Subject::expose);
    print("start-up, exec to the first frame drawn into the window (DAMAGE)", "ms",
          &Subject::drawn);
    print("peak resident memory (VmHWM) once idle", "MiB", &Subject::peak);
    print("shared objects mapped once idle", "", &Subject::objects);
    for (const Subject& subject : subjects) {
        if (subject.exposeMissed) {
            printf(
                "(%s: %d runs timed at the map, with no drawn frame: the window was mapped "
                "before the bench saw it)\n",
                subject.what, subject.exposeMissed);
        }
        if (subject.damageBeforeExpose) {
            printf("(%s: %d runs had damage before the first Expose, not counted as drawn)\n",
                   subject.what, subject.damageBeforeExpose);
        }
    }

    auto ratio = [](const Subject& measured, const Subject& yardstick,
                    std::vector<double> Subject::*values) {
        return Summary(measured.*values).median / Summary(yardstick.*values).median;
    };
    // One table for each way the program starts, the baseline beside it
    // started the same way.
    auto ratios = [&](const char* title, const Subject& measured, const Subject* before) {
        printf("\n%s\n  %-40s %7s  %7s  %7s\n", title, "kisakulma / yardstick", "Expose", "drawn",
               "VmHWM");
        std::vector<std::pair<const Subject*, const char*>> rows = {
            {&bareWindow, "bare window (no goal)"},
            {&withText, "bare window with text (goals' yardstick)"}};
        if (before) {
            rows.push_back({before, "baseline (the same program before)"});
        }
        for (const auto& [yardstick, label] : rows) {
            printf("  %-40s %6.2f×  %6.2f×  %6.2f×\n", label,
                   ratio(measured, *yardstick, &Subject::expose),
                   ratio(measured, *yardstick, &Subject::drawn),
                   ratio(measured, *yardstick, &Subject::peak));
        }
    };
    const bool withBaseline = subjects.size() > 4;
    ratios("ratio of the medians:", subjects[2], withBaseline ? &subjects[4] : nullptr);
    ratios("ratio of the medians, music stored:", subjects[3],
           withBaseline ? &subjects[5] : nullptr);
    printf("goals against the bare window with text: start-up ≤ 1.10×, peak memory ≤ 1.13×\n");

    if (idleSeconds > 0) {
        printf(
            "\nidle, only the window open (CPU time, voluntary context switches; per thread "
            "name ms/wake-ups):\n");
        MeasureIdle(bench, "bare window", bare, idleSeconds, false);
        MeasureIdle(bench, "bare window with text", bare, idleSeconds, false, "--text");
        MeasureIdle(bench, "kisakulma", program, idleSeconds, false);
        MeasureIdle(bench, "kisakulma, music stopped", program, idleSeconds, true);
    }

    XCloseDisplay(display);
    End(server);
    return 0;
}
