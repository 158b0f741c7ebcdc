#include <QApplication>

#include "app/Unit1.h"
#include "app/windowset.h"
#include "toolkit/application.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Also the caption of message boxes. No display name: Qt would append it
    // to every window caption.
    QApplication::setApplicationName(QStringLiteral("Kisakulma"));
    // The program ends when the menu closes, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::InstallFontSubstitutes();
    toolkit::SetUnknownErrorText(QStringLiteral("Tuntematon virhe."));

    WindowSet windows;
    toolkit::OnSessionEnd([&windows] { windows.Form1->Close(); });
    windows.Form1->Show();
    return QApplication::exec();
}
