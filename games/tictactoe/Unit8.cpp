#include "games/tictactoe/Unit8.h"

TForm8::TForm8() : Form(QStringLiteral("Nimen anto..."), 378, 200) {
    OnClose = [this] { FormClose(); };
}

void TForm8::FormClose() {
    // The close box hides this window itself.
    MainForm()->Show();
}
