// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/highscoretable.h"

#include "common/settingsstore.h"

namespace {
const QString kNoOne = QStringLiteral("(ei kukaan)");

QString NameKey(int place) {
    return QStringLiteral("Nimi%1").arg(place + 1);
}

// All six values of one table come from one reading of the store, so that
// another running copy writing meanwhile cannot mix two tables.
HighScoreTable TableOf(const SettingsSection& values, const HighScoreLayout& layout) {
    HighScoreTable table;
    for (int i = 0; i < 3; ++i) {
        table.places[i].name = values.ReadText(NameKey(i), kNoOne);
        table.places[i].score = values.ReadNumber(layout.scoreNames[i], 0);
    }
    return table;
}

// The six values of a table in the order they are written: names, then scores.
QList<std::pair<QString, QString>> TextsOf(const HighScoreTable& table,
                                           const HighScoreLayout& layout) {
    QList<std::pair<QString, QString>> texts;
    for (int i = 0; i < 3; ++i) {
        texts.append({NameKey(i), table.places[i].name});
    }
    for (int i = 0; i < 3; ++i) {
        texts.append({layout.scoreNames[i], QString::number(table.places[i].score)});
    }
    return texts;
}
}  // namespace

void HighScoreTable::Insert(const QString& name, int score) {
    // Compared from the top, so that even a table stored out of order gets
    // the same places as always.
    if (score > places[0].score) {
        places[2] = places[1];
        places[1] = places[0];
        places[0] = Place{name, score};
    } else if (score > places[1].score) {
        places[2] = places[1];
        places[1] = Place{name, score};
    } else {
        places[2] = Place{name, score};
    }
}

QString HighScoreSection(const HighScoreLayout& layout, Difficulty level) {
    return layout.sectionStem + LevelSuffix(level);
}

HighScoreTable LoadTable(const SettingsStore& store, const HighScoreLayout& layout,
                         const QString& section) {
    return TableOf(store.ReadSection(section), layout);
}

void StoreTable(SettingsStore& store, const HighScoreLayout& layout, const QString& section,
                const HighScoreTable& table) {
    // One change, so that a refused write never leaves half a table behind.
    store.WriteTexts(section, TextsOf(table, layout));
}

HighScoreTable InsertIntoStoredTable(SettingsStore& store, const HighScoreLayout& layout,
                                     const QString& section, const QString& name, int score) {
    HighScoreTable table;
    store.UpdateSection(section, [&](const SettingsSection& current) {
        table = TableOf(current, layout);
        if (!table.Qualifies(score)) {
            return QList<std::pair<QString, QString>>();
        }
        table.Insert(name, score);
        return TextsOf(table, layout);
    });
    return table;
}

QString RecordsText(const HighScoreTable& table, Difficulty level) {
    QString text;
    switch (level) {
        case Difficulty::Helppo:
            text = QStringLiteral("Ennätykset, helppo:      ");
            break;
        case Difficulty::Normaali:
            text = QStringLiteral("Ennätykset, normaali:      ");
            break;
        case Difficulty::Vaikea:
            text = QStringLiteral("Ennätykset, vaikea:      ");
            break;
    }
    for (int i = 0; i < 3; ++i) {
        const HighScoreTable::Place& place = table.places[i];
        text += place.name + u':' + QString::number(place.score) +
                (i < 2 ? QStringLiteral("!    ") : QStringLiteral("!"));
    }
    return text;
}
