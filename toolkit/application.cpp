#include "toolkit/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdlib>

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
std::function<void()> sessionEnd;

void EndSession() {
    if (terminated) {
        std::_Exit(0);  // asked again while ending: stop waiting for anything
    }
    if (sessionEnd) {
        sessionEnd();
    }
}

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
}

void OnSessionEnd(std::function<void()> endSession) {
    sessionEnd = std::move(endSession);
#ifdef Q_OS_UNIX
    WatchSignals();
#endif
    // The desktop's logout asks first; closing the main window the normal way
    // stores what the player would lose.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(
            app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { EndSession(); },
            Qt::DirectConnection);
    }
}

}  // namespace toolkit
