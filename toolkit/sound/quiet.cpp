// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/sound/quiet.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace toolkit::sound {

namespace {

int depth = 0;
// Standard error as it was, while the libraries' goes nowhere; read by Qt's
// messages on any thread.
std::atomic<int> terminal = -1;
QtMessageHandler qtHandler = nullptr;

bool MessagesWanted() {
    const char* value = std::getenv(kSoundMessagesVariable);
    return value && *value;
}

// ALSA reports through a handler of its own, on whichever thread meets the
// fault (an underrun while playing, too). The library is the one SDL loads
// for its ALSA output, kept loaded so that the handler stays in place.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void SetAlsaHandler(bool wanted) {
    static const auto set = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        return alsa ? reinterpret_cast<int (*)(AlsaHandler)>(
                          dlsym(alsa, "snd_lib_error_set_handler"))
                    : nullptr;
    }();
    if (set) {
        set(wanted ? nullptr : &IgnoreAlsa);  // null: ALSA's own, to standard error
    }
}

// Qt's messages of the meantime, on any thread, to the terminal as Qt
// itself would write them.
void ToTerminal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(terminal, line.constData(), line.size());
}

void ReportTo(int fd) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer's finding inside a library is a real fault.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(fd)));
#else
    (void)fd;
#endif
}

}  // namespace

QuietLibraries::QuietLibraries() {
    if (depth++ > 0) {
        return;
    }
    const bool wanted = MessagesWanted();
    SetAlsaHandler(wanted);
    if (wanted) {
        return;
    }
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (null < 0 || saved < 0) {
        if (null >= 0) {
            ::close(null);
        }
        if (saved >= 0) {
            ::close(saved);
        }
        return;
    }
    terminal = saved;
    qtHandler = qInstallMessageHandler(&ToTerminal);
    ReportTo(saved);
    std::fflush(stderr);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietLibraries::~QuietLibraries() {
    if (--depth > 0 || terminal < 0) {
        return;
    }
    qInstallMessageHandler(qtHandler);
    std::fflush(stderr);
    ::dup2(terminal, STDERR_FILENO);
    ReportTo(STDERR_FILENO);
    ::close(terminal.exchange(-1));
}

}  // namespace toolkit::sound
