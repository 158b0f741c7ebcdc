// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/Unit9.h"

#include "common/random.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/opponent.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"
#include "toolkit/time/pause.h"

using namespace toolkit;
using tictactoe::Mark;

namespace {
const QString kSinglePlay = QStringLiteral("Yksinpeli");
const QString kTwoPlayers = QStringLiteral("Kaksinpeli");

constexpr int kCellPitch = 64;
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
    const std::string_view text = tictactoe::MarkText(mark);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A cell's mark is drawn in a picker's font and colour.
void GiveFont(QWidget* cell, const QWidget* from) {
    cell->setFont(from->font());
    SetFontColor(cell, from->palette().color(QPalette::Active, QPalette::WindowText));
}
}  // namespace

TForm9::TForm9(TForm8& nameWindow)
    : Form(QStringLiteral("Risti-nolla"), 536, 348), names_(nameWindow) {
    setFont(SansSerif(16));

    for (int n = 1; n <= 9; ++n) {
        const int left = 8 + (n - 1) % 3 * kCellPitch;
        const int top = 8 + (n - 1) / 3 * kCellPitch;
        auto* cell = new Panel(this, QString(), left, top, 65, 65);
        cell->setFont(SansSerif(32));
        SetFontColor(cell, colors::Blue);
        cells_[n - 1] = cell;
    }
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
    Button6->hide();
    Button3 = new Button(this, QStringLiteral("Valitse merkki"), 144, 320, 137, 25);
    Button3->setFont(SansSerif(19));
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
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
}

void TForm9::OpenWithNames(const QString& playerOne, const QString& playerTwo) {
    Show();
    PlayerOneName = playerOne;
    PlayerTwoName = playerTwo;
    setWindowTitle(QStringLiteral("Risti-nolla             ") + playerOne +
                   QStringLiteral(" vastaan ") + playerTwo);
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
}

void TForm9::Button3Click() {
    Label1->show();
    Label2->show();
    Timer2->SetEnabled(true);
    GameMode = Button1->text() == kSinglePlay ? 1 : 2;
    if (GameMode == 1) {
        ShowMessage(QStringLiteral("Valitse risti tai nolla..."));
    } else {
        ShowMessage(PlayerOneName + QStringLiteral(" valitsee merkin! Valitse risti tai nolla..."));
    }
}

void TForm9::Timer2Timer() {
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
    MoveCount = 0;
    Starter = 0;
    grid_.Clear();
    for (Panel* cell : cells_) {
        GiveFont(cell, Label1);
    }
    ShowGrid();
    Button2->hide();
    Button6->hide();
    Button1->hide();
    Button3->hide();
    GameMode = Button1->text() == kSinglePlay ? 1 : 2;
    if (CurrentMark == Mark::None) {
        CurrentMark = Mark::Zero;
    }
    PlayerOneMark = CurrentMark;
    ShowMessage(QStringLiteral("Arvotaan kumpi aloittaa..."));
    // Seeded from the clock before every draw, so that neither the starter
    // nor the computer's moves repeat from one start of the program to the next.
    Randomize();
    Starter = Random(2);
    Pause(2000);
    if (Starter == 0) {
        ShowMessage(PlayerOneName + QStringLiteral(" aloittaa!"));
    }
    if (Starter == 1) {
        ShowMessage(PlayerTwoName + QStringLiteral(" aloittaa!"));
        if (GameMode == 1) {
            ComputerOpeningMove();
        } else {
            CurrentMark = CurrentMark == Mark::Zero ? Mark::Cross : Mark::Zero;
        }
    }
    GameOver = false;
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
    if (CreditRunning) {
        return;
    }
    CreditRunning = true;
    Timer3->SetEnabled(true);
}

void TForm9::Timer3Timer() {
    if (Label3->x() == kCreditIn) {
        Timer3->SetEnabled(false);
        Timer4->SetEnabled(true);
    } else {
        MoveCredit(-kCreditStep);
    }
}

void TForm9::Timer4Timer() {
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
    Timer2->SetEnabled(false);
    CurrentMark = mark;
    PlayerOneMark = mark;
    Label1->hide();
    Label2->hide();
    ShowMessage(QStringLiteral("Merkki valittu!"));
}

void TForm9::ClickCell(int n) {
    if (!grid_.Free(n) || GameOver) {
        return;
    }
    ++MoveCount;
    PlaceMark(n, CurrentMark);
    if (GameMode == 1) {
        ComputerMove();
    }
    if (GameMode == 2) {
        CheckWin();
        CurrentMark = CurrentMark == Mark::Zero ? Mark::Cross : Mark::Zero;
    }
}

void TForm9::PlaceMark(int n, Mark mark) {
    if (mark == Mark::None) {
        return;
    }
    grid_.Place(n, mark);
    ShowGrid();
    if (mark == Mark::Cross) {
        GiveFont(Cell(n), Label2);
    }
}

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
    GameOver = true;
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
    if (grid_.Full()) {
        // A draw offers only a new game; the mark to play stays.
        Button2->show();
    }
}

void TForm9::EndGame() {
    CurrentMark = Mark::None;
    Button2->show();
    Button1->show();
    Button3->show();
    Button6->show();
}

void TForm9::ComputerOpeningMove() {
    // The grid has just been cleared.
    PlaceMark(tictactoe::OpeningMove(Random), tictactoe::ComputerMark(CurrentMark));
}

void TForm9::ComputerMove() {
    CheckWin();
    if (CurrentMark == Mark::None) {
        return;  // the human's move ended the game
    }
    const int cell = tictactoe::Answer(grid_, MoveCount, Random);
    if (cell == 0) {
        return;  // the human's fifth move, or a full grid
    }
    PlaceMark(cell, tictactoe::ComputerMark(CurrentMark));
    CheckWin();
}

void TForm9::MoveCredit(int dx) {
    Label3->move(Label3->x() + dx, Label3->y());
    Label4->move(Label4->x() + dx, Label4->y());
}
