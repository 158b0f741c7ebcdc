// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/sound/soundloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QThread>
#include <thread>
#include <utility>
#include <vector>

#include "toolkit/error.h"

namespace toolkit {

void DeliverSoundEnded();

namespace soundloader {

namespace {

const SoundLibrary* loaded = nullptr;
QString& FileOverride() {
    static QString file;
    return file;
}
QString& BuiltFile() {
    static QString file;
    return file;
}

void PostSoundEnded() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &DeliverSoundEnded, Qt::QueuedConnection);
    }
}

const SoundHost host = {&CurrentMediaTexts, &PostSoundEnded};

// The program's folder. The early load runs beside the application object's
// construction, which fills the application's own cache of the path, so that
// load never asks the application: it reads the link itself.
QString ProgramDir(bool early) {
    if (!early && QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

// The installed places, relative to the program: where `cmake --install` puts
// the library and where the .deb does; the program in the build folder finds
// the built one the same way. The tests and the benchmarks name it.
QString DefaultFile(bool early) {
    const QDir programDir(ProgramDir(early));
    QString first;
    for (const QString& dir : QStringLiteral(KISAKULMA_SOUND_RELATIVE_DIRS).split(u':')) {
        const QString installed =
            QDir::cleanPath(programDir.filePath(dir + QStringLiteral("/" KISAKULMA_SOUND_FILE)));
        if (QFileInfo::exists(installed)) {
            return installed;
        }
        if (first.isEmpty()) {
            first = installed;
        }
    }
    if (!BuiltFile().isEmpty()) {
        return BuiltFile();
    }
    // Named in the error of a program that finds none.
    return first;
}

// Loads the library, or raises Error with the program's text for why not.
const SoundLibrary& Load(bool early = false) {
    if (loaded) {
        return *loaded;
    }
    auto* library = new QLibrary(FileOverride().isEmpty() ? DefaultFile(early) : FileOverride());
    const auto entry = reinterpret_cast<SoundLibraryEntry>(library->resolve(kSoundLibraryEntry));
    if (!entry) {
        const QString reason = library->errorString();
        delete library;
        if (early) {
            // The texts belong to the window thread, whose own load tells it.
            throw Error(reason);
        }
        throw Error(CurrentMediaTexts().noSoundLibrary.arg(reason));
    }
    // Kept loaded, and in reach, for the rest of the run: its devices and the
    // audio thread live in it.
    static auto* const kept = new std::vector<QLibrary*>;
    kept->push_back(library);
    loaded = entry(&host);
    return *loaded;
}

// Until it is joined, the early load owns everything above; it is joined
// before any other use, and at the end of the run at the latest.
struct EarlyLoad {
    std::thread thread;
    void Wait() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    ~EarlyLoad() { Wait(); }
};

// Made after the names it reads, so that a run that ends while it loads
// joins it before they go.
EarlyLoad& Early() {
    (void)FileOverride();
    (void)BuiltFile();
    static EarlyLoad early;
    return early;
}

}  // namespace

void LoadEarly(std::function<bool()> wanted) {
    // Qt takes the first thread that asks for its thread data for the main
    // thread, and the load makes objects of Qt's: this one asks first.
    (void)QThread::currentThread();
    EarlyLoad& early = Early();
    early.Wait();
    early.thread = std::thread([wanted = std::move(wanted)] {
        if (!wanted()) {
            return;
        }
        try {
            Load(/*early=*/true);
        } catch (...) {
            // Told where a player opens the music, by the load there.
        }
    });
}

const SoundLibrary& Library() {
    Early().Wait();
    return Load();
}

const SoundLibrary* Loaded() {
    Early().Wait();
    return loaded;
}

void SetFile(const QString& fileName) {
    Early().Wait();
    FileOverride() = fileName;
    loaded = nullptr;
}

void SetBuiltFile(const QString& fileName) {
    BuiltFile() = fileName;
}

}  // namespace soundloader

}  // namespace toolkit
