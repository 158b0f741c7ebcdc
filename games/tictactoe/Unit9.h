// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "games/tictactoe/grid.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/time/timer.h"

class TForm8;
class TForm10;

// Ristinolla: "0" against "X" on nine cells, against the computer or for two
// players at the same mouse.
class TForm9 : public toolkit::Form {
    Q_OBJECT
public:
    // The name window is the way in and out; "Vaihda nimet" goes back to it.
    explicit TForm9(TForm8& nameWindow);

    // The help window that "Ohje" opens.
    void SetHelpWindow(TForm10& help) { help_ = &help; }

    // The name window's OK: shows this window with the names in its caption
    // and messages. A game in progress goes on.
    void OpenWithNames(const QString& playerOne, const QString& playerTwo);

    toolkit::Panel* Panel1;
    toolkit::Panel* Panel2;
    toolkit::Panel* Panel3;
    toolkit::Panel* Panel4;
    toolkit::Panel* Panel5;
    toolkit::Panel* Panel6;
    toolkit::Panel* Panel7;
    toolkit::Panel* Panel8;
    toolkit::Panel* Panel9;
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::Label* Label5;
    toolkit::Label* Label6;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button4;
    toolkit::Button* Button6;
    toolkit::Button* Button3;
    toolkit::Timer* Timer2;
    toolkit::Timer* Timer3;
    toolkit::Timer* Timer4;

    void Button1Click();
    void Button3Click();
    void Timer2Timer();
    void Label1Click();
    void Label2Click();
    void Button2Click();
    void Panel1Click();
    void Panel2Click();
    void Panel3Click();
    void Panel4Click();
    void Panel5Click();
    void Panel6Click();
    void Panel7Click();
    void Panel8Click();
    void Panel9Click();
    void Label5Click();
    void Timer3Timer();
    void Timer4Timer();
    void Button4Click();
    void Button6Click();
    void FormKeyPress(QChar& Key);
    void FormClose();

private:
    toolkit::Panel* Cell(int n) const { return cells_[n - 1]; }
    // Player 1 picks a mark.
    void PickMark(tictactoe::Mark mark);
    // A click on cell n (1 … 9).
    void ClickCell(int n);
    // The mark goes into the grid and its cell shows it in its own font; no
    // mark places nothing.
    void PlaceMark(int n, tictactoe::Mark mark);
    // Every cell's caption, and what a screen reader says of it, from the grid.
    void ShowGrid();
    void CheckWin();
    void CheckFullBoard();
    void EndGame();
    void ComputerOpeningMove();
    void ComputerMove();
    void MoveCredit(int dx);

    TForm8& names_;
    TForm10* help_ = nullptr;
    std::array<toolkit::Panel*, 9> cells_;
    // What the cells show; the rules read this, never the captions.
    tictactoe::Grid grid_;

    // What the next human click places.
    tictactoe::Mark CurrentMark = tictactoe::Mark::None;
    tictactoe::Mark PlayerOneMark = tictactoe::Mark::None;
    int MoveCount = 0;
    int Starter = 0;   // 0 player 1 starts, 1 player 2
    int GameMode = 0;  // 1 single play, 2 two players, 0 not yet known
    QString PlayerOneName;
    QString PlayerTwoName;
    bool GameOver = false;
    bool CreditRunning = false;
};
