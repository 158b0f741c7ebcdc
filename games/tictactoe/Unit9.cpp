#include "games/tictactoe/Unit9.h"

TForm9::TForm9() : Form(QStringLiteral("Risti-nolla"), 536, 348) {
    OnClose = [this] { FormClose(); };
}

void TForm9::FormClose() {
    Hide();
    MainForm()->Show();
}
