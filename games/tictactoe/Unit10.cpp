#include "games/tictactoe/Unit10.h"

TForm10::TForm10() : Form(QStringLiteral("Ohje"), 538, 345) {}
