// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

#include "common/gamerecord.h"
#include "common/movehistory.h"
#include "games/tictactoe/grid.h"
#include "games/tictactoe/solver.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/time/timer.h"

class QCheckBox;
class TForm8;
class TForm10;

// Ristinolla: "0" against "X" on nine cells, against the computer or for two
// players at the same mouse.
//
// From "Uusi peli" on, the free space right of and below the grid holds the
// aids of a running game: a hint, taking marks back and placing them again,
// each free cell's outcome, whose turn it is, where a finished game turned,
// and the record against the computer.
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
    toolkit::Button* Button7;  // "Vihje"
    toolkit::Button* Button8;  // "Kumoa"
    toolkit::Button* Button9;  // "Tee uudelleen"
    QCheckBox* CheckBox1;      // "Näytä arvot"
    toolkit::Label* Label7;    // the hint's cell
    toolkit::Label* Label8;    // whose turn it is
    toolkit::Label* Label9;    // where the finished game turned
    toolkit::Label* Label10;   // the record against the computer
    // Each free cell's outcome for the player to move, inside cells 1 … 9.
    toolkit::Label* Label11;
    toolkit::Label* Label12;
    toolkit::Label* Label13;
    toolkit::Label* Label14;
    toolkit::Label* Label15;
    toolkit::Label* Label16;
    toolkit::Label* Label17;
    toolkit::Label* Label18;
    toolkit::Label* Label19;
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
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void CheckBox1Click();
    void FormKeyPress(QChar& Key);
    void FormClose();

private:
    toolkit::Panel* Cell(int n) const { return cells_[n - 1]; }
    // Player 1 picks a mark.
    void PickMark(tictactoe::Mark mark);
    // A click on cell n (1 … 9).
    void ClickCell(int n);
    // The mark goes into the grid and the game's history, and its cell shows
    // it in its own font; no mark places nothing.
    void PlaceMark(int n, tictactoe::Mark mark, bool byComputer);
    // The same without the history, for a mark placed again.
    void ShowMark(int n, tictactoe::Mark mark);
    // Every cell's caption, and what a screen reader says of it, from the grid.
    void ShowGrid();
    void CheckWin();
    void CheckFullBoard();
    void EndGame();
    void ComputerOpeningMove();
    void ComputerMove();
    void MoveCredit(int dx);

    // The aids: shown from the end of "Uusi peli" on.
    void HideAids();
    void ShowAids();
    // Every aid as the game now stands.
    void ShowAidState();
    // After a move: the aids, and a game against the computer that has just
    // finished counted in the record, once.
    void AfterMove();
    // A finished game is left once the next one is being set up: its marks
    // can no longer be taken back.
    void LeaveFinishedGame();
    bool Finished() const { return GameOver || grid_.Full(); }
    // How many marks "Kumoa" takes back: to the human's last, against the
    // computer; one in a game of two.
    int StepBack() const;
    // The mark to move while the game runs, None once it is over.
    tictactoe::Mark MarkToMove() const;
    // Marks taken back or placed again: the cells shown anew, and the moves
    // the computer's answer counts recounted.
    void AfterHistoryStep();
    // Where the finished game turned, from every move's value.
    QString TurningText();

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

    tictactoe::Solver solver_;
    // Every mark of the game since "Uusi peli", with its mark and whether the
    // computer placed it.
    MoveHistory history_;
    GameRecord record_;
    bool aidsShown_ = false;
    int hint_ = 0;          // the cell the hint marks, 0 none
    bool counted_ = false;  // the game's result is in the record
    std::array<toolkit::Label*, 9> values_;
};
