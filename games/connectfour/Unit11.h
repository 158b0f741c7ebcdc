// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/gamerecord.h"
#include "common/movehistory.h"
#include "games/connectfour/board.h"
#include "games/connectfour/computer.h"
#include "games/connectfour/level.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/time/timer.h"

class QCheckBox;

// Neljän suora: two players drop counters into a 7 × 6 board in turn; a
// counter falls down its column before the next may be dropped, and four of
// one colour in a line win. Red may be the computer.
//
// While a game runs, a band below the board (the window grows to hold it)
// offers a hint, taking counters back and dropping them again, and every
// column's outcome, all from the engine's exact values found off the
// window's thread; when the game ends it names the move that decided it.
class TForm11 : public toolkit::Form {
    Q_OBJECT
public:
    TForm11();
    ~TForm11() override;

    // Plays red's computer moves from now on instead of the engine; for tests,
    // which answer its questions themselves.
    void UseComputer(std::unique_ptr<connectfour::Computer> computer);

    // Listed bottom layer first: the falling counters pass beneath the board's face.
    toolkit::Image* Image4;  // the white backdrop behind the board
    toolkit::Image* Image2;  // the falling blue counter; hidden between drops
    toolkit::Image* Image3;  // the falling red counter; hidden between drops
    toolkit::Image* Image1;  // the board of 7 × 6 holes, landed counters painted in
    // Image5–Image11: the click strips above columns 1–7; a click drops a counter.
    toolkit::Image* Image5;
    toolkit::Image* Image6;
    toolkit::Image* Image7;
    toolkit::Image* Image8;
    toolkit::Image* Image9;
    toolkit::Image* Image10;
    toolkit::Image* Image11;
    toolkit::Image* Image12;   // the blue player's stack of counters still to drop
    toolkit::Image* Image13;   // the red player's stack of counters still to drop
    toolkit::Button* Button1;  // "Uusi Peli": asks for the names; hidden during play
    toolkit::Edit* Edit1;      // player 1's name, blue; "Pelaaja1" at first
    toolkit::Edit* Edit2;      // player 2's name, red; "Pelaaja2" at first, "Tietokone" for it
    // Who plays red, chosen with the names and hidden with them: a person
    // ("Ihminen", at first) or the computer at a level; a click picks the next.
    toolkit::Label* Label1;  // "Vastustaja:", heading of the choice
    toolkit::StaticText* StaticText1;
    toolkit::Button* Button4;  // "Aloita": clears the board and draws who starts
    // Beside the choice after "Uusi Peli": the person's record against the level.
    toolkit::Label* Label5;
    // The band below the board, from "Aloita" until "Uusi Peli".
    toolkit::Button* Button5;  // "Vihje": marks the best column for the player to move
    toolkit::Button* Button6;  // "Kumoa": takes back the last counter, or two against the computer
    toolkit::Button* Button7;  // "Tee uudelleen": drops again what "Kumoa" took back
    QCheckBox* CheckBox1;      // "Näytä arvot": each open column's outcome on its strip
    toolkit::Label* Label2;    // "Vuorossa: NAME" while the game runs
    toolkit::Label* Label3;    // "Vihje: sarake N"
    toolkit::Label* Label4;    // where the finished game turned
    toolkit::Timer* Timer1;    // the fall of the blue counter, 10 px a tick, and its landing
    toolkit::Timer* Timer2;    // the fall of the red counter, 10 px a tick, and its landing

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
    void StaticText1Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void CheckBox1Click();
    void FormKeyPress(QChar& Key);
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
    void PaintBoard();
    void DrawBlueStack();
    void DrawRedStack();
    void DrawStack(connectfour::Player player, const QColor& outline);
    void LockColumns();
    void UnlockColumns();
    // The end-of-move test, run at every landing.
    void CheckFour();
    void AnnounceWinner(connectfour::Player winner);
    const Side& SideOf(connectfour::Player player) const;
    // Red's player as the choice shows it, with the computer's name in Edit2.
    void ShowOpponent();
    void ReadOpponent();
    bool ComputerPlays(connectfour::Player player) const;
    // From the moment the computer's turn begins until its counter lands the
    // columns are busy.
    void ComputerTurn();
    void ComputerMove(const connectfour::Choice& choice);
    connectfour::Computer& TheComputer();
    void ComputerFault(const connectfour::Fault& fault);

    // The band and what it shows.
    void ShowBand(bool shown);
    void UpdateBand();
    void ShowValues();
    bool Falling() const;
    bool GameOver() const;
    connectfour::Player Mover(int move) const;
    // "Kumoa" and "Tee uudelleen": the board again as the moves so far make it.
    void TakeBack();
    void RebuildBoard();
    void PaintCounter(int c, int r, connectfour::Player player);
    void MarkFour();
    // Each position's values, asked for one at a time: the one on the board
    // first, then those before it that the end of the game needs.
    void RequestAnalysis();
    std::optional<std::vector<int>> NextToAnalyse() const;
    void AnalysisArrived(const std::vector<int>& moves, const connectfour::Analysis& values);
    std::optional<int> HintColumn() const;
    QString TurningPoint() const;
    void GameEnded();
    void ShowRecord();

    std::array<Side, 2> sides_;
    ColumnBehaviour Columns = ColumnBehaviour::Normal;

    // Whose counter is in each hole, and how many each has left: the pictures
    // only show it.
    connectfour::Board Board;
    std::optional<connectfour::Player> CurrentPlayer;  // none: no game started
    int TargetTop = 0;
    // The columns dropped into since the board was cleared, in turn, and
    // what "Kumoa" took back.
    MoveHistory History;
    std::optional<connectfour::Player> Starter;
    bool BandShown = false;
    bool UndoWaiting = false;  // "Kumoa" during a fall: done at the landing
    bool HintAsked = false;    // until the next counter is dropped or taken back
    bool Counted = false;      // the record has this game
    // The exact values of the positions of this game, by the moves to each.
    std::map<std::vector<int>, connectfour::Analysis> Values;
    std::optional<std::vector<int>> Analysing;
    bool AnalysisFailed = false;  // asked no more this game
    bool ShowValuesRead = false;  // from the store, once a run
    GameRecord Record;

    std::optional<connectfour::Level> Opponent;  // none: a person plays red
    bool OpponentRead = false;                   // from the store, once a run
    QString PlayerTwoName;                       // the person's, while the computer has Edit2
    // Made when a game first needs it; its engine lives from the start of a
    // game against it until the window closes.
    std::unique_ptr<connectfour::Computer> computer_;
};
