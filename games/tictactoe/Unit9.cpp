// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/Unit9.h"

#include <QCheckBox>
#include <algorithm>

#include "common/playaids.h"
#include "common/random.h"
#include "common/turningpoint.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/opponent.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"
#include "toolkit/time/pause.h"

using namespace toolkit;
using tictactoe::Mark;

namespace {
// Button1's caption doubles as the stored choice of mode: Button1Click, Button2Click and
// Button3Click compare it with kSinglePlay to set GameMode, 1 against the computer and 2 for two
// players. Any code that sets the caption must use these constants.
const QString kSinglePlay = QStringLiteral("Yksinpeli");
const QString kTwoPlayers = QStringLiteral("Kaksinpeli");

// One less than the 65-pixel panels, so neighbouring cells overlap by one pixel and share a
// border.
constexpr int kCellPitch = 64;
// The credit slides between these two x positions of Label3, the outer one beyond the window's
// width of 536. The distance must be a multiple of kCreditStep, because the timers test for the
// exact position: (550 − 240) / 5 = 62 steps, just under two seconds at 30 ms each.
constexpr int kCreditOut = 550;
constexpr int kCreditIn = 240;
constexpr int kCreditStep = 5;
constexpr int kCreditTick = 30;
constexpr int kCreditHold = 3000;

QFont SansSerif(int pixelHeight) {
    return MakeFont(QStringLiteral("MS Sans Serif"), pixelHeight);
}

// A picker: a mark on yellow, hidden until a mark is chosen.
Label* NewPicker(QWidget* parent, const QString& mark, int top, int width, const QColor& color) {
    auto* label = new Label(parent, mark, 512, top, width, 37);
    label->setFont(SansSerif(32));
    SetFontColor(label, color);
    SetColor(label, colors::Yellow);
    label->hide();
    return label;
}

// What a cell shows of its mark.
QString Caption(Mark mark) {
    // The length is passed along because a string_view need not end in a null character.
    const std::string_view text = tictactoe::MarkText(mark);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A cell's mark is drawn in a picker's font and colour.
void GiveFont(QWidget* cell, const QWidget* from) {
    // The colour lives in the palette, not in the font, so it has to be copied separately.
    cell->setFont(from->font());
    SetFontColor(cell, from->palette().color(QPalette::Active, QPalette::WindowText));
}

const QString kAidsSection = QStringLiteral("Ristinolla");
const QString kComputer = QStringLiteral("Tietokone");
const QString kCellWord = QStringLiteral("ruutu");
// Light enough that a cell's outcome reads on it.
const QColor kHintColour{176, 255, 255};

// What the history keeps of a move: the cell, its mark and who placed it.
struct Played {
    // Cells count from 1 to 9, row by row.
    int cell;
    Mark mark;
    bool byComputer;
};
// Packs a move into one int: the cell in the ones, the mark's enum value in the tens, and 100
// added for the computer. Cell 5 with mark value 1, placed by the computer, gives 5 + 10 + 100 =
// 115. Mark values must stay below 10, or they would spill into the hundreds.
int Pack(const Played& move) {
    return move.cell + 10 * static_cast<int>(move.mark) + (move.byComputer ? 100 : 0);
}
Played Unpack(int move) {
    // Reverses Pack: 115 gives cell 115 % 10 = 5, mark 11 % 10 = 1, and 115 >= 100 for the
    // computer.
    return {move % 10, static_cast<Mark>(move / 10 % 10), move >= 100};
}

// A free cell's outcome as it is shown in the cell: green for a win, olive
// for a draw, maroon for a loss, with the player's own marks to the end.
void ShowValue(Label* label, int value, std::optional<int> ownMarks) {
    // Just the sign of the value decides the word and the colour.
    const QString outcome = value > 0   ? QStringLiteral("voitto")
                            : value < 0 ? QStringLiteral("häviö")
                                        : QStringLiteral("tasapeli");
    // With a count, a second line follows the word, singular for exactly one: a win in two own
    // marks reads "voitto", then "2 siirtoa".
    label->setText(ownMarks ? outcome + QStringLiteral("\n%1 %2").arg(*ownMarks).arg(
                                            *ownMarks == 1 ? QStringLiteral("siirto")
                                                           : QStringLiteral("siirtoa"))
                            : outcome);
    SetFontColor(label, value > 0 ? colors::Green : value < 0 ? colors::Maroon : colors::Olive);
    label->show();
}
}  // namespace

// Builds the widgets first and connects the handlers last. ShowGrid needs the cells, and HideAids
// needs every aid and value label, so both calls must stay below the code that creates them.
TForm9::TForm9(TForm8& nameWindow)
    : Form(QStringLiteral("Risti-nolla"), 536, 348), names_(nameWindow), record_(kAidsSection) {
    setFont(SansSerif(16));

    // The cell number gives column and row: n = 6 has column 5 % 3 = 2 and row 5 / 3 = 1, so left
    // is 8 + 2 * 64 = 136 and top is 8 + 64 = 72.
    for (int n = 1; n <= 9; ++n) {
        const int left = 8 + (n - 1) % 3 * kCellPitch;
        const int top = 8 + (n - 1) / 3 * kCellPitch;
        auto* cell = new Panel(this, QString(), left, top, 65, 65);
        cell->setFont(SansSerif(32));
        SetFontColor(cell, colors::Blue);
        cells_[n - 1] = cell;
    }
    // The named panels are the same widgets as the array's entries; loops go through cells_, the
    // click handlers through the names.
    Panel1 = cells_[0];
    Panel2 = cells_[1];
    Panel3 = cells_[2];
    Panel4 = cells_[3];
    Panel5 = cells_[4];
    Panel6 = cells_[5];
    Panel7 = cells_[6];
    Panel8 = cells_[7];
    Panel9 = cells_[8];
    ShowGrid();
    Label1 = NewPicker(this, Caption(Mark::Zero), 8, 18, colors::Blue);
    Label2 = NewPicker(this, Caption(Mark::Cross), 56, 21, colors::Red);
    Label1->setAccessibleName(QStringLiteral("Valitse merkki 0"));
    Label2->setAccessibleName(QStringLiteral("Valitse merkki X"));
    Label3 = new Label(this, QStringLiteral("Ohjelman on tehnyt:"), kCreditOut, 128, 169, 24);
    Label3->setFont(SansSerif(19));
    // The makers' shared credit is too wide for this label, which ends at the
    // window's edge when in view.
    Label4 = new Label(this, QStringLiteral("Tekijätiimi"), kCreditOut + 180, 128, 115, 24);
    Label4->setFont(SansSerif(19));
    SetFontColor(Label4, colors::Red);
    Label5 = new Label(this, QStringLiteral("<"), 512, 152, 19, 37);
    Label5->setFont(SansSerif(32));
    Label5->setAccessibleName(QStringLiteral("Tekijät"));
    Label5->setAccessibleDescription(QStringLiteral("Näyttää ohjelman tekijät"));
    Label6 = new Label(this, QStringLiteral("<-"), 408, 312, 22, 29);
    Label6->setFont(SansSerif(24));
    Button1 = new Button(this, kSinglePlay, 432, 312, 99, 33);
    Button1->setFont(SansSerif(19));
    SetFontColor(Button1, colors::Black);
    Button2 = new Button(this, QStringLiteral("Uusi peli"), 288, 312, 113, 33);
    Button2->setFont(SansSerif(19));
    Button4 = new Button(this, QStringLiteral("Ohje"), 456, 272, 75, 25);
    Button4->setFont(SansSerif(19));
    Button6 = new Button(this, QStringLiteral("Vaihda nimet"), 0, 320, 137, 25);
    Button6->setFont(SansSerif(19));
    // Stays hidden until EndGame shows it after a won game.
    Button6->hide();
    Button3 = new Button(this, QStringLiteral("Valitse merkki"), 144, 320, 137, 25);
    Button3->setFont(SansSerif(19));
    // The aids keep clear of every place the game's own controls use, the
    // credit's way in included.
    Button7 = NewHintButton(this, 216, 8, 121, 25);
    Button8 = NewUndoButton(this, 216, 40, 121, 25);
    Button9 = NewRedoButton(this, 216, 72, 121, 25);
    CheckBox1 = NewValuesBox(this, 216, 104, 121, 20);
    Label7 = new Label(this, QString(), 344, 11, 160, 20);
    Label7->setAccessibleDescription(QStringLiteral("Paras ruutu vuorossa olevalle pelaajalle"));
    Label8 = new Label(this, QString(), 8, 212, 440, 20);
    Label8->setAccessibleDescription(QStringLiteral("Kenen vuoro on"));
    Label9 = new Label(this, QString(), 8, 212, 440, 20);
    Label9->setAccessibleDescription(
        QStringLiteral("Siirto, jolla hävinnyt menetti paremman tuloksen"));
    Label10 = new Label(this, QString(), 8, 236, 440, 20);
    Label10->setAccessibleDescription(QStringLiteral("Omat tuloksesi tietokonetta vastaan"));
    for (int n = 1; n <= 9; ++n) {
        // Only a free cell shows one; the click goes to the cell.
        auto* value = new Label(Cell(n), QString(), 1, 1, 63, 63);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(SansSerif(13));
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        value->setAccessibleDescription(QStringLiteral("Ruudun lopputulos vuorossa olevalle"));
        values_[n - 1] = value;
    }
    Label11 = values_[0];
    Label12 = values_[1];
    Label13 = values_[2];
    Label14 = values_[3];
    Label15 = values_[4];
    Label16 = values_[5];
    Label17 = values_[6];
    Label18 = values_[7];
    Label19 = values_[8];
    // Runs through values_ and cells_ by way of ShowAidState, so both arrays must be filled by
    // now.
    HideAids();
    // A button that was pressed keeps the focus; digits play all the same.
    for (QWidget* button : {Button1, Button2, Button4, Button6, Button3}) {
        PassTypedKeys(button, this);
    }
    // All three timers start switched off; a click starts the blinking or the credit.
    Timer2 = new Timer(this, 500, false);
    Timer3 = new Timer(this, kCreditTick, false);
    Timer4 = new Timer(this, kCreditHold, false);

    OnClose = [this] { FormClose(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Label1->OnClick = [this] { Label1Click(); };
    Label2->OnClick = [this] { Label2Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Panel1->OnClick = [this] { Panel1Click(); };
    Panel2->OnClick = [this] { Panel2Click(); };
    Panel3->OnClick = [this] { Panel3Click(); };
    Panel4->OnClick = [this] { Panel4Click(); };
    Panel5->OnClick = [this] { Panel5Click(); };
    Panel6->OnClick = [this] { Panel6Click(); };
    Panel7->OnClick = [this] { Panel7Click(); };
    Panel8->OnClick = [this] { Panel8Click(); };
    Panel9->OnClick = [this] { Panel9Click(); };
    Label5->OnClick = [this] { Label5Click(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    Timer4->OnTimer = [this] { Timer4Timer(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };
    Button8->OnClick = [this] { Button8Click(); };
    Button9->OnClick = [this] { Button9Click(); };
    // A plain Qt check box, so its signal is connected directly and the handler goes through
    // Dispatch. The clicked signal comes from the user alone: setChecked in ShowAids does not emit
    // it, so restoring the setting does not write it back.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { Dispatch([this] { CheckBox1Click(); }); });
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
}

// Takes the names into use without starting a game or touching the grid, so a position on the
// board survives a change of names.
void TForm9::OpenWithNames(const QString& playerOne, const QString& playerTwo) {
    Show();
    PlayerOneName = playerOne;
    PlayerTwoName = playerTwo;
    setWindowTitle(QStringLiteral("Risti-nolla             ") + playerOne +
                   QStringLiteral(" vastaan ") + playerTwo);
    ShowAidState();  // whose turn it is, by the new names
    ShowMessage(QStringLiteral("Paina \"Uusi peli\"!"));
}

void TForm9::Button1Click() {
    if (Button1->text() == kSinglePlay) {
        Button1->setText(kTwoPlayers);
        GameMode = 2;
    } else {
        Button1->setText(kSinglePlay);
        GameMode = 1;
    }
    // Empties the history of a finished game, which could otherwise be taken back and played on in
    // the other mode.
    LeaveFinishedGame();
}

void TForm9::Button3Click() {
    LeaveFinishedGame();
    Label1->show();
    Label2->show();
    Timer2->SetEnabled(true);
    // Read from the caption again, as in Button2Click, so the caption has the last word on the
    // mode.
    GameMode = Button1->text() == kSinglePlay ? 1 : 2;
    if (GameMode == 1) {
        ShowMessage(QStringLiteral("Valitse risti tai nolla..."));
    } else {
        ShowMessage(PlayerOneName + QStringLiteral(" valitsee merkin! Valitse risti tai nolla..."));
    }
}

void TForm9::Timer2Timer() {
    // Label1's background decides for both pickers, which keeps them blinking in step.
    const bool yellow = Label1->palette().color(QPalette::Window) == colors::Yellow;
    const QColor next = yellow ? colors::Green : colors::Yellow;
    SetColor(Label1, next);
    SetColor(Label2, next);
}

void TForm9::Label1Click() {
    PickMark(Mark::Zero);
}

void TForm9::Label2Click() {
    PickMark(Mark::Cross);
}

void TForm9::Button2Click() {
    // Comes first: it drops the old history, the hint and the mark that the result was counted,
    // all of which belong to the previous game.
    HideAids();
    MoveCount = 0;
    Starter = 0;
    grid_.Clear();
    for (Panel* cell : cells_) {
        // Back to the blue of the 0 picker; cells that held a cross are still red from the last
        // game.
        GiveFont(cell, Label1);
    }
    ShowGrid();
    Button2->hide();
    Button6->hide();
    Button1->hide();
    Button3->hide();
    GameMode = Button1->text() == kSinglePlay ? 1 : 2;
    // A won game against the computer leaves no current mark, so a new game without a fresh choice
    // is played with 0.
    if (CurrentMark == Mark::None) {
        CurrentMark = Mark::Zero;
    }
    // Must be set before the draw below can swap CurrentMark, since CheckWin later tells the
    // winner by this mark.
    PlayerOneMark = CurrentMark;
    ShowMessage(QStringLiteral("Arvotaan kumpi aloittaa..."));
    // Seeded from the clock before every draw, so that neither the starter
    // nor the computer's moves repeat from one start of the program to the next.
    Randomize();
    // 0 lets player one start; 1 lets player two start, or the computer in a single game.
    Starter = Random(2);
    Pause(2000);
    if (Starter == 0) {
        ShowMessage(PlayerOneName + QStringLiteral(" aloittaa!"));
    }
    if (Starter == 1) {
        ShowMessage(PlayerTwoName + QStringLiteral(" aloittaa!"));
        // Against the computer CurrentMark remains the human's mark for the whole game, and the
        // computer's is derived from it. In a game of two it is the mark to move, so it passes to
        // player two here.
        if (GameMode == 1) {
            ComputerOpeningMove();
        } else {
            CurrentMark = CurrentMark == Mark::Zero ? Mark::Cross : Mark::Zero;
        }
    }
    GameOver = false;
    // Comes after a possible opening move, so that the values and the turn are worked out on the
    // grid the player sees.
    ShowAids();
}

void TForm9::Panel1Click() {
    ClickCell(1);
}
void TForm9::Panel2Click() {
    ClickCell(2);
}
void TForm9::Panel3Click() {
    ClickCell(3);
}
void TForm9::Panel4Click() {
    ClickCell(4);
}
void TForm9::Panel5Click() {
    ClickCell(5);
}
void TForm9::Panel6Click() {
    ClickCell(6);
}
void TForm9::Panel7Click() {
    ClickCell(7);
}
void TForm9::Panel8Click() {
    ClickCell(8);
}
void TForm9::Panel9Click() {
    ClickCell(9);
}

void TForm9::Label5Click() {
    // Cleared by Timer4Timer when the credit is back outside, so clicks during the slide or the
    // hold do nothing.
    if (CreditRunning) {
        return;
    }
    CreditRunning = true;
    Timer3->SetEnabled(true);
}

void TForm9::Timer3Timer() {
    // Reaching the exact position hands over to Timer4, whose first tick comes after the hold of
    // three seconds.
    if (Label3->x() == kCreditIn) {
        Timer3->SetEnabled(false);
        Timer4->SetEnabled(true);
    } else {
        MoveCredit(-kCreditStep);
    }
}

void TForm9::Timer4Timer() {
    // The first tick ends the hold and shortens the interval to the pace of the slide. Once the
    // credit is out, the long interval is put back for the next showing.
    Timer4->SetInterval(kCreditTick);
    if (Label3->x() != kCreditOut) {
        MoveCredit(kCreditStep);
    } else {
        Timer4->SetInterval(kCreditHold);
        Timer4->SetEnabled(false);
        CreditRunning = false;
    }
}

void TForm9::Button4Click() {
    help_->ShowModal();
}

void TForm9::Button6Click() {
    names_.Show();
    Hide();
}

void TForm9::Button7Click() {
    const Mark toMove = MarkToMove();
    if (toMove == Mark::None) {
        return;
    }
    // Kept as a cell number, 0 for no hint, until the next move or history step clears it.
    hint_ = tictactoe::BestCell(solver_.Analyse(grid_, toMove));
    ShowAidState();
}

void TForm9::Button8Click() {
    // Counts the single moves to take back, which can be more than one against the computer; 0
    // means there is nothing to take back.
    const int count = StepBack();
    if (count == 0) {
        return;
    }
    const std::vector<int> step = history_.TakeBack(count);
    for (int move : step) {
        const int n = Unpack(move).cell;
        grid_.Place(n, Mark::None);
        // ShowMark colours crosses but does not turn a cell blue again, so an emptied cell gets
        // the default here; otherwise a later 0 in it would be red.
        GiveFont(Cell(n), Label1);
    }
    // Whoever placed the first of them is to move again: against the
    // computer, the human.
    CurrentMark = Unpack(step.front()).mark;
    // A finished game is open again, its buttons put away as in play.
    GameOver = false;
    Button2->hide();
    Button6->hide();
    Button1->hide();
    Button3->hide();
    AfterHistoryStep();
    ShowAidState();
}

void TForm9::Button9Click() {
    const std::vector<int> step = history_.PlayAgain();
    if (step.empty()) {
        return;
    }
    for (int move : step) {
        const Played played = Unpack(move);
        // Not PlaceMark, which would enter the move in the history a second time.
        ShowMark(played.cell, played.mark);
    }
    AfterHistoryStep();
    // The line test follows as it did the first time, and in a game of two
    // the turn passes.
    if (GameMode == 1) {
        // CurrentMark must be the human's mark before the test, as after a click; CheckWin may
        // then clear it.
        CurrentMark = Unpack(step.front()).mark;
        CheckWin();
    } else {
        CurrentMark = Unpack(step.back()).mark;
        CheckWin();
        CurrentMark = CurrentMark == Mark::Zero ? Mark::Cross : Mark::Zero;
    }
    AfterMove();
}

void TForm9::CheckBox1Click() {
    // Shown before it is stored, so a failing write still leaves the grid matching the box.
    ShowAidState();
    WriteShowValues(kAidsSection, CheckBox1->isChecked());
}

// A digit marks its cell, counted row by row as a screen reader names them,
// as a click on the cell does.
void TForm9::FormKeyPress(QChar& Key) {
    if (Key >= u'1' && Key <= u'9') {
        ClickCell(Key.digitValue());
    }
}

void TForm9::FormClose() {
    // The game, its buttons and its timers stay as they are for the next visit.
    ReturnToMainForm(HandBack::HideFirst);
}

void TForm9::PickMark(Mark mark) {
    // Has to come before the marks change: a finished game taken back afterwards would judge its
    // winner by the new mark.
    LeaveFinishedGame();
    Timer2->SetEnabled(false);
    CurrentMark = mark;
    PlayerOneMark = mark;
    Label1->hide();
    Label2->hide();
    ShowMessage(QStringLiteral("Merkki valittu!"));
}

void TForm9::ClickCell(int n) {
    // Also covers a draw, which leaves GameOver false but has no free cell.
    if (!grid_.Free(n) || GameOver) {
        return;
    }
    // Against the computer this counts the human's marks alone, as the computer's go through
    // PlaceMark directly; in a game of two it counts both players'.
    ++MoveCount;
    PlaceMark(n, CurrentMark, false);
    if (GameMode == 1) {
        // Does its own line tests, one before and one after the answer, so none is made here.
        ComputerMove();
    }
    if (GameMode == 2) {
        CheckWin();
        CurrentMark = CurrentMark == Mark::Zero ? Mark::Cross : Mark::Zero;
    }
    AfterMove();
}

void TForm9::PlaceMark(int n, Mark mark, bool byComputer) {
    // Leaves before the history is touched, so no empty move is recorded.
    if (mark == Mark::None) {
        return;
    }
    history_.Play(Pack({n, mark, byComputer}));
    hint_ = 0;
    ShowMark(n, mark);
}

void TForm9::ShowMark(int n, Mark mark) {
    grid_.Place(n, mark);
    ShowGrid();
    if (mark == Mark::Cross) {
        GiveFont(Cell(n), Label2);
    }
}

// Captions are written here alone, from grid_; a change made with Place becomes visible at the
// next call.
void TForm9::ShowGrid() {
    for (int n = 1; n <= tictactoe::Grid::Cells; ++n) {
        const QString mark = Caption(grid_.At(n));
        Cell(n)->setText(mark);
        // A screen reader tells a cell by its number, row by row, and its mark.
        Cell(n)->setAccessibleName(QStringLiteral("Ruutu %1: %2")
                                       .arg(n)
                                       .arg(mark.isEmpty() ? QStringLiteral("tyhjä") : mark));
    }
}

void TForm9::CheckWin() {
    const Mark winner = grid_.Winner();
    if (winner == Mark::None) {
        CheckFullBoard();
        return;
    }
    // Set before the message, while the buttons of a finished game come from EndGame after it.
    GameOver = true;
    // The line is marked while the message is read.
    ShowAidState();
    // Compared with player one's mark and not with CurrentMark, so the same test serves both
    // modes. Against the computer, player two's name stands for the computer.
    if (winner == PlayerOneMark) {
        ShowMessage(QStringLiteral("Hyvä ") + PlayerOneName + QStringLiteral("! Voitit! ") +
                    PlayerTwoName + QStringLiteral(" hävisi!"));
    } else {
        ShowMessage(QStringLiteral("Hävisit, ") + PlayerOneName + QStringLiteral("! ") +
                    PlayerTwoName + QStringLiteral(" voitti!"));
    }
    EndGame();
}

void TForm9::CheckFullBoard() {
    // GameOver and CurrentMark stay as they are; the full grid itself refuses further clicks.
    if (grid_.Full()) {
        // A draw offers only a new game; the mark to play stays.
        Button2->show();
    }
}

void TForm9::EndGame() {
    // Tells ComputerMove not to answer. In a game of two the swap that follows CheckWin turns it
    // into 0 at once.
    CurrentMark = Mark::None;
    Button2->show();
    Button1->show();
    Button3->show();
    Button6->show();
}

// Leaves MoveCount at 0, so the count passed to Answer later holds the human's marks only.
void TForm9::ComputerOpeningMove() {
    // The grid has just been cleared.
    PlaceMark(tictactoe::OpeningMove(Random), tictactoe::ComputerMark(CurrentMark), true);
}

void TForm9::ComputerMove() {
    // Tests the human's mark before the computer may answer it.
    CheckWin();
    if (CurrentMark == Mark::None) {
        return;  // the human's move ended the game
    }
    const int cell = tictactoe::Answer(grid_, MoveCount, Random);
    if (cell == 0) {
        return;  // the human's fifth move, or a full grid
    }
    PlaceMark(cell, tictactoe::ComputerMark(CurrentMark), true);
    // Finds the computer's line, or a grid that its mark has just filled.
    CheckWin();
}

void TForm9::MoveCredit(int dx) {
    Label3->move(Label3->x() + dx, Label3->y());
    Label4->move(Label4->x() + dx, Label4->y());
}

void TForm9::HideAids() {
    // Must be false before ShowAidState runs: that call then clears the colours and values of the
    // cells and returns before it would show any aid.
    aidsShown_ = false;
    hint_ = 0;
    counted_ = false;
    history_.Clear();
    // The element type is spelled out because the list mixes pointers to different widget classes.
    for (QWidget* aid : std::initializer_list<QWidget*>{Button7, Button8, Button9, CheckBox1,
                                                        Label7, Label8, Label9, Label10}) {
        aid->hide();
    }
    ShowAidState();
}

void TForm9::ShowAids() {
    aidsShown_ = true;
    Button7->show();
    Button8->show();
    Button9->show();
    CheckBox1->show();
    // The record is kept for games against the computer alone.
    Label10->setVisible(GameMode == 1);
    // A store that cannot be read is told of once; the game goes on.
    Dispatch([this] {
        CheckBox1->setChecked(ReadShowValues(kAidsSection));
        Label10->setText(TallyText(record_.Read(kComputer)));
    });
    ShowAidState();
}

int TForm9::StepBack() const {
    // The test is true for a human's move, which in a game of two is every move.
    return history_.StepBack(
        [this](int i) { return !Unpack(history_.Moves()[static_cast<size_t>(i)]).byComputer; });
}

Mark TForm9::MarkToMove() const {
    // CurrentMark alone cannot tell that a game is over: a draw leaves a mark in it, and in a game
    // of two so does the swap after a win.
    return Finished() ? Mark::None : CurrentMark;
}

void TForm9::ShowAidState() {
    // Without a mark to move the analysis stays empty, so no cell shows a value.
    const Mark toMove = aidsShown_ ? MarkToMove() : Mark::None;
    tictactoe::Analysis analysis;
    if (toMove != Mark::None) {
        analysis = solver_.Analyse(grid_, toMove);
    }
    const bool valuesOn = aidsShown_ && CheckBox1->isChecked();
    const std::optional<std::array<int, 3>> line = aidsShown_ ? grid_.WinningLine() : std::nullopt;
    for (int n = 1; n <= tictactoe::Grid::Cells; ++n) {
        // A winning line goes before the hint; hint_ at 0 matches no cell, as they count from 1.
        const bool won = line && std::ranges::find(*line, n) != line->end();
        SetColor(Cell(n), won          ? colors::Yellow
                          : n == hint_ ? kHintColour
                                       : LightPalette().color(QPalette::Window));
        const std::optional<int> value = analysis[n - 1];
        if (valuesOn && value) {
            const std::optional<int> ownMarks = tictactoe::MarksToEnd(*value, grid_, toMove);
            ShowValue(values_[n - 1], *value, ownMarks);
            Cell(n)->setAccessibleDescription(
                OutcomeDescription(QStringLiteral("Ruutu %1").arg(n), *value, ownMarks));
        } else {
            values_[n - 1]->hide();
            Cell(n)->setAccessibleDescription(QString());
        }
    }
    if (!aidsShown_) {
        return;
    }
    Button7->setEnabled(toMove != Mark::None);
    Button8->setEnabled(StepBack() > 0);
    Button9->setEnabled(history_.CanPlayAgain());
    Label7->setText(HintText(kCellWord, hint_));
    Label7->setVisible(hint_ != 0);
    // Against the computer the turn shown is the human's, because the computer answers within the
    // same click.
    const bool playerOne = GameMode == 1 || CurrentMark == PlayerOneMark;
    Label8->setText(TurnText(playerOne ? PlayerOneName : PlayerTwoName));
    Label8->setVisible(toMove != Mark::None);
    if (Finished()) {
        Label9->setText(TurningText());
    }
    // Label8 and Label9 share one place in the window. They do not show together, since a finished
    // game has no mark to move.
    Label9->setVisible(Finished());
}

void TForm9::AfterHistoryStep() {
    hint_ = 0;
    ShowGrid();
    MoveCount = 0;
    for (int move : history_.Moves()) {
        // Rebuilds the count that ClickCell keeps: after the computer's opening, a human move and
        // an answer it is 1, while three moves in a game of two give 3.
        MoveCount += GameMode == 2 || !Unpack(move).byComputer ? 1 : 0;
    }
}

void TForm9::AfterMove() {
    if (!aidsShown_) {
        return;
    }
    ShowAidState();
    // counted_ is cleared by HideAids at the start of a new game, not by taking moves back.
    if (!Finished() || GameMode != 1 || counted_) {
        return;
    }
    // Once a game, also when it is taken back and finished again; a result
    // the store refuses is shown in the record all the same.
    counted_ = true;
    const Mark winner = grid_.Winner();
    const GameResult result = winner == Mark::None      ? GameResult::Draw
                              : winner == PlayerOneMark ? GameResult::Win
                                                        : GameResult::Loss;
    try {
        record_.Count(kComputer, result);
    } catch (...) {
        // Repeated here because rethrowing skips the update below.
        Label10->setText(TallyText(record_.Read(kComputer)));
        throw;
    }
    Label10->setText(TallyText(record_.Read(kComputer)));
}

void TForm9::LeaveFinishedGame() {
    // A running game keeps its history, and before the first game there is nothing to drop.
    if (aidsShown_ && Finished()) {
        history_.Clear();
        ShowAidState();
    }
}

QString TForm9::TurningText() {
    // Each move's value as its player saw it, from the empty grid on.
    std::vector<MoveValue> values;
    // A grid of its own, replayed from the history, so the one on display is not disturbed.
    tictactoe::Grid grid;
    int place = 0;
    for (int move : history_.Moves()) {
        const Played played = Unpack(move);
        const tictactoe::Analysis analysis = solver_.Analyse(grid, played.mark);
        // Pairs the value of the position with the value of the cell chosen; a lower second number
        // means the move gave something away. Both must be taken before the mark is placed, while
        // the cell is still free.
        values.push_back({solver_.Value(grid, played.mark), analysis[played.cell - 1].value_or(0)});
        grid.Place(played.cell, played.mark);
    }
    std::optional<int> winner;
    if (grid.Winner() != Mark::None) {
        // The winner placed the last mark, so its index gives the side: five moves end at index 4,
        // and 4 % 2 = 0 is the starter; six give 1. An emptied history has no winner, so the
        // subtraction does not run on zero.
        winner = static_cast<int>(values.size() - 1) % 2;
    }
    const std::optional<int> turned = TurningPoint(values, winner);
    if (turned) {
        // The turning point is an index into the history and has to be turned into a cell number
        // for the text; without one, place stays 0.
        place = Unpack(history_.Moves()[static_cast<size_t>(*turned)]).cell;
    }
    return TurningPointText(turned, place, kCellWord);
}
