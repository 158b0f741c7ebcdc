// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "common/difficulty.h"

class SettingsStore;

// Three places of a name and a score, place 1 the best, for one game and one
// difficulty level.
struct HighScoreTable {
    struct Place {
        QString name;
        int score = 0;
        bool operator==(const Place&) const = default;
    };
    std::array<Place, 3> places;

    // A score gets onto the table only by beating the third place.
    bool Qualifies(int score) const { return score > places[2].score; }
    // Puts a qualifying score in its place; a tie goes below the older entry
    // and the old third place drops off.
    void Insert(const QString& name, int score);

    bool operator==(const HighScoreTable&) const = default;
};

// Where one game keeps its tables: section stem ("Värit") and the value names
// of its scores ("Piste1" … or "Aika1" …).
struct HighScoreLayout {
    QString sectionStem;
    std::array<QString, 3> scoreNames;
};

// The section of a level: stem plus "H", "N" or "V".
QString HighScoreSection(const HighScoreLayout& layout, Difficulty level);

// Reads a table; missing places read as "(ei kukaan)" with 0, and nothing is written.
HighScoreTable LoadTable(const SettingsStore& store, const HighScoreLayout& layout,
                         const QString& section);
// Writes all six values of the table.
void StoreTable(SettingsStore& store, const HighScoreLayout& layout, const QString& section,
                const HighScoreTable& table);
// Puts a score into the table as it is stored now, read and written back as
// one step that no other running copy of the program can write into, so that
// a record it stored since this game ended stays. A score that no longer
// beats the third place is not inserted and nothing is written. Returns the
// table as it is stored afterwards.
HighScoreTable InsertIntoStoredTable(SettingsStore& store, const HighScoreLayout& layout,
                                     const QString& section, const QString& name, int score);

// The records message: one line, as the player sees it.
QString RecordsText(const HighScoreTable& table, Difficulty level);
