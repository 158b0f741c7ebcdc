// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"

class TForm9;

// The way into Ristinolla: the two players' names, handed to the game by OK.
class TForm8 : public toolkit::Form {
    Q_OBJECT
public:
    TForm8();

    // The game window that OK opens.
    void SetGameWindow(TForm9& game) { game_ = &game; }

    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Edit* Edit1;
    toolkit::Edit* Edit2;
    toolkit::Button* Button1;

    void Button1Click();
    void FormClose();

private:
    TForm9* game_ = nullptr;
};
