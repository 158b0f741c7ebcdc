// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settingsstore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include "common/settingsfile.h"
#include "toolkit/error.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

const QString kStoreName = QStringLiteral("Kisakulma (voi poistaa)");

QString& LocationOverride() {
    static QString path;
    return path;
}

QString Shown(const QString& location) {
    return QDir::toNativeSeparators(location);
}

toolkit::Error ReadError(const QString& location, bool registry) {
    const QString text = registry
                             ? QStringLiteral("Asetuksia ei voitu lukea rekisteriavaimesta \"%1\".")
                             : QStringLiteral("Asetuksia ei voitu lukea tiedostosta \"%1\".");
    return toolkit::Error(text.arg(Shown(location)));
}

toolkit::Error WriteError(const QString& location, bool registry) {
    const QString text =
        registry ? QStringLiteral("Asetuksia ei voitu tallentaa rekisteriavaimeen \"%1\".")
                 : QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".");
    return toolkit::Error(text.arg(Shown(location)));
}

// A missing file is an empty store; a file that is there but cannot be read is an error.
bool ReadFile(const QString& path, QByteArray& data) {
    if (!QFileInfo::exists(path)) {
        data.clear();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool SyncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

// A new file's name is on the disk only once its folder is; Windows has no
// such step.
bool SyncFolderOf(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    const int folder =
        open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    // Some file systems cannot sync a folder at all, and keep their names by other means.
    const bool synced = fsync(folder) == 0 || errno == EINVAL;
    close(folder);
    return synced;
#endif
}

// Keeps the bytes of a file that is about to be rewritten without its bad lines.
// Earlier copies are never replaced: NewOnly refuses an existing name even when
// another running copy of the program picks the same one at the same moment.
bool BackUp(const QString& path, const QByteArray& data) {
    for (int number = 0; number < 1000; ++number) {
        const QString copyPath = number == 0 ? path + QStringLiteral(".bak")
                                             : QStringLiteral("%1.%2.bak").arg(path).arg(number);
        QFile copy(copyPath);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // On the disk, name and all, before the file it keeps is replaced:
            // a power cut must not leave an empty copy beside the new file.
            return copy.write(data) == data.size() && copy.flush() && SyncToDisk(copy) &&
                   SyncFolderOf(copyPath);
        }
        if (!QFileInfo::exists(copyPath)) {
            return false;
        }
    }
    return false;
}

// A copy of the program killed between creating the lock file and writing its
// process id into it leaves an empty lock, which QLockFile takes for a live one
// for half a minute. A live copy fills it within microseconds.
constexpr int kEmptyLockStaleMs = 250;

bool IsAbandonedEmptyLock(const QLockFile& lock) {
    const QFileInfo info(lock.fileName());
    return info.exists() && info.size() == 0 &&
           info.lastModified().msecsTo(QDateTime::currentDateTime()) > kEmptyLockStaleMs;
}

// Tries often rather than through QLockFile's own lock(), which backs off to
// seconds between tries.
bool Lock(QLockFile& lock) {
    const QDeadlineTimer deadline(SettingsStore::kLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            return false;
        }
        if (IsAbandonedEmptyLock(lock)) {
            lock.removeStaleLockFile();
            continue;
        }
        QThread::msleep(2);
    }
    return true;
}

// Names have to survive both the file and the registry, where '/' and '\' split keys.
bool IsValidName(const QString& name) {
    if (name.isEmpty() || name != name.trimmed() || HasControlCharacter(name) ||
        name.startsWith(u';') || name.startsWith(u'#')) {
        return false;
    }
    for (const QChar c : name) {
        if (c == u'=' || c == u'[' || c == u']' || c == u'/' || c == u'\\') {
            return false;
        }
    }
    return true;
}

bool IsPlainDecimal(const QString& text) {
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == first) {
        return false;
    }
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore() : location_(Location()) {
#ifdef Q_OS_WIN
    registry_ = LocationOverride().isEmpty();
#endif
    if (registry_) {
        Reopen();
    }
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::Location() {
    if (!LocationOverride().isEmpty()) {
        return LocationOverride();
    }
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\") + kStoreName;
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kStoreName + QStringLiteral(".ini"));
#endif
}

void SettingsStore::SetLocation(const QString& filePath) {
    LocationOverride() = filePath;
}

void SettingsStore::Reopen() const {
    registrySettings_.reset();
    registrySettings_ = std::make_unique<QSettings>(location_, QSettings::NativeFormat);
}

QString SettingsSection::ReadText(const QString& name, const QString& defaultText) const {
    return texts_.value(name, defaultText);
}

int SettingsSection::ReadNumber(const QString& name, int defaultNumber) const {
    const QString text = ReadText(name, QString());
    if (!IsPlainDecimal(text)) {
        return defaultNumber;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : defaultNumber;
}

SettingsSection SettingsStore::ReadSection(const QString& section) const {
    SettingsSection result;
    if (registry_) {
        registrySettings_->beginGroup(section);
        for (const QString& name : registrySettings_->childKeys()) {
            const QVariant value = registrySettings_->value(name);
            if (value.isValid()) {
                result.texts_.insert(name, value.toString());
            }
        }
        registrySettings_->endGroup();
        if (registrySettings_->status() != QSettings::NoError) {
            Reopen();  // the status sticks to the object, and the next call deserves a fresh try
            throw ReadError(location_, true);
        }
        return result;
    }

    QByteArray data;
    if (!ReadFile(location_, data)) {
        throw ReadError(location_, false);
    }
    SettingsFile file;
    file.Parse(data);
    result.texts_ = file.Texts(section);
    return result;
}

QString SettingsStore::ReadText(const QString& section, const QString& name,
                                const QString& defaultText) const {
    return ReadSection(section).ReadText(name, defaultText);
}

int SettingsStore::ReadNumber(const QString& section, const QString& name,
                              int defaultNumber) const {
    return ReadSection(section).ReadNumber(name, defaultNumber);
}

void SettingsStore::WriteText(const QString& section, const QString& name, const QString& text) {
    WriteTexts(section, {{name, text}});
}

void SettingsStore::WriteTexts(const QString& section,
                               const QList<std::pair<QString, QString>>& texts) {
    UpdateSection(section, [&](const SettingsSection&) { return texts; });
}

void SettingsStore::UpdateSection(const QString& section, const SectionChange& change) {
    auto checkNames = [&](const QList<std::pair<QString, QString>>& texts) {
        QStringList names{section};
        for (const auto& [name, text] : texts) {
            names << name;
        }
        for (const QString& part : names) {
            if (!IsValidName(part)) {
                throw toolkit::Error(QStringLiteral("Asetuksen nimi \"%1\" ei kelpaa.").arg(part));
            }
        }
    };
    checkNames({});  // the section's own name, before anything is read

    if (registry_) {
        // The registry has no lock to share with another running copy.
        const QList<std::pair<QString, QString>> texts = change(ReadSection(section));
        checkNames(texts);
        if (texts.isEmpty()) {
            return;
        }
        for (const auto& [name, text] : texts) {
            registrySettings_->setValue(section + u'/' + name, text);
        }
        registrySettings_->sync();
        if (registrySettings_->status() != QSettings::NoError) {
            Reopen();
            throw WriteError(location_, true);
        }
        return;
    }

    const QFileInfo info(location_);
    if (!QDir().mkpath(info.absolutePath())) {
        throw WriteError(location_, false);
    }
    // Another running copy of the program may be writing too; the file is
    // read, changed and replaced as one step under the lock.
    QLockFile lock(location_ + QStringLiteral(".lock"));
    if (!Lock(lock)) {
        throw WriteError(location_, false);
    }
    QByteArray data;
    if (!ReadFile(location_, data)) {
        throw WriteError(location_, false);
    }
    SettingsFile contents;
    const bool clean = contents.Parse(data);
    SettingsSection current;
    current.texts_ = contents.Texts(section);
    const QList<std::pair<QString, QString>> texts = change(current);
    checkNames(texts);
    if (texts.isEmpty()) {
        return;
    }
    if (!clean && !BackUp(location_, data)) {
        throw toolkit::Error(QStringLiteral("Asetustiedosto \"%1\" on vioittunut, eikä siitä voitu "
                                            "tehdä varmuuskopiota. Asetuksia ei tallennettu.")
                                 .arg(Shown(location_)));
    }
    for (const auto& [name, text] : texts) {
        contents.Set(section, name, text);
    }

    // Replacing the file whole means a reader never sees half of it; the
    // save file syncs it to the disk before it takes the old one's place.
    QSaveFile file(location_);
    const QByteArray bytes = contents.Serialize();
    // Unbuffered: a buffered write that fails only at commit (a full disk)
    // goes unnoticed by QSaveFile, which then puts the cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        throw WriteError(location_, false);
    }
}

void SettingsStore::WriteNumber(const QString& section, const QString& name, int number) {
    WriteText(section, name, QString::number(number));
}

void SettingsStore::WriteFlag(const QString& section, const QString& name, bool flag) {
    WriteText(section, name, flag ? QStringLiteral("1") : QStringLiteral("0"));
}
