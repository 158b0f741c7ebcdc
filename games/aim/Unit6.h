#pragma once

#include <memory>

#include "common/difficulty.h"
#include "common/flightrows.h"
#include "common/highscores.h"
#include "common/timedround.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/keyedit.h"
#include "toolkit/timer.h"

// Tähtäys: the player moves a gun between nine rows and shoots the circles
// that fly in along the rows; the third circle to escape past the left edge,
// or the third to hit the gun, ends the game.
class TForm6 : public toolkit::Form {
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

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
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button3;
    toolkit::KeyEdit* Edit1;
    toolkit::KeyEdit* Edit2;
    toolkit::KeyEdit* Edit3;
    toolkit::Edit* Edit4;
    toolkit::StaticText* StaticText1;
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

    void FormActivate();
    void Button1Click();
    void Timer11Timer();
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
    void FormKeyPress(QChar& Key);
    void Timer12Timer();
    void Timer13Timer();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void StaticText1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();

private:
    // One step of the target of a row (1 … 9), with the escape and collision.
    void StepObject(int row);
    void Shoot();
    // "PUM!" at left, top until the marks go off.
    void ShowBang(int left, int top);
    void EndGame();
    void CheckKeys(toolkit::KeyEdit* left);

    std::unique_ptr<FlightRows> rows_;
    std::unique_ptr<HighScores> highScores_;
    std::unique_ptr<TimedRound> round_;

    Difficulty Level = Difficulty::Normaali;
    int Escapes = 0;
    int Collisions = 0;
};
