// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/gamerecord.h"

#include <QList>
#include <QStringList>
#include <utility>

#include "common/settingsstore.h"

namespace {

QString Counted(int n, const char* one, const char* many) {
    // Only 1 takes the singular, so zero wins read "0 voittoa".
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

// A text the program never wrote counts as no games.
Tally Parse(const QString& text) {
    // Empty parts are kept, so a doubled or trailing space makes more than three parts and the
    // whole text counts as zeros.
    const QStringList parts = text.split(u' ');
    if (parts.size() != 3) {
        return {};
    }
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        // One bad number discards all three: "3 x 1" gives 0, 0, 0, as does a number too large for
        // an int.
        if (!ok || numbers[i] < 0) {
            return {};
        }
    }
    return {numbers[0], numbers[1], numbers[2]};
}

QString Format(const Tally& tally) {
    // The order must match Parse: three wins and one loss become "3 0 1".
    return QStringLiteral("%1 %2 %3").arg(tally.wins).arg(tally.draws).arg(tally.losses);
}

Tally Sum(const Tally& a, const Tally& b) {
    return {a.wins + b.wins, a.draws + b.draws, a.losses + b.losses};
}

}  // namespace

QString TallyText(const Tally& tally) {
    return QStringLiteral("Tulokset: ") + Counted(tally.wins, "voitto", "voittoa") +
           QStringLiteral(", ") + Counted(tally.draws, "tasapeli", "tasapeliä") +
           QStringLiteral(", ") + Counted(tally.losses, "häviö", "häviötä");
}

GameRecord::GameRecord(QString section) : section_(std::move(section)) {}

Tally GameRecord::Read(const QString& opponent) const {
    const QString stored = SettingsStore().ReadText(section_, opponent, QString());
    return Sum(Parse(stored), unstored_.value(opponent));
}

void GameRecord::Count(const QString& opponent, GameResult result) {
    // A reference into the map, so the increment below changes the waiting tally itself.
    Tally& waiting = unstored_[opponent];
    ++(result == GameResult::Win    ? waiting.wins
       : result == GameResult::Draw ? waiting.draws
                                    : waiting.losses);
    // Read and written as one step: another running copy's games stay counted.
    SettingsStore().UpdateSection(section_, [this](const SettingsSection& current) {
        QList<std::pair<QString, QString>> texts;
        for (auto it = unstored_.cbegin(); it != unstored_.cend(); ++it) {
            // Adds to the text handed in by the update, not to an earlier Read: "3 0 1" with one
            // waiting win becomes "4 0 1".
            texts.append(
                {it.key(), Format(Sum(Parse(current.ReadText(it.key(), QString())), it.value()))});
        }
        return texts;
    });
    // Must follow the update, which reads these tallies; left in place, they would be added again
    // by the next Count or Read.
    unstored_.clear();
}
