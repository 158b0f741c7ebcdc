// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One value of a store file; values come in the order of the file.
struct SettingsFileValue {
    QString section;  // empty for the values before the first section line
    QString name;
    QString text;
    bool operator==(const SettingsFileValue&) const = default;
};

// The contents of a store file: sections of named texts, in the order of the
// file. Only the format: where the file lives, its lock and how it is
// replaced are the store's.
class SettingsFile {
public:
    // Takes every line of the bytes that makes sense; false if some line did
    // not, so that the store can keep a copy of the file before rewriting it.
    bool Parse(const QByteArray& data);
    QByteArray Serialize() const;

    // The values of one section by name; empty if there is no such section.
    QHash<QString, QString> Texts(const QString& section) const;
    // Adds the section and the value where missing.
    void Set(const QString& section, const QString& name, const QString& text);
    QList<SettingsFileValue> Values() const;

private:
    struct Entry {
        QString name;
        QString text;
    };
    struct Section {
        QString name;  // empty for the names before the first "[...]" line
        QList<Entry> entries;
    };
    Section* FindSection(const QString& name);
    static Entry* FindEntry(Section& section, const QString& name);

    QList<Section> sections_;
};

// A character below space, or DEL: never in a name, and quoted in a text.
bool HasControlCharacter(const QString& text);

// For tools and tests that check the format on its own.
bool ParseSettingsFile(const QByteArray& data, QList<SettingsFileValue>& values);
QByteArray SerializeSettingsFile(const QList<SettingsFileValue>& values);
