#include "games/connectfour/Unit11.h"

TForm11::TForm11() : Form(QStringLiteral("Neljän suora"), 688, 505) {
    OnClose = [this] { FormClose(); };
}

void TForm11::FormClose() {
    MainForm()->Show();
    Hide();
}
