// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QSettings;

// The values of one section as the store held them at one moment.
class SettingsSection {
public:
    // The stored text, or defaultText if the value is missing.
    QString ReadText(const QString& name, const QString& defaultText) const;
    // The stored text as a number if it is plain decimal within int range, else defaultNumber.
    int ReadNumber(const QString& name, int defaultNumber) const;

private:
    friend class SettingsStore;
    QHash<QString, QString> texts_;
};

// Everything the program keeps between runs: sections holding named text
// values. Numbers are kept as decimal text and flags as "1" / "0".
//
// Every write is on disk when the call returns, so a store can be opened in a
// handler and dropped afterwards, and another store or another running copy of
// the program sees the change at once. Failures throw toolkit::Error.
class SettingsStore {
public:
    // Another running copy of the program holds the store's lock only while it
    // rewrites the file, a few milliseconds. A write waits for it this long at
    // the most, and the window and every timer with it, so the wait ends well
    // before a player would see the game stall: a copy that holds the lock
    // longer is stuck, and the write is refused.
    static constexpr int kLockWaitMs = 500;

    // Opens the current user's store. Nothing is created on disk until a write.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // One read of the store for several values that belong together, so that
    // another running copy of the program writing meanwhile cannot mix versions.
    SettingsSection ReadSection(const QString& section) const;
    // The stored text, or defaultText if the section or the value is missing.
    QString ReadText(const QString& section, const QString& name, const QString& defaultText) const;
    // The stored text as a number if it is plain decimal within int range, else defaultNumber.
    int ReadNumber(const QString& section, const QString& name, int defaultNumber) const;

    void WriteText(const QString& section, const QString& name, const QString& text);
    void WriteNumber(const QString& section, const QString& name, int number);
    void WriteFlag(const QString& section, const QString& name, bool flag);
    // Several texts of one section as one change: all of them are stored, or
    // none when the store refuses the write.
    void WriteTexts(const QString& section, const QList<std::pair<QString, QString>>& texts);
    // Reads one section and stores the texts that change makes of it, as one
    // step that no other running copy of the program can write into: a value
    // derived from the stored ones loses nothing another copy stored in the
    // meantime. No texts from change means nothing is written. change must
    // not write to the store itself, and what it throws ends the step unwritten.
    using SectionChange =
        std::function<QList<std::pair<QString, QString>>(const SettingsSection& current)>;
    void UpdateSection(const QString& section, const SectionChange& change);

    // The store's file, or on Windows its registry key.
    static QString Location();
    // Puts the store in the given file instead; an empty path restores the usual place.
    static void SetLocation(const QString& filePath);

private:
    void Reopen() const;

    QString location_;
    bool registry_ = false;
    // Only for the Windows registry; the file is read and written directly.
    mutable std::unique_ptr<QSettings> registrySettings_;
};
