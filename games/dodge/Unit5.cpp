#include "games/dodge/Unit5.h"

TForm5::TForm5() : Form(QStringLiteral("Kisakulma - Väistely"), 323, 453) {
    OnClose = [this] { FormClose(); };
}

void TForm5::FormClose() {
    Hide();
    MainForm()->Show();
}
