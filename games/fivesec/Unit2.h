// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/keyedit.h"
#include "toolkit/time/timer.h"

class Countdown;

// 5sek: after the countdown each of two players presses their key when they
// think five seconds have passed since "NYT"; the nearer one wins the heat.
class TForm2 : public toolkit::Form {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    toolkit::Button* Button1;  // "Uusi erä": starts a heat; hidden while one runs
    toolkit::Label* Label12;   // the countdown "ÄN...", "YY...", "TEE...", "NYT"
    // Results, player 1 on the left and player 2 on the right: a caption
    // and its red value.
    toolkit::Label* Label13;  // "Aika:", player 1
    toolkit::Label* Label15;  // player 1's time in seconds
    toolkit::Label* Label14;  // "Aika:", player 2
    toolkit::Label* Label16;  // player 2's time in seconds
    toolkit::Label* Label8;   // "Virhe:", player 1
    toolkit::Label* Label10;  // player 1's distance from five seconds
    toolkit::Label* Label9;   // "Virhe:", player 2
    toolkit::Label* Label11;  // player 2's distance from five seconds
    toolkit::Label* Label4;   // "Voitot:", player 1
    toolkit::Label* Label6;   // player 1's heats won since the window opened
    toolkit::Label* Label5;   // "Voitot:", player 2
    toolkit::Label* Label7;   // player 2's heats won since the window opened
    toolkit::Bevel* Bevel1;   // the line between the results and the keys
    toolkit::Label* Label1;   // "Näppäimet:", heading of the keys
    toolkit::Label* Label2;   // "Pelaaja1:", over player 1's key
    toolkit::Label* Label3;   // "Pelaaja2:", over player 2's key
    toolkit::KeyEdit* Edit1;  // player 1's key, "a" at first; locked during a heat
    toolkit::KeyEdit* Edit2;  // player 2's key, "+" at first; locked during a heat
    toolkit::Timer* Timer1;   // the countdown, one step per second
    toolkit::Timer* Timer2;   // player 1's clock, one tick per tenth of a second
    toolkit::Timer* Timer3;   // player 2's clock, one tick per tenth of a second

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
