// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>

#include "common/difficulty.h"
#include "common/highscores.h"
#include "common/keyfields.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/keyedit.h"
#include "toolkit/time/timer.h"

class Countdown;

// Värit: one of five lamps lights up at a time, and the player answers with
// that lamp's key or button; the fifth miss ends the game.
class TForm3 : public toolkit::Form {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

    // Image1–Image5: the buttons of lamps 1–5 (red, blue, yellow, lime, fuchsia),
    // left to right; a click answers that lamp; a pressed button sits 5 px lower.
    toolkit::Image* Image1;
    toolkit::Image* Image2;
    toolkit::Image* Image3;
    toolkit::Image* Image4;
    toolkit::Image* Image5;
    // Image6–Image10: lamps 1–5 lit, each above its button; one shows at a time.
    toolkit::Image* Image6;
    toolkit::Image* Image7;
    toolkit::Image* Image8;
    toolkit::Image* Image9;
    toolkit::Image* Image10;
    toolkit::Label* Label1;  // the score, in red on white
    // The frame round the score.
    toolkit::Bevel* Bevel2;
    toolkit::Bevel* Bevel3;
    toolkit::Bevel* Bevel4;
    toolkit::Bevel* Bevel5;
    // The frame round the lamp buttons.
    toolkit::Bevel* Bevel6;
    toolkit::Bevel* Bevel1;
    toolkit::Bevel* Bevel7;
    toolkit::Bevel* Bevel8;
    toolkit::Label* Label2;  // "Napit:", heading of the keys
    // Edit1–Edit5: the keys of lamps 1–5, "x", "c", "v", "b", "n" at first.
    toolkit::KeyEdit* Edit1;
    toolkit::KeyEdit* Edit2;
    toolkit::KeyEdit* Edit3;
    toolkit::KeyEdit* Edit4;
    toolkit::KeyEdit* Edit5;
    toolkit::Label* Label4;            // "Vaikeustaso:", heading of the level
    toolkit::StaticText* StaticText1;  // the level; a click picks the next one
    toolkit::Label* Label3;            // the countdown before play
    toolkit::Button* Button1;          // "Aloita": starts a game; hidden while one runs
    toolkit::Button* Button3;          // "Ennätykset": the records of the level, also in play
    toolkit::Edit* Edit6;              // "(Nimesi)": the name for a new record; hidden otherwise
    toolkit::Button* Button2;          // "OK": stores the name in Edit6
    toolkit::Timer* Timer1;            // lights a lamp each period; an unanswered one is a miss
    toolkit::Timer* Timer2;            // the countdown, one step per second
    toolkit::Timer* Timer3;            // puts the lit lamp out, once per lamp

    void FormActivate();
    void Button1Click();
    void Timer2Timer();
    void Timer1Timer();
    void Timer3Timer();
    void FormKeyPress(QChar& Key);
    void Image1MouseDown(Qt::MouseButton Button, int X, int Y);
    void Image2MouseDown(Qt::MouseButton Button, int X, int Y);
    void Image3MouseDown(Qt::MouseButton Button, int X, int Y);
    void Image4MouseDown(Qt::MouseButton Button, int X, int Y);
    void Image5MouseDown(Qt::MouseButton Button, int X, int Y);
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void StaticText1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();

private:
    // The press of lamp button k (1 … 5), by the mouse.
    void PressButton(int k);
    // The answer a press gives once play has started: a point or a miss.
    void Answer(int k);
    void ReleaseButtons();
    void EndGame();
    void CheckKeys(toolkit::KeyEdit* left);

    std::array<toolkit::Image*, 5> buttons_;
    std::array<toolkit::Image*, 5> lamps_;
    std::unique_ptr<Countdown> countdown_;
    std::unique_ptr<HighScores> highScores_;
    BetweenGamesControls betweenGames_;

    Difficulty Level = Difficulty::Normaali;
    int Score = 0;
    int Misses = 0;
    int Target = 0;  // the lamp a press can hit now, 0 for none
    bool Answered = false;
};
