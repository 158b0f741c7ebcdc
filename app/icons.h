// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

// The window icons, 32 × 32 in the classic sixteen colours, drawn at the
// given pixel ratio.
namespace icons {
QImage Kisakulma(qreal ratio = 1);  // the menu, most games and the About window
QImage Shoot(qreal ratio = 1);
QImage TicTacToe(qreal ratio = 1);  // the name window and the board
QImage Help(qreal ratio = 1);
QIcon AsIcon(QImage (*draw)(qreal ratio));
}  // namespace icons
