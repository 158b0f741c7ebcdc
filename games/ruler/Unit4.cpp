#include "games/ruler/Unit4.h"

TForm4::TForm4() : Form(QStringLiteral("Kisakulma - Viivain"), 312, 453) {
    OnClose = [this] { FormClose(); };
}

void TForm4::FormClose() {
    MainForm()->Show();
    Hide();
}
