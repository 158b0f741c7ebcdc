// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/turningpoint.h"

namespace {
int Outcome(int value) {
    // Leaves only the sign: 7 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, so a slower win equals a quick
    // one.
    return (value > 0) - (value < 0);
}
}  // namespace

std::optional<int> TurningPoint(std::span<const MoveValue> moves, std::optional<int> winner) {
    for (size_t i = 0; i < moves.size(); ++i) {
        const int best = Outcome(moves[i].best);
        const int played = Outcome(moves[i].played);
        const int side = static_cast<int>(i % 2);
        // With winner 0, move 3 (side 1) going from 0 to -4 counts, as -1 < 0; the winner's own
        // slips never do.
        const bool threwAway = winner ? side != *winner && played < best : best > 0 && played <= 0;
        if (threwAway) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

QString TurningPointText(std::optional<int> move, int place, const QString& placeWord) {
    if (!move) {
        return QStringLiteral("Ei käännettä");
    }
    // Index 3 reads as move 4; place is shown unchanged.
    return QStringLiteral("Käänne: siirto %1, %2 %3").arg(*move + 1).arg(placeWord).arg(place);
}
