#include "games/fivesec/Unit2.h"

TForm2::TForm2() : Form(QStringLiteral("Kisakulma - 5sek"), 348, 348) {
    OnClose = [this] { FormClose(); };
}

void TForm2::FormClose() {
    MainForm()->Show();
    Hide();
}
