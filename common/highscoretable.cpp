#include "common/highscoretable.h"

#include "common/settingsstore.h"

namespace {
const QString kNoOne = QStringLiteral("(ei kukaan)");

QString NameKey(int place) {
    return QStringLiteral("Nimi%1").arg(place + 1);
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
    const SettingsSection values = store.ReadSection(section);
    HighScoreTable table;
    for (int i = 0; i < 3; ++i) {
        table.places[i].name = values.ReadText(NameKey(i), kNoOne);
        table.places[i].score = values.ReadNumber(layout.scoreNames[i], 0);
    }
    return table;
}

void StoreTable(SettingsStore& store, const HighScoreLayout& layout, const QString& section,
                const HighScoreTable& table) {
    // One change, so that a refused write never leaves half a table behind.
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < 3; ++i) {
        values.append({NameKey(i), table.places[i].name});
    }
    for (int i = 0; i < 3; ++i) {
        values.append({layout.scoreNames[i], QString::number(table.places[i].score)});
    }
    store.WriteTexts(section, values);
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
