// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/sound/soundloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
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

// The installed places, relative to the program: where `cmake --install` puts
// the library and where the .deb does; the program in the build folder finds
// the built one the same way. The tests and the benchmarks name it.
QString DefaultFile() {
    const QDir programDir(QCoreApplication::applicationDirPath());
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

}  // namespace

const SoundLibrary& Library() {
    if (loaded) {
        return *loaded;
    }
    auto* library = new QLibrary(FileOverride().isEmpty() ? DefaultFile() : FileOverride());
    const auto entry = reinterpret_cast<SoundLibraryEntry>(library->resolve(kSoundLibraryEntry));
    if (!entry) {
        const QString reason = library->errorString();
        delete library;
        throw Error(CurrentMediaTexts().noSoundLibrary.arg(reason));
    }
    // Kept loaded, and in reach, for the rest of the run: its devices and the
    // audio thread live in it.
    static auto* const kept = new std::vector<QLibrary*>;
    kept->push_back(library);
    loaded = entry(&host);
    return *loaded;
}

const SoundLibrary* Loaded() {
    return loaded;
}

void SetFile(const QString& fileName) {
    FileOverride() = fileName;
    loaded = nullptr;
}

void SetBuiltFile(const QString& fileName) {
    BuiltFile() = fileName;
}

}  // namespace soundloader

}  // namespace toolkit
