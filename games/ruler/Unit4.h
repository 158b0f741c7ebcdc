#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/keyedit.h"
#include "toolkit/timer.h"

// Viivain: a ruler hangs with its 0 mark level with two lines, falls after a
// random wait, and the player stops it with the catch key; the mark at the
// lines shows how far it fell.
class TForm4 : public toolkit::Form {
    Q_OBJECT
public:
    TForm4();

    toolkit::Bevel* Bevel1;
    toolkit::Bevel* Bevel2;
    toolkit::Image* Image1;
    toolkit::Button* Button1;
    toolkit::Label* Label1;
    toolkit::KeyEdit* Edit1;
    toolkit::Timer* Timer1;
    toolkit::Timer* Timer2;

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
