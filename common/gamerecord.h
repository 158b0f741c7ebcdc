// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

// A person's wins, draws and losses against one opponent.
struct Tally {
    int wins = 0;
    int draws = 0;
    int losses = 0;

    bool operator==(const Tally&) const = default;
};

// How a game ended for the person.
enum class GameResult { Win, Draw, Loss };

// "Tulokset: V voittoa, T tasapeliä, H häviötä", each with its singular for 1.
QString TallyText(const Tally& tally);

// The person's record against each opponent, kept in one section of the
// settings store, one value an opponent: the three numbers as "V T H". A
// result the store refused is kept here and stored with the next one, so
// that none is lost while the program runs; the record shown counts it too.
class GameRecord {
public:
    explicit GameRecord(QString section);

    // The record against this opponent (a value name of the section): the
    // stored one and the results not yet stored.
    Tally Read(const QString& opponent) const;
    // A finished game against this opponent. Stored at once, with every
    // result the store refused before, as one write. When the store refuses
    // this one too, it throws toolkit::Error, and the results wait for the
    // next count.
    void Count(const QString& opponent, GameResult result);

private:
    QString section_;
    QHash<QString, Tally> unstored_;
};
