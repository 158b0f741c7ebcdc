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
#include <QStringDecoder>
#include <QThread>

#include "toolkit/error.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

// The store file is a plain INI-like text file owned by this code rather than
// QSettings' IniFormat, which reads a hand-edited "a, b" as a list, gives a
// leading "@" a meaning of its own and percent-encodes non-ASCII names. Going
// through QSettings with a format of our own does not help either: it drops
// everything it parsed when a single line is bad, and after a refused write it
// keeps the value pending in state shared by every later QSettings on the same
// path, which then fail on opening and read back the unsaved value.
//
// The format: UTF-8, where a line that is not UTF-8 is read as Windows-1252,
// the 8-bit code page these files were once written in; "[Section]" lines; "name=value" lines;
// blank lines and lines starting with ';' or '#' are skipped. A value is taken as written with
// surrounding whitespace trimmed, unless it is in double quotes, where \\ \"
// \n \r \t are escapes and any other backslash stays as it is.

namespace {

const QString kStoreName = QStringLiteral("Kisakulma (voi poistaa)");

QString& LocationOverride() {
    static QString path;
    return path;
}

struct Entry {
    QString name;
    QString text;
};

struct Section {
    QString name;  // empty for the names before the first "[...]" line
    QList<Entry> entries;
};

using Tree = QList<Section>;

Section* FindSection(Tree& tree, const QString& name) {
    for (Section& section : tree) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

Entry* FindEntry(Section& section, const QString& name) {
    for (Entry& entry : section.entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

QHash<QString, QString> TextsOf(Tree& tree, const QString& sectionName) {
    QHash<QString, QString> texts;
    if (const Section* section = FindSection(tree, sectionName)) {
        for (const Entry& entry : section->entries) {
            texts.insert(entry.name, entry.text);
        }
    }
    return texts;
}

void Set(Tree& tree, const QString& sectionName, const QString& name, const QString& text) {
    Section* section = FindSection(tree, sectionName);
    if (section == nullptr) {
        tree.append(Section{sectionName, {}});
        section = &tree.last();
    }
    if (Entry* entry = FindEntry(*section, name)) {
        entry->text = text;
    } else {
        section->entries.append(Entry{name, text});
    }
}

QString Unquote(const QString& text) {
    if (text.size() < 2 || !text.startsWith(u'"')) {
        return text;
    }
    QString result;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // A quote before the end means the text was never quoted as a whole.
            return i == text.size() - 1 ? result : text;
        }
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            switch (next.unicode()) {
                case u'\\':
                case u'"':
                    result += next;
                    break;
                case u'n':
                    result += u'\n';
                    break;
                case u'r':
                    result += u'\r';
                    break;
                case u't':
                    result += u'\t';
                    break;
                default:
                    // Keeps a hand-quoted Windows path such as "C:\Musiikki" intact.
                    result += c;
                    result += next;
                    break;
            }
            continue;
        }
        result += c;
    }
    return text;
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return true;
        }
    }
    return false;
}

QString Quote(const QString& text) {
    const bool needsQuotes =
        text != text.trimmed() || text.startsWith(u'"') || HasControlCharacter(text);
    if (!needsQuotes) {
        return text;
    }
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\\':
                result += QStringLiteral("\\\\");
                break;
            case u'"':
                result += QStringLiteral("\\\"");
                break;
            case u'\n':
                result += QStringLiteral("\\n");
                break;
            case u'\r':
                result += QStringLiteral("\\r");
                break;
            case u'\t':
                result += QStringLiteral("\\t");
                break;
            default:
                result += c;
                break;
        }
    }
    result += u'"';
    return result;
}

QString FromWindows1252(const QByteArray& bytes) {
    // Latin-1 but for 0x80 … 0x9F; the five bytes the code page leaves out
    // keep their own code points, so that nothing is lost.
    static constexpr char16_t k80To9F[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(k80To9F[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// Fills tree with every line that makes sense and returns false if some line
// did not, so that the caller can keep a copy of the file before rewriting it.
bool Parse(const QByteArray& data, Tree& tree) {
    bool clean = true;
    Section* section = nullptr;
    bool inBadSection = false;
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) {
            end = data.size();
        }
        const QByteArray bytes = data.mid(start, end - start);
        start = end + 1;

        // QString::fromUtf8 would drop a U+FEFF that begins the line, and the
        // line would then no longer match its bytes.
        QString line = QStringDecoder(QStringConverter::Utf8,
                                      QStringConverter::Flag::ConvertInitialBom)(bytes);
        if (line.toUtf8() != bytes) {
            line = FromWindows1252(bytes);
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            inBadSection = !line.endsWith(u']') || name.isEmpty();
            if (inBadSection) {
                clean = false;
                continue;
            }
            section = FindSection(tree, name);
            if (section == nullptr) {
                tree.append(Section{name, {}});
                section = &tree.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals).trimmed();
        if (equals < 0 || name.isEmpty()) {
            clean = false;
            continue;
        }
        if (inBadSection) {
            // Filing these under the previous section would move them on the next write.
            clean = false;
            continue;
        }
        if (section == nullptr) {
            tree.append(Section{QString(), {}});
            section = &tree.last();
        }
        const QString text = Unquote(line.mid(equals + 1).trimmed());
        if (Entry* entry = FindEntry(*section, name)) {
            entry->text = text;
        } else {
            section->entries.append(Entry{name, text});
        }
    }
    return clean;
}

QByteArray Serialize(const Tree& tree) {
    QString out;
    for (const Section& section : tree) {
        if (!section.name.isEmpty()) {
            if (!out.isEmpty()) {
                out += u'\n';
            }
            out += u'[' + section.name + QStringLiteral("]\n");
        }
        for (const Entry& entry : section.entries) {
            out += entry.name + u'=' + Quote(entry.text) + u'\n';
        }
    }
    // A first name that begins with U+FEFF would be read back as a byte-order
    // mark and lose it; a mark of its own before it is the one taken away.
    if (out.startsWith(QChar(0xFEFF))) {
        out.prepend(QChar(0xFEFF));
    }
    return out.toUtf8();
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
    Tree tree;
    Parse(data, tree);
    result.texts_ = TextsOf(tree, section);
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
    Tree tree;
    const bool clean = Parse(data, tree);
    SettingsSection current;
    current.texts_ = TextsOf(tree, section);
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
        Set(tree, section, name, text);
    }

    // Replacing the file whole means a reader never sees half of it; the
    // save file syncs it to the disk before it takes the old one's place.
    QSaveFile file(location_);
    const QByteArray bytes = Serialize(tree);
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

bool ParseSettingsFile(const QByteArray& data, QList<SettingsFileValue>& values) {
    Tree tree;
    const bool clean = Parse(data, tree);
    values.clear();
    for (const Section& section : tree) {
        for (const Entry& entry : section.entries) {
            values.append({section.name, entry.name, entry.text});
        }
    }
    return clean;
}

QByteArray SerializeSettingsFile(const QList<SettingsFileValue>& values) {
    Tree tree;
    for (const SettingsFileValue& value : values) {
        Set(tree, value.section, value.name, value.text);
    }
    return Serialize(tree);
}
