// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settingsfile.h"

#include <QStringDecoder>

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

}  // namespace

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return true;
        }
    }
    return false;
}

SettingsFile::Section* SettingsFile::FindSection(const QString& name) {
    for (Section& section : sections_) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

SettingsFile::Entry* SettingsFile::FindEntry(Section& section, const QString& name) {
    for (Entry& entry : section.entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

QHash<QString, QString> SettingsFile::Texts(const QString& sectionName) const {
    QHash<QString, QString> texts;
    if (const Section* section = const_cast<SettingsFile*>(this)->FindSection(sectionName)) {
        for (const Entry& entry : section->entries) {
            texts.insert(entry.name, entry.text);
        }
    }
    return texts;
}

void SettingsFile::Set(const QString& sectionName, const QString& name, const QString& text) {
    Section* section = FindSection(sectionName);
    if (section == nullptr) {
        sections_.append(Section{sectionName, {}});
        section = &sections_.last();
    }
    if (Entry* entry = FindEntry(*section, name)) {
        entry->text = text;
    } else {
        section->entries.append(Entry{name, text});
    }
}

bool SettingsFile::Parse(const QByteArray& data) {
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
            section = FindSection(name);
            if (section == nullptr) {
                sections_.append(Section{name, {}});
                section = &sections_.last();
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
            sections_.append(Section{QString(), {}});
            section = &sections_.last();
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

QByteArray SettingsFile::Serialize() const {
    QString out;
    for (const Section& section : sections_) {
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

QList<SettingsFileValue> SettingsFile::Values() const {
    QList<SettingsFileValue> values;
    for (const Section& section : sections_) {
        for (const Entry& entry : section.entries) {
            values.append({section.name, entry.name, entry.text});
        }
    }
    return values;
}

bool ParseSettingsFile(const QByteArray& data, QList<SettingsFileValue>& values) {
    SettingsFile file;
    const bool clean = file.Parse(data);
    values = file.Values();
    return clean;
}

QByteArray SerializeSettingsFile(const QList<SettingsFileValue>& values) {
    SettingsFile file;
    for (const SettingsFileValue& value : values) {
        file.Set(value.section, value.name, value.text);
    }
    return file.Serialize();
}
