// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/session/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdlib>

#include "toolkit/event.h"
#include "toolkit/messages.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace toolkit {

namespace {
bool terminated = false;
bool running = false;
bool ending = false;      // the main window has begun to close
bool askedToEnd = false;  // by a signal or the desktop
std::function<void()> sessionEnd;
std::function<void()> sessionSave;

void EndSession() {
    if (askedToEnd || terminated) {
        std::_Exit(0);  // asked again while ending: stop waiting for anything
    }
    askedToEnd = true;
    if (ending) {
        // The main window is closing already and a box holds it: let it finish.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        return;
    }
    if (sessionEnd) {
        sessionEnd();
    }
}

// The real end of the desktop session reaches the program as a quit request,
// which Qt would carry out by closing every window, running the games' close
// handlers after the menu's; it ends the program the way a signal does.
class QuitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == QCoreApplication::instance() && e->type() == QEvent::Quit) {
            EndSession();
            return true;
        }
        return false;
    }
};

#ifdef Q_OS_UNIX
// A signal handler may do next to nothing: it writes one byte that the event
// loop then reads on the window thread.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void WatchSignals() {
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return;
    }
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] ssize_t got = ::read(signalPipe[0], &byte, 1);
        EndSession();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
#endif
}  // namespace

int Run() {
    running = true;
    const int code = QCoreApplication::exec();
    running = false;
    return code;
}

void Terminate() {
    terminated = true;
    // A box still open before the event loop has started would hold the end.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
    }
    // Not quit(): it would close every window, running the games' close
    // handlers after the menu's. Before the loop runs (tests, start-up) there
    // is nothing to leave.
    if (running) {
        QCoreApplication::exit(0);
    }
}

bool Terminated() {
    return terminated;
}

void ClearTerminated() {
    terminated = false;
    ending = false;
    askedToEnd = false;
}

void BeginEnd() {
    ending = true;
}

void OnSessionEnd(std::function<void()> endSession) {
    sessionEnd = std::move(endSession);
    static bool watching = false;
    if (watching) {
        return;
    }
    watching = true;
#ifdef Q_OS_UNIX
    WatchSignals();
#endif
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new QuitFilter(app));
    // Asked before a logout that may yet be cancelled, and at checkpoints:
    // the program stays. Qt's rules: no box without the desktop's leave, and
    // no quitting here.
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
        QObject::connect(
            gui, &QGuiApplication::commitDataRequest, gui,
            [](QSessionManager& manager) {
                bool asked = false;
                SaveSession([&] {
                    asked = true;
                    return manager.allowsInteraction();
                });
                if (asked) {
                    manager.release();
                }
            },
            Qt::DirectConnection);
    }
}

void OnSessionSave(std::function<void()> saveSession) {
    sessionSave = std::move(saveSession);
}

void SaveSession(const std::function<bool()>& mayInteract) {
    if (!sessionSave || ending || terminated) {
        return;
    }
    HeldMessages held;
    Dispatch(sessionSave);
    const auto messages = held.Take();
    if (!messages.empty() && mayInteract()) {
        for (const auto& [text, kind] : messages) {
            ShowMessage(text, kind);
        }
    }
}

}  // namespace toolkit
