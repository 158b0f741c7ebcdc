#pragma once

#include <QColor>
#include <array>
#include <optional>

#include "games/connectfour/board.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/timer.h"

// Neljän suora: two players drop counters into a 7 × 6 board in turn; a
// counter falls down its column before the next may be dropped, and four of
// one colour in a line win.
class TForm11 : public toolkit::Form {
    Q_OBJECT
public:
    TForm11();

    toolkit::Image* Image4;
    toolkit::Image* Image2;
    toolkit::Image* Image3;
    toolkit::Image* Image1;
    toolkit::Image* Image5;
    toolkit::Image* Image6;
    toolkit::Image* Image7;
    toolkit::Image* Image8;
    toolkit::Image* Image9;
    toolkit::Image* Image10;
    toolkit::Image* Image11;
    toolkit::Image* Image12;
    toolkit::Image* Image13;
    toolkit::Button* Button1;
    toolkit::Edit* Edit1;
    toolkit::Edit* Edit2;
    toolkit::Button* Button4;
    toolkit::Timer* Timer1;
    toolkit::Timer* Timer2;

    void FormActivate();
    void Button1Click();
    void Button4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void Timer1Timer();
    void Timer2Timer();
    void FormClose();

private:
    // What a click on any column strip does; all seven switch together.
    enum class ColumnBehaviour { Normal, Busy, GameOver };

    // One player's pieces and controls, blue first.
    struct Side {
        toolkit::Image* counter;
        toolkit::Timer* timer;
        toolkit::Image* stack;
        toolkit::Edit* name;
        QColor colour;
        int home;  // the counter's Left when out of play
    };

    void ColumnClick(int c);
    void DropCounter(int c);
    void ColumnBusyClick();
    void GameOverClick();
    void FallStep(connectfour::Player player);
    void ParkCounters();
    void ResetBoard();
    void DrawBlueStack();
    void DrawRedStack();
    void DrawStack(connectfour::Player player, const QColor& outline);
    void LockColumns();
    void UnlockColumns();
    // The end-of-move test, run at every landing.
    void CheckFour();
    void AnnounceWinner(connectfour::Player winner);
    const Side& SideOf(connectfour::Player player) const;

    std::array<Side, 2> sides_;
    ColumnBehaviour Columns = ColumnBehaviour::Normal;

    // Whose counter is in each hole, and how many each has left: the pictures
    // only show it.
    connectfour::Board Board;
    std::optional<connectfour::Player> CurrentPlayer;  // none: no game started
    int TargetTop = 0;
};
