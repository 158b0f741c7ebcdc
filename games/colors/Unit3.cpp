#include "games/colors/Unit3.h"

TForm3::TForm3() : Form(QStringLiteral("Kisakulma - Värit"), 374, 372) {
    OnClose = [this] { FormClose(); };
}

void TForm3::FormClose() {
    MainForm()->Show();
    Hide();
}
