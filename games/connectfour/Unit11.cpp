// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/Unit11.h"

#include "common/random.h"
#include "common/settingsstore.h"
#include "toolkit/event.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"

using namespace toolkit;
using connectfour::Level;
using connectfour::Player;

namespace {
constexpr int kStep = 10;  // pixels per tick of a fall
constexpr int kBoardLeft = 120;
constexpr int kBoardTop = 60;
constexpr int kBoardWidth = 430;
constexpr int kBoardHeight = 370;
constexpr int kHole = 50;
constexpr int kPitch = 60;
constexpr int kSlab = 7;
constexpr int kStackWidth = 50;
constexpr int kStackHeight = 148;

// Qt knows no desktop colour; the holes take one that is neither the board's
// face nor its outline, which is the see-through colour of the board picture.
const QColor kHoleColour = colors::Teal;

const QString kFullColumn = QStringLiteral("Eikös tämä rivi ole jo täysi, vai..?");
const QString kBusy = QStringLiteral(
    "Odota, että entinen nappi on pudonnut ennen kuin alat nakkelemaan toista perään!");
const QString kGameOver = QStringLiteral("Jospas nyt aloittaisit uuden pelin!!!");
const QString kComputerName = QStringLiteral("Tietokone");

// Red's player: a person, or the computer at a level. The caption is also
// what the store keeps.
struct OpponentLook {
    std::optional<Level> level;
    const char* caption;
    QColor colour;
};

// In the order a click walks through them.
const std::array<OpponentLook, 5> kOpponents = {{
    {std::nullopt, "Ihminen", colors::Black},
    {Level::Helppo, "Helppo", colors::Green},
    {Level::Normaali, "Normaali", colors::Blue},
    {Level::Vaikea, "Vaikea", colors::Red},
    {Level::Mestari, "Mestari", colors::Purple},
}};
const QString kOpponentSection = QStringLiteral("Neljän suora");
const QString kOpponentValue = QStringLiteral("vastustaja");

size_t OpponentIndex(std::optional<Level> level) {
    for (size_t i = 0; i < kOpponents.size(); ++i) {
        if (kOpponents[i].level == level) {
            return i;
        }
    }
    return 0;
}

// A disc of the given colour with a black rim, in the 50-pixel box at x, y.
void PaintDisc(Image* image, const QColor& colour, int x, int y) {
    ImageCanvas& canvas = image->Canvas();
    canvas.Pen.Color = colors::Black;
    canvas.Brush.Color = colour;
    canvas.Ellipse(x, y, x + kHole, y + kHole);
}

Image* NewImage(QWidget* parent, int left, int top, int width, int height, bool transparent) {
    auto* image = new Image(parent, left, top, width, height);
    image->SetTransparent(transparent);
    return image;
}

Edit* NewNameField(QWidget* parent, const QString& name, int left, int top) {
    auto* edit = new Edit(parent, name, left, top, 121, 30);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colors::Green);
    edit->setPalette(palette);
    edit->hide();
    return edit;
}
}  // namespace

TForm11::TForm11() : Form(QStringLiteral("Neljän suora"), 688, 505) {
    setFont(MakeFont(QStringLiteral("Times New Roman"), 19, Bold));
    SetColor(this, colors::Green);

    // Bottom layer first: the falling counters pass beneath the board's face.
    Image4 = NewImage(this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight, false);
    Image2 = NewImage(this, 0, 0, kHole, kHole, true);
    Image2->hide();
    Image3 = NewImage(this, 630, 0, kHole, kHole, true);
    Image3->hide();
    Image1 = NewImage(this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight, true);
    Image5 = new Image(this, 120, 0, 61, 59);
    Image6 = new Image(this, 181, 0, 61, 59);
    Image7 = new Image(this, 242, 0, 61, 59);
    Image8 = new Image(this, 303, 0, 61, 59);
    Image9 = new Image(this, 364, 0, 61, 59);
    Image10 = new Image(this, 425, 0, 61, 59);
    Image11 = new Image(this, 486, 0, 64, 59);
    Image1->setAccessibleName(QStringLiteral("Pelilauta"));
    const std::array columns = {Image5, Image6, Image7, Image8, Image9, Image10, Image11};
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i]->setAccessibleName(QStringLiteral("Sarake %1").arg(i + 1));
        columns[i]->setAccessibleDescription(QStringLiteral("Pudota nappula tähän sarakkeeseen"));
    }
    Image12 = NewImage(this, 24, 280, kStackWidth, kStackHeight, false);
    Image13 = NewImage(this, 592, 280, kStackWidth, kStackHeight, false);
    Image12->setAccessibleName(QStringLiteral("Sinisen pelaajan nappulat"));
    Image13->setAccessibleName(QStringLiteral("Punaisen pelaajan nappulat"));
    Button1 = new Button(this, QStringLiteral("Uusi Peli"), 288, 472, 97, 25);
    Edit1 = NewNameField(this, QStringLiteral("Pelaaja1"), 160, 464);
    Edit2 = NewNameField(this, QStringLiteral("Pelaaja2"), 392, 467);
    Edit1->setAccessibleName(QStringLiteral("Sinisen pelaajan nimi"));
    Edit2->setAccessibleName(QStringLiteral("Punaisen pelaajan nimi"));
    Label1 = new Label(this, QStringLiteral("Vastustaja:"), 567, 442, 110, 24);
    Label1->hide();
    StaticText1 = new StaticText(this, QString(), 575, 470, 84, 24);
    StaticText1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16));
    // Green, blue and red captions would vanish into the window's green.
    SetColor(StaticText1, colors::White);
    StaticText1->setAccessibleDescription(
        QStringLiteral("Napsautus vaihtaa punaisen pelaajaa: Ihminen, tietokone tasolla Helppo, "
                       "Normaali, Vaikea tai Mestari"));
    StaticText1->hide();
    Button4 = new Button(this, QStringLiteral("Aloita"), 288, 440, 97, 25);
    Button4->hide();
    Timer1 = new Timer(this, 25, false);
    Timer2 = new Timer(this, 25, false);

    sides_ = {{{Image2, Timer1, Image12, Edit1, colors::Blue, 0},
               {Image3, Timer2, Image13, Edit2, colors::Red, 630}}};
    ShowOpponent();

    OnActivate = [this] { FormActivate(); };
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
    OnClose = [this] { FormClose(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Image5->OnClick = [this] { Image5Click(); };
    Image6->OnClick = [this] { Image6Click(); };
    Image7->OnClick = [this] { Image7Click(); };
    Image8->OnClick = [this] { Image8Click(); };
    Image9->OnClick = [this] { Image9Click(); };
    Image10->OnClick = [this] { Image10Click(); };
    Image11->OnClick = [this] { Image11Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    StaticText1->OnClick = [this] { StaticText1Click(); };
}

TForm11::~TForm11() = default;

void TForm11::UseComputer(std::unique_ptr<connectfour::Computer> computer) {
    computer_ = std::move(computer);
}

void TForm11::FormActivate() {
    Randomize();
    for (const Side& side : sides_) {
        PaintDisc(side.counter, side.colour, 0, 0);
    }
    Image4->Canvas().Brush.Color = colors::White;
    Image4->Canvas().FillRect(0, 0, kBoardWidth, kBoardHeight);
    Button1->show();
    Button4->hide();
    Edit1->hide();
    Edit2->hide();
    Label1->hide();
    StaticText1->hide();
    ResetBoard();
}

void TForm11::Button1Click() {
    Button1->hide();
    Edit1->show();
    Edit2->show();
    Label1->show();
    StaticText1->show();
    Button4->show();
    Edit1->setFocus();
    // Last, so that a store that cannot be read leaves the names offered.
    if (!OpponentRead) {
        OpponentRead = true;
        ReadOpponent();
    }
}

void TForm11::Button4Click() {
    Edit1->hide();
    Edit2->hide();
    Label1->hide();
    StaticText1->hide();
    Button4->hide();
    ResetBoard();
    if (Opponent) {
        // The engine's tables are made while the player reads the draw.
        TheComputer().Prepare();
    }
    ShowMessage(QStringLiteral("Arvotaan aloittaja..."));
    const Player starter = Random(2) == 0 ? Player::Blue : Player::Red;
    ShowMessage(SideOf(starter).name->text() + QStringLiteral(" aloittaa!"));
    CurrentPlayer = starter;
    if (ComputerPlays(starter)) {
        ComputerTurn();
    }
}

void TForm11::Image5Click() {
    ColumnClick(1);
}
void TForm11::Image6Click() {
    ColumnClick(2);
}
void TForm11::Image7Click() {
    ColumnClick(3);
}
void TForm11::Image8Click() {
    ColumnClick(4);
}
void TForm11::Image9Click() {
    ColumnClick(5);
}
void TForm11::Image10Click() {
    ColumnClick(6);
}
void TForm11::Image11Click() {
    ColumnClick(7);
}

void TForm11::Timer1Timer() {
    FallStep(Player::Blue);
}
void TForm11::Timer2Timer() {
    FallStep(Player::Red);
}

void TForm11::StaticText1Click() {
    Opponent = kOpponents[(OpponentIndex(Opponent) + 1) % kOpponents.size()].level;
    ShowOpponent();
    // Shown first: a store that refuses the write loses the player nothing.
    SettingsStore().WriteText(kOpponentSection, kOpponentValue,
                              QString::fromUtf8(kOpponents[OpponentIndex(Opponent)].caption));
}

// A digit drops into its column as a click on the column's strip does.
void TForm11::FormKeyPress(QChar& Key) {
    if (Key >= u'1' && Key <= u'7') {
        ColumnClick(Key.digitValue());
    }
}

void TForm11::FormClose() {
    // No search outlives the visit; a counter still falling lands in the
    // hidden window.
    if (computer_) {
        computer_->Release();
    }
    ReturnToMainForm(HandBack::MainWindowFirst);
}

void TForm11::ColumnClick(int c) {
    switch (Columns) {
        case ColumnBehaviour::Normal:
            DropCounter(c);
            break;
        case ColumnBehaviour::Busy:
            ColumnBusyClick();
            break;
        case ColumnBehaviour::GameOver:
            GameOverClick();
            break;
    }
}

void TForm11::DropCounter(int c) {
    if (!CurrentPlayer) {
        return;
    }
    const std::optional<int> r = Board.Drop(c, *CurrentPlayer);
    if (!r) {
        ShowMessage(kFullColumn);
        return;
    }
    Moves.push_back(c);
    TargetTop = 10 + kPitch * *r;
    LockColumns();
    const Side& side = SideOf(*CurrentPlayer);
    if (*CurrentPlayer == Player::Blue) {
        DrawBlueStack();
    } else {
        DrawRedStack();
    }
    side.counter->move(70 + kPitch * c, side.counter->y());
    side.counter->show();
    side.timer->SetEnabled(true);
}

void TForm11::ColumnBusyClick() {
    ShowMessage(kBusy);
}

void TForm11::GameOverClick() {
    ShowMessage(kGameOver);
}

void TForm11::FallStep(Player player) {
    const Side& side = SideOf(player);
    Image* counter = side.counter;
    if (counter->y() < TargetTop) {
        counter->move(counter->x(), counter->y() + kStep);
        return;
    }
    side.timer->SetEnabled(false);
    counter->hide();
    PaintDisc(Image1, side.colour, counter->x() - kBoardLeft, TargetTop - kBoardTop);
    counter->move(side.home, 0);
    UnlockColumns();
    CheckFour();
    CurrentPlayer = connectfour::Opponent(player);
    // A game left by closing the window is over: its next opening starts afresh.
    const bool goesOn = Columns != ColumnBehaviour::GameOver && !Board.Full();
    if (goesOn && ComputerPlays(*CurrentPlayer) && isVisible()) {
        ComputerTurn();
    }
}

// A fall cut short by a new board would land on it: stop it and put the
// counters back in their corners.
void TForm11::ParkCounters() {
    for (const Side& side : sides_) {
        side.timer->SetEnabled(false);
        side.counter->hide();
        side.counter->move(side.home, 0);
    }
}

void TForm11::ResetBoard() {
    if (computer_) {
        computer_->Cancel();
    }
    ParkCounters();
    Image1->hide();
    ImageCanvas& canvas = Image1->Canvas();
    canvas.Pen.Color = colors::Black;
    canvas.Brush.Color = colors::Lime;
    canvas.Rectangle(0, 0, kBoardWidth, kBoardHeight);
    canvas.Brush.Color = kHoleColour;
    for (int c = 0; c < connectfour::Board::Columns; ++c) {
        for (int r = 0; r < connectfour::Board::Rows; ++r) {
            canvas.Ellipse(10 + kPitch * c, 10 + kPitch * r, 10 + kPitch * c + kHole,
                           10 + kPitch * r + kHole);
        }
    }
    Image1->show();
    Board = {};  // empty holes, every counter in hand
    Moves.clear();
    TargetTop = 0;
    CurrentPlayer.reset();
    // A fresh stack stands in a black outline; a drop redraws it in green.
    DrawStack(Player::Blue, colors::Black);
    DrawStack(Player::Red, colors::Black);
    UnlockColumns();
}

void TForm11::DrawBlueStack() {
    DrawStack(Player::Blue, colors::Green);
}
void TForm11::DrawRedStack() {
    DrawStack(Player::Red, colors::Green);
}

// The counters still to drop, as slabs; the stack shrinks from the top.
void TForm11::DrawStack(Player player, const QColor& outline) {
    const Side& side = SideOf(player);
    const int dropped = connectfour::Board::CountersEach - Board.CountersLeft(player);
    ImageCanvas& canvas = side.stack->Canvas();
    canvas.Pen.Color = outline;
    canvas.Brush.Color = colors::Green;
    canvas.Rectangle(0, 0, kStackWidth, kStackHeight);
    canvas.Pen.Color = colors::Black;
    canvas.Brush.Color = side.colour;
    for (int i = dropped; i < connectfour::Board::CountersEach; ++i) {
        canvas.Rectangle(0, kSlab * i, kStackWidth, kSlab * i + kSlab);
    }
}

void TForm11::LockColumns() {
    Columns = ColumnBehaviour::Busy;
}

void TForm11::UnlockColumns() {
    Columns = ColumnBehaviour::Normal;
}

// One landing announces one win, however many lines it made.
void TForm11::CheckFour() {
    if (const std::optional<Player> winner = Board.LastDropWinner()) {
        AnnounceWinner(*winner);
        return;
    }
    if (Board.Full()) {
        Button1->show();
    }
}

void TForm11::AnnounceWinner(Player winner) {
    ShowMessage(SideOf(winner).name->text() + QStringLiteral(" voitti pelin!"));
    Columns = ColumnBehaviour::GameOver;
    Button1->show();
}

const TForm11::Side& TForm11::SideOf(Player player) const {
    return sides_[player == Player::Blue ? 0 : 1];
}

void TForm11::ShowOpponent() {
    const OpponentLook& look = kOpponents[OpponentIndex(Opponent)];
    StaticText1->setText(QString::fromUtf8(look.caption));
    SetFontColor(StaticText1, look.colour);
    StaticText1->setAccessibleName(QStringLiteral("Vastustaja: ") +
                                   (Opponent
                                        ? QStringLiteral("tietokone, taso ") + StaticText1->text()
                                        : StaticText1->text()));
    // The computer plays under its own name; the person's comes back with them.
    const bool computerNamed = Edit2->isReadOnly();
    if (Opponent && !computerNamed) {
        PlayerTwoName = Edit2->text();
        Edit2->setText(kComputerName);
        Edit2->setReadOnly(true);
    } else if (!Opponent && computerNamed) {
        Edit2->setText(PlayerTwoName);
        Edit2->setReadOnly(false);
    }
}

void TForm11::ReadOpponent() {
    const QString stored = SettingsStore().ReadText(kOpponentSection, kOpponentValue, QString());
    for (const OpponentLook& look : kOpponents) {
        if (stored == QString::fromUtf8(look.caption)) {
            Opponent = look.level;
        }
    }
    ShowOpponent();
}

bool TForm11::ComputerPlays(Player player) const {
    return Opponent && player == Player::Red;
}

void TForm11::ComputerTurn() {
    LockColumns();
    TheComputer().Think(Moves, *Opponent, [this](const connectfour::Choice& choice) {
        // Its answer comes as an event of its own.
        Dispatch([&] { ComputerMove(choice); });
    });
}

// The computer's counter falls as a person's does.
void TForm11::ComputerMove(const connectfour::Choice& choice) {
    DropCounter(connectfour::Draw(choice, Random));
}

connectfour::Computer& TForm11::TheComputer() {
    if (!computer_) {
        computer_ = connectfour::MakeComputer();
    }
    return *computer_;
}
