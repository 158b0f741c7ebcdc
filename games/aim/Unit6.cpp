#include "games/aim/Unit6.h"

TForm6::TForm6() : Form(QStringLiteral("Kisakulma - Tähtäys"), 323, 454) {
    OnClose = [this] { FormClose(); };
}

void TForm6::FormClose() {
    Hide();
    MainForm()->Show();
}
