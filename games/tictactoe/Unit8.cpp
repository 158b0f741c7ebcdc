// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/Unit8.h"

#include "games/tictactoe/Unit9.h"
#include "toolkit/fonts.h"

using namespace toolkit;

TForm8::TForm8() : Form(QStringLiteral("Nimen anto..."), 378, 200) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16));

    Label1 = new Label(this, QStringLiteral("Vastustaja1:"), 24, 16, 89, 20);
    Label2 = new Label(this, QStringLiteral("Vastustaja2:"), 232, 16, 89, 20);
    Edit1 = new Edit(this, QStringLiteral("Sinä"), 16, 56, 121, 28);
    Edit2 = new Edit(this, QStringLiteral("Minä"), 224, 56, 121, 28);
    Edit1->setAccessibleName(QStringLiteral("Vastustaja1:n nimi"));
    Edit2->setAccessibleName(QStringLiteral("Vastustaja2:n nimi"));
    Button1 = new Button(this, QStringLiteral("OK"), 144, 144, 75, 25);
    SetDefaultButton(Button1);
    SetTabOrder({Edit1, Edit2, Button1});

    OnClose = [this] { FormClose(); };
    Button1->OnClick = [this] { Button1Click(); };
}

void TForm8::Button1Click() {
    // The fields keep what was typed for the next visit.
    Hide();
    game_->OpenWithNames(Edit1->text(), Edit2->text());
}

void TForm8::FormClose() {
    // The close box hides this window itself; the game stays hidden.
    MainForm()->Show();
}
