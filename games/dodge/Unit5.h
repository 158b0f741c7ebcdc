/*
 * Declares the window of a dodging game and the little state it keeps between events. The handlers
 * hold hardly any game logic: ticks, keys and clicks are passed on to three helpers, for the rows,
 * the records and the course of a round. The nine row timers all lead to StepObject, which asks
 * the rows for one step and calls EndGame on a hit. The level is shared by both ends of a game,
 * setting the step interval at the start and going with the result at the end.
 */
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

// Väistely: the player moves a circle between nine rows while triangles fly
// in along the rows; the first triangle that reaches the circle ends the game.
class TForm5 : public toolkit::Form {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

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
    toolkit::KeyEdit* Edit1;
    toolkit::KeyEdit* Edit2;
    toolkit::Label* Label5;
    toolkit::StaticText* StaticText1;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::Button* Button1;
    toolkit::Button* Button3;
    toolkit::Edit* Edit3;
    toolkit::Button* Button2;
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
    void Timer12Timer();
    void FormKeyPress(QChar& Key);
    void Edit1Exit();
    void Edit2Exit();
    void StaticText1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();

private:
    // One step of the triangle of a row (1 … 9), with the hit test.
    void StepObject(int row);
    void EndGame();

    // The order matters on destruction: members go in reverse, so round_, which was built from the
    // other two, is destroyed before them.
    std::unique_ptr<FlightRows> rows_;
    std::unique_ptr<HighScores> highScores_;
    std::unique_ptr<TimedRound> round_;

    Difficulty Level = Difficulty::Normaali;
};
