#pragma once

#include <QIcon>
#include <QImage>

// The window icons, 32 × 32 in the classic sixteen colours.
namespace icons {
QImage Kisakulma();  // the menu, most games and the About window
QImage Shoot();
QImage TicTacToe();  // the name window and the board
QImage Help();
QIcon AsIcon(const QImage& picture);
}  // namespace icons
