// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/keyedit.h"
#include "toolkit/time/timer.h"

// Viivain: a ruler hangs with its 0 mark level with two lines, falls after a
// random wait, and the player stops it with the catch key; the mark at the
// lines shows how far it fell.
class TForm4 : public toolkit::Form {
    Q_OBJECT
public:
    TForm4();

    toolkit::Bevel* Bevel1;    // the line left of the ruler; the mark at it is the result
    toolkit::Bevel* Bevel2;    // the same line right of the ruler
    toolkit::Image* Image1;    // the ruler, scale 0–10, 0 at the bottom
    toolkit::Button* Button1;  // "Aloita": hangs the ruler and starts a drop
    toolkit::Label* Label1;    // "Nappi:", caption of the catch key
    toolkit::KeyEdit* Edit1;   // the catch key, "a" at first; locked during a drop
    toolkit::Timer* Timer1;    // the random wait of 1–3 s before the ruler falls
    toolkit::Timer* Timer2;    // the fall: 20 px every 50 ms until caught or gone

    void FormActivate();
    void Button1Click();
    void Timer1Timer();
    void Timer2Timer();
    void FormKeyPress(QChar& Key);
    void Edit1Exit();
    void FormClose();

private:
    void DrawRuler();
    // Back to idle: both timers off, "Aloita" and the key field usable.
    void StopDrop();

    bool Caught = false;
    bool RulerDrawn = false;
};
