// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <array>

#include "toolkit/bitbtn.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/time/timer.h"

// Ammu: for 63 seconds cross-hairs fly across the window along ten rows, and
// the player has 100 shots to click them with.
class TForm7 : public toolkit::Form {
    Q_OBJECT
public:
    TForm7();

    static constexpr int CrossHairs = 10;

    // The cross-hairs, each in a row of its own; a click on one is a hit.
    // Image1–Image5 fly right, from the bottom row (368) up every other row;
    // Image6–Image10 fly left in the rows between, from 328 up to the top (8).
    toolkit::Image* Image1;
    toolkit::Image* Image2;
    toolkit::Image* Image3;
    toolkit::Image* Image4;
    toolkit::Image* Image5;
    toolkit::Image* Image6;
    toolkit::Image* Image7;
    toolkit::Image* Image8;
    toolkit::Image* Image9;
    toolkit::Image* Image10;
    toolkit::Label* Label1;    // "Panokset:", heading of the shot counts
    toolkit::Label* Label2;    // "Mennyt:", caption of the shots used
    toolkit::Label* Label3;    // "Jäljellä:", caption of the shots left
    toolkit::Label* Label4;    // the shots used, hits and misses
    toolkit::Label* Label5;    // the shots left of 100; red from 10 down
    toolkit::Label* Label6;    // "Osumat:", caption of the hits
    toolkit::Label* Label7;    // the hits
    toolkit::Label* Label8;    // "Aikaa jäljellä:", caption of the time left
    toolkit::Label* Label9;    // the seconds left; red from 9 down
    toolkit::Label* Label10;   // "sek", unit of the seconds left
    toolkit::Label* Label11;   // "Fontti: punainen": never shown; red warning sample
    toolkit::Label* Label12;   // "Tiedostopolku:", caption of the picture path setting
    toolkit::Label* Label13;   // "Pläts!", the mark of a hit; rises, then vanishes
    toolkit::BitBtn* BitBtn1;  // "Ohje": the help, two messages
    toolkit::Button* Button2;  // "Uusi peli": starts a game, also over a running one
    toolkit::Button* Button1;  // "Asetukset": shows the picture path setting, between games
    toolkit::Edit* Edit1;      // the cross-hair picture's file path; stored at close
    toolkit::Button* Button3;  // "OK!": hides the picture path setting
    toolkit::Button* Button4;  // "Osuma1": never shown; its click is the hit routine
    toolkit::Timer* Timer1;    // launches a random cross-hair
    // Timer2–Timer11: the flights of Image1–Image10, a step of 10 px a tick.
    toolkit::Timer* Timer2;
    toolkit::Timer* Timer3;
    toolkit::Timer* Timer4;
    toolkit::Timer* Timer5;
    toolkit::Timer* Timer6;
    toolkit::Timer* Timer7;
    toolkit::Timer* Timer8;
    toolkit::Timer* Timer9;
    toolkit::Timer* Timer10;
    toolkit::Timer* Timer11;
    toolkit::Timer* Timer12;  // the end of the game, 63 s after "Uusi peli"
    toolkit::Timer* Timer13;  // the clock of the seconds left, one tick a second
    toolkit::Timer* Timer14;  // moves "Pläts!" up three times, then hides it

    void FormCreate();
    void FormActivate();
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void Timer9Timer();
    void Timer10Timer();
    void Timer11Timer();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Button4Click();
    void FormClick();
    void Timer13Timer();
    void Timer12Timer();
    void Timer14Timer();
    void Button1Click();
    void Button3Click();
    void BitBtn1Click();
    void FormClose();

private:
    // One step of cross-hair n (1 … 10) along its row.
    void Fly(int n);
    // A click on cross-hair n.
    void Shoot(int n);
    // One shot used; the last one tells the player the hits.
    void UseShot();
    // Launches, flights, the time-out and the clock; a showing "Pläts!"
    // finishes on its own.
    void StopTimers();
    void ParkCrossHairs();
    // Gives every cross-hair the picture of the file in Edit1, if it exists.
    void LoadPicture();
    void ShowNumber(toolkit::Label* label, int number);
    void SetWarning(toolkit::Label* label, bool warning);

    std::array<toolkit::Image*, CrossHairs> crossHairs_;
    std::array<toolkit::Timer*, CrossHairs> flights_;
    QColor normalColour_;

    int ShotsUsed = 0;
    int ShotsLeft = 100;
    int Hits = 0;
    int TimeLeft = 0;
    bool Running = false;
    int PlatsStep = 0;
};
