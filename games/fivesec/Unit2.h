#pragma once

#include <memory>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/keyedit.h"
#include "toolkit/timer.h"

class Countdown;

// 5sek: after the countdown each of two players presses their key when they
// think five seconds have passed since "NYT"; the nearer one wins the heat.
class TForm2 : public toolkit::Form {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    toolkit::Button* Button1;
    toolkit::Label* Label12;
    toolkit::Label* Label13;
    toolkit::Label* Label15;
    toolkit::Label* Label14;
    toolkit::Label* Label16;
    toolkit::Label* Label8;
    toolkit::Label* Label10;
    toolkit::Label* Label9;
    toolkit::Label* Label11;
    toolkit::Label* Label4;
    toolkit::Label* Label6;
    toolkit::Label* Label5;
    toolkit::Label* Label7;
    toolkit::Bevel* Bevel1;
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::KeyEdit* Edit1;
    toolkit::KeyEdit* Edit2;
    toolkit::Timer* Timer1;
    toolkit::Timer* Timer2;
    toolkit::Timer* Timer3;

    void Button1Click();
    void Timer1Timer();
    void FormKeyPress(QChar& Key);
    void Timer2Timer();
    void Timer3Timer();
    void Edit1Exit();
    void Edit2Exit();
    void FormClose();

private:
    // One player's clock tick: counts a tenth until the press is seen, then
    // stops; the clock that stops second ends the heat.
    void ClockTick(bool pressed, int& time, toolkit::Timer* clock,
                   const toolkit::Timer* otherClock);
    void EndHeat();

    std::unique_ptr<Countdown> countdown_;

    // Times in whole tenths of a second, so that fifty steps make exactly 5.
    int Player1Time = 0;
    int Player2Time = 0;
    bool Player1Pressed = false;
    bool Player2Pressed = false;
    int Player1Wins = 0;
    int Player2Wins = 0;
};
