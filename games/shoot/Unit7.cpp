#include "games/shoot/Unit7.h"

#include "common/credits.h"

TForm7::TForm7() : Form(QStringLiteral("Ammu - ") + AuthorCredit(), 465, 509) {
    SetDesignedPosition(213, 33);
    OnClose = [this] { FormClose(); };
}

void TForm7::FormClose() {
    Hide();
    MainForm()->Show();
}
