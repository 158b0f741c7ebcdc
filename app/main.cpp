// SPDX-License-Identifier: GPL-3.0-or-later
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <cstdio>
#include <future>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "app/Unit1.h"
#include "app/windowset.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/messages.h"
#include "toolkit/session/application.h"
#include "toolkit/session/desktop.h"
#include "toolkit/sound/soundloader.h"

namespace {

// In the program's one language, like everything else it says to a player;
// the version line is a name and a number, for package tools too.
const char* const kUsage =
    "Käyttö: kisakulma [--help | --version]\n"
    "Kahdeksan pientä peliä yhdelle tai kahdelle pelaajalle samalla koneella.\n"
    "Ilman valitsimia avaa pelien valikon.\n"
    "\n"
    "  --help     näyttää tämän ohjeen ja lopettaa\n"
    "  --version  näyttää ohjelman version ja lopettaa\n"
    "\n"
    "Lisätietoja: man kisakulma\n";

// The window system's own options, which Qt takes and a player may know from
// other programs: a session manager restores the program with "-session ID",
// and "-platform wayland" or "-style" choose as their variables do.
constexpr std::array<std::string_view, 11> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style"};
constexpr std::array<std::string_view, 2> kQtFlags = {"reverse", "nograb"};

// The option's name without its one or two dashes and any "=value".
std::string_view OptionName(std::string_view arg) {
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

bool Among(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Answers the options that need no desktop; nullopt when the program is to
// start.
std::optional<int> AnswerOptions(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            // For a terminal and a package manager; the windows show no version.
            std::printf("Kisakulma %s\n", KISAKULMA_VERSION);
            return 0;
        }
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg.starts_with('-') && arg.size() > 1) {
            const std::string_view name = OptionName(arg);
            if (Among(name, kQtFlags)) {
                continue;
            }
            if (Among(name, kQtOptionsWithValue)) {
                if (arg.find('=') == std::string_view::npos) {
                    if (i + 1 == argc) {
                        std::fprintf(
                            stderr,
                            "kisakulma: valitsimelta ”%s” puuttuu arvo. Ohje: kisakulma --help\n",
                            argv[i]);
                        return 2;
                    }
                    ++i;
                }
                continue;
            }
        }
        std::fprintf(stderr, "kisakulma: tuntematon %s ”%s”. Ohje: kisakulma --help\n",
                     arg.starts_with('-') ? "valitsin" : "argumentti", argv[i]);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = AnswerOptions(argc, argv)) {
        return *status;
    }
    // Music opened at start needs the sound library, dozens of shared
    // libraries: they load while the display connection opens.
    toolkit::soundloader::LoadEarly(&TForm1::OpensMusicAtStart);
    // Reading the font configuration and listing the installed fonts are the
    // largest cost of the first text laid out. A thread of its own does both
    // while this one sets up the display connection and starts on the menu;
    // Qt's font database takes a lock, so a text laid out meanwhile waits.
    std::promise<void> applicationReady;
    std::thread fonts([ready = applicationReady.get_future()] {
        FcInit();
        ready.wait();
        QFontDatabase::families();
    });
    const auto app = toolkit::ConnectToDesktop(
        argc, argv,
        "Kisakulma tarvitsee graafisen työpöydän (X11 tai Wayland), mutta yhteyttä siihen ei "
        "saatu.");
    applicationReady.set_value();
    // Also the caption of message boxes. No display name: Qt would append it
    // to every window caption.
    QApplication::setApplicationName(QStringLiteral("Kisakulma"));
    // Wayland's app id, by which a dock or task bar finds the menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KISAKULMA_APP_ID));
    QApplication::setApplicationVersion(QStringLiteral(KISAKULMA_VERSION));
    // The program ends when the menu closes, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    toolkit::InstallFontSubstitutes();
    toolkit::SetUnknownErrorText(QStringLiteral("Tuntematon virhe."));
    // Qt's own dialogs (file dialog, message box buttons) speak Finnish too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    // From the start: a message box of the menu's creation may already be
    // open when the program is told to end.
    HandleSessionEnd();

    WindowSet windows(WindowSet::ShowMenu::AsSoonAsCreated);
    fonts.join();
    if (toolkit::Terminated()) {
        return 0;
    }
    return toolkit::Run();
}
