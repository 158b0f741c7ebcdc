#pragma once

#include <QColor>
#include <array>

#include "toolkit/bitbtn.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/timer.h"

// Ammu: for 63 seconds cross-hairs fly across the window along ten rows, and
// the player has 100 shots to click them with.
class TForm7 : public toolkit::Form {
    Q_OBJECT
public:
    TForm7();

    static constexpr int CrossHairs = 10;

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
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::Label* Label5;
    toolkit::Label* Label6;
    toolkit::Label* Label7;
    toolkit::Label* Label8;
    toolkit::Label* Label9;
    toolkit::Label* Label10;
    toolkit::Label* Label11;
    toolkit::Label* Label12;
    toolkit::Label* Label13;
    toolkit::BitBtn* BitBtn1;
    toolkit::Button* Button2;
    toolkit::Button* Button1;
    toolkit::Edit* Edit1;
    toolkit::Button* Button3;
    toolkit::Button* Button4;
    toolkit::Timer* Timer1;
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
    toolkit::Timer* Timer12;
    toolkit::Timer* Timer13;
    toolkit::Timer* Timer14;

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
