// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/session/desktop.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace toolkit {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
const char* noDesktopLine = "";

// Said as Qt's own handler says them; inside a handler, where Qt prints what
// reaches it plainly, formatted here.
void SayHeld(bool insideHandler) {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (insideHandler) {
            std::fprintf(
                stderr, "%s\n",
                qFormatLogMessage(message.type, context, message.text).toLocal8Bit().constData());
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    held.clear();
}

void HoldOrExplain(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard<std::mutex> lock(heldLock);
    if (type != QtFatalMsg) {
        held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // While Qt connects, its fatal message is that no window system plugin
    // could open a connection. Someone who asks Qt why (QT_DEBUG_PLUGINS) is
    // told what it said on the way.
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
        SayHeld(true);
    }
    std::fprintf(stderr, "%s\n", noDesktopLine);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> ConnectToDesktop(int& argc, char** argv, const char* noDesktop) {
    noDesktopLine = noDesktop;
    const QtMessageHandler previous = qInstallMessageHandler(&HoldOrExplain);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    const std::lock_guard<std::mutex> lock(heldLock);
    SayHeld(false);
    return app;
}

}  // namespace toolkit
