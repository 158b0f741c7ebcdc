// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// 42 drops by turns, blue first, that fill the board without a line of four,
// and the same game with its last red counter making one: the board's tests
// and the window's play them through.
inline const QString kDrawGame = QStringLiteral("527321255352474421577234343376616576661141");
inline const QString kLastCounterWins =
    QStringLiteral("527321255352474421577234343376616576661114");
