// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "toolkit/time/timer.h"

// Tähtäys: the player moves a gun between nine rows and shoots the circles
// that fly in along the rows; the third circle to escape past the left edge,
// or the third to hit the gun, ends the game.
class TForm6 : public toolkit::Form {
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

    toolkit::Image* Image1;  // the player's gun at the left edge; moves between the rows
    // Image2–Image10: the target circles of rows 1–9, top to bottom, flying in
    // from the right.
    toolkit::Image* Image2;
    toolkit::Image* Image3;
    toolkit::Image* Image4;
    toolkit::Image* Image5;
    toolkit::Image* Image6;
    toolkit::Image* Image7;
    toolkit::Image* Image8;
    toolkit::Image* Image9;
    toolkit::Image* Image10;
    toolkit::Label* Label1;            // the countdown before play
    toolkit::Label* Label2;            // "Napit:", heading of the keys
    toolkit::Label* Label3;            // the blue beam of a shot, from the gun to the target
    toolkit::Label* Label4;            // "Aika:", caption of the score
    toolkit::Label* Label5;            // the seconds played, the score
    toolkit::Label* Label6;            // "PUM!", shown where a target was shot or hit the gun
    toolkit::Label* Label7;            // "Vaikeustaso:", heading of the level
    toolkit::Button* Button1;          // "Aloita": starts a game; hidden while one runs
    toolkit::Button* Button2;          // "OK": stores the name in Edit4
    toolkit::Button* Button3;          // "Ennätykset": the records of the level; hidden in play
    toolkit::KeyEdit* Edit1;           // the up key, "w" at first
    toolkit::KeyEdit* Edit2;           // the down key, "s" at first
    toolkit::KeyEdit* Edit3;           // the shoot key, the space bar at first
    toolkit::Edit* Edit4;              // "(Nimesi)": the name for a new record; hidden otherwise
    toolkit::StaticText* StaticText1;  // the level; a click picks the next one
    toolkit::Timer* Timer1;            // launches the target of a random row
    // Timer2–Timer10: the flights of the targets of rows 1–9, a step a tick.
    toolkit::Timer* Timer2;
    toolkit::Timer* Timer3;
    toolkit::Timer* Timer4;
    toolkit::Timer* Timer5;
    toolkit::Timer* Timer6;
    toolkit::Timer* Timer7;
    toolkit::Timer* Timer8;
    toolkit::Timer* Timer9;
    toolkit::Timer* Timer10;
    toolkit::Timer* Timer11;  // the countdown, one step per second
    toolkit::Timer* Timer12;  // the seconds clock: one tick per second of play
    toolkit::Timer* Timer13;  // hides the beam and "PUM!" 500 ms after they appear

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
