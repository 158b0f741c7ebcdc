// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/Unit11.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <algorithm>

#include "common/playaids.h"
#include "common/random.h"
#include "common/settingsstore.h"
#include "common/turningpoint.h"
#include "games/connectfour/moveorder.h"
#include "toolkit/event.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"

using namespace toolkit;
using connectfour::Level;
using connectfour::Player;

namespace {
// Landing heights are 70, 130, … 370, all multiples of this step, and a fall starts at 0, so a
// counter stops exactly on its hole. A step that does not divide them would overshoot.
constexpr int kStep = 10;  // pixels per tick of a fall
constexpr int kBoardLeft = 120;
constexpr int kBoardTop = 60;
constexpr int kBoardWidth = 430;
constexpr int kBoardHeight = 370;
constexpr int kHole = 50;
// A 50-pixel hole plus a 10-pixel gap. Seven pitches and one more gap give the board's width, 7 ×
// 60 + 10 = 430, and six give its height, 6 × 60 + 10 = 370.
constexpr int kPitch = 60;
// A full stack of 21 slabs takes 21 × 7 = 147 pixels, which just fits kStackHeight.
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
const QString kDropHere = QStringLiteral("Pudota nappula tähän sarakkeeseen");
const QString kColumnWord = QStringLiteral("sarake");

// The window's own size, and what the band below the board adds to it.
constexpr int kWidth = 688;
constexpr int kHeight = 505;
constexpr int kBandHeight = 76;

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
// The record against a level, in the same section.
QString RecordValue(const char* caption) {
    return QStringLiteral("tulokset ") + QString::fromUtf8(caption);
}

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
    // The pen and brush stay changed on the image's canvas, so later drawing there must set its
    // own colours.
    ImageCanvas& canvas = image->Canvas();
    canvas.Pen.Color = colors::Black;
    canvas.Brush.Color = colour;
    canvas.Ellipse(x, y, x + kHole, y + kHole);
}

// The parent owns the image, as usual in Qt, and images made later lie above earlier ones.
Image* NewImage(QWidget* parent, int left, int top, int width, int height, bool transparent) {
    auto* image = new Image(parent, left, top, width, height);
    image->SetTransparent(transparent);
    return image;
}

Label* NewBandLabel(QWidget* parent, int left, int top, int width, const QString& description) {
    auto* label = new Label(parent, QString(), left, top, width, 27);
    label->setAccessibleDescription(description);
    label->hide();
    return label;
}

// The marks on a column strip: the outcome of dropping there, and the hint.
QImage StripPicture(QSize size, std::optional<int> value, std::optional<int> movesToEnd,
                    bool hint) {
    // On the window's own green, which the strip leaves out: a counter that
    // starts its fall beneath it shows through.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colors::Green);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const int centre = size.width() / 2;
    if (value) {
        // A win yellow, a draw white, a loss black, with the player's own
        // counters to the end.
        const QColor face = *value > 0   ? colors::Yellow
                            : *value < 0 ? colors::Black
                                         : colors::White;
        p.setPen(QPen(colors::Black, 1));
        p.setBrush(face);
        p.drawEllipse(QRect(centre - 16, 3, 32, 32));
        p.setPen(*value < 0 ? colors::White : colors::Black);
        p.setFont(toolkit::MakeFont(QStringLiteral("MS Sans Serif"), 16, toolkit::Bold));
        p.drawText(QRect(centre - 16, 3, 32, 32), Qt::AlignCenter,
                   movesToEnd ? QString::number(*movesToEnd) : QStringLiteral("="));
    }
    if (hint) {
        // An arrow down into the column.
        const QPolygon arrow({{centre - 11, 39}, {centre + 11, 39}, {centre, 56}});
        p.setPen(QPen(colors::Black, 1));
        p.setBrush(colors::White);
        p.drawPolygon(arrow);
    }
    return picture;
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

TForm11::TForm11()
    : Form(QStringLiteral("Neljän suora"), kWidth, kHeight), Record(kOpponentSection) {
    setFont(MakeFont(QStringLiteral("Times New Roman"), 19, Bold));
    SetColor(this, colors::Green);

    // Bottom layer first: the falling counters pass beneath the board's face.
    Image4 = NewImage(this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight, false);
    Image2 = NewImage(this, 0, 0, kHole, kHole, true);
    Image2->hide();
    Image3 = NewImage(this, 630, 0, kHole, kHole, true);
    Image3->hide();
    Image1 = NewImage(this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight, true);
    Image5 = NewImage(this, 120, 0, 61, 59, true);
    Image6 = NewImage(this, 181, 0, 61, 59, true);
    Image7 = NewImage(this, 242, 0, 61, 59, true);
    Image8 = NewImage(this, 303, 0, 61, 59, true);
    Image9 = NewImage(this, 364, 0, 61, 59, true);
    Image10 = NewImage(this, 425, 0, 61, 59, true);
    Image11 = NewImage(this, 486, 0, 64, 59, true);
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
    // Above the red stack, the only room beside the choice: a line a word
    // or two wide.
    Label5 = new Label(this, QString(), 556, 180, 128, 94);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label5->setAccessibleDescription(QStringLiteral("Tuloksesi tätä vastustajaa vastaan"));
    Label5->hide();
    // The band, below the window's own size: the window grows to hold it.
    constexpr int row1 = kHeight + 8;
    constexpr int row2 = kHeight + 42;
    Button5 = NewHintButton(this, 8, row1, 84, 27);
    Button6 = NewUndoButton(this, 100, row1, 96, 27);
    Button7 = NewRedoButton(this, 204, row1, 150, 27);
    CheckBox1 = NewValuesBox(this, 370, row1, 160, 27);
    Label2 = NewBandLabel(this, 8, row2, 420, QStringLiteral("Kumman pelaajan vuoro on"));
    Label4 = NewBandLabel(this, 8, row2, 420, QStringLiteral("Siirto, joka ratkaisi pelin"));
    Label3 = NewBandLabel(this, 440, row2, 240, QStringLiteral("Paras sarake vuorossa olevalle"));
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
    Button5->OnClick = [this] { Button5Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { Dispatch([this] { CheckBox1Click(); }); });
}

TForm11::~TForm11() = default;

void TForm11::UseComputer(std::unique_ptr<connectfour::Computer> computer) {
    computer_ = std::move(computer);
    computer_->OnFault(
        [this](const connectfour::Fault& fault) { Dispatch([&] { ComputerFault(fault); }); });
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
    Label5->hide();
    ShowBand(false);
    ResetBoard();
}

void TForm11::Button1Click() {
    ShowBand(false);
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
    ShowRecord();
}

void TForm11::Button4Click() {
    Edit1->hide();
    Edit2->hide();
    Label1->hide();
    StaticText1->hide();
    Label5->hide();
    Button4->hide();
    ResetBoard();
    Counted = false;
    if (!ShowValuesRead) {
        ShowValuesRead = true;
        // A store that cannot be read leaves the box off and the game going.
        Dispatch([this] { CheckBox1->setChecked(ReadShowValues(kOpponentSection)); });
    }
    ShowBand(true);
    if (Opponent) {
        // The engine's tables are made while the player reads the draw.
        TheComputer().Prepare();
    }
    ShowMessage(QStringLiteral("Arvotaan aloittaja..."));
    const Player starter = Random(2) == 0 ? Player::Blue : Player::Red;
    ShowMessage(SideOf(starter).name->text() + QStringLiteral(" aloittaa!"));
    CurrentPlayer = starter;
    Starter = starter;
    UpdateBand();
    RequestAnalysis();
    if (ComputerPlays(starter)) {
        ComputerTurn();
    }
}

// The strips Image5 to Image11 stand for columns 1 to 7, the image's number less four.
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

// Timer1 runs only for the blue counter and Timer2 only for the red one, matching the pairs in
// sides_.
void TForm11::Timer1Timer() {
    FallStep(Player::Blue);
}
void TForm11::Timer2Timer() {
    FallStep(Player::Red);
}

void TForm11::StaticText1Click() {
    Opponent = kOpponents[(OpponentIndex(Opponent) + 1) % kOpponents.size()].level;
    ShowOpponent();
    ShowRecord();
    // Shown first: a store that refuses the write loses the player nothing.
    SettingsStore().WriteText(kOpponentSection, kOpponentValue,
                              QString::fromUtf8(kOpponents[OpponentIndex(Opponent)].caption));
}

// "Vihje": the column Mestari would play, as soon as the values are known.
void TForm11::Button5Click() {
    HintAsked = true;
    UpdateBand();
    RequestAnalysis();
}

// "Kumoa": against the computer back to the person's last counter, so that
// the person is to move again; a counter falling lands first.
void TForm11::Button6Click() {
    if (Falling()) {
        UndoWaiting = true;
        UpdateBand();
        return;
    }
    TakeBack();
}

// "Tee uudelleen": what "Kumoa" took back, at once, and the game goes on
// from there as after a landing.
void TForm11::Button7Click() {
    if (Falling() || !History.CanPlayAgain()) {
        return;
    }
    if (computer_) {
        computer_->Cancel();
    }
    Analysing.reset();
    History.PlayAgain();
    RebuildBoard();
    CheckFour();
    UpdateBand();
    RequestAnalysis();
    if (!GameOver() && ComputerPlays(*CurrentPlayer)) {
        ComputerTurn();
    }
}

void TForm11::CheckBox1Click() {
    UpdateBand();
    RequestAnalysis();
    // Shown first: a store that refuses the write loses the player nothing.
    WriteShowValues(kOpponentSection, CheckBox1->isChecked());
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
    Analysing.reset();
    ShowBand(false);
    ReturnToMainForm(HandBack::MainWindowFirst);
}

// All seven strips share one state, so a single assignment to Columns changes what each of them
// does.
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
    History.Play(c);
    HintAsked = false;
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
    UpdateBand();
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
    if (std::exchange(UndoWaiting, false) && isVisible()) {
        TakeBack();
        return;
    }
    UpdateBand();
    RequestAnalysis();
    // A game left by closing the window is over: its next opening starts afresh.
    if (!GameOver() && ComputerPlays(*CurrentPlayer) && isVisible()) {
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
    Analysing.reset();
    ParkCounters();
    Image1->hide();
    PaintBoard();
    Image1->show();
    Board = {};  // empty holes, every counter in hand
    History.Clear();
    Starter.reset();
    UndoWaiting = false;
    HintAsked = false;
    Values.clear();
    AnalysisFailed = false;
    TargetTop = 0;
    CurrentPlayer.reset();
    // A fresh stack stands in a black outline; a drop redraws it in green.
    DrawStack(Player::Blue, colors::Black);
    DrawStack(Player::Red, colors::Black);
    UnlockColumns();
    ShowValues();
}

// The board's face and its empty holes.
void TForm11::PaintBoard() {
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
}

void TForm11::DrawBlueStack() {
    DrawStack(Player::Blue, colors::Green);
}
void TForm11::DrawRedStack() {
    DrawStack(Player::Red, colors::Green);
}

// The counters still to drop, as slabs; the stack shrinks from the top.
void TForm11::DrawStack(Player player, const QColor& outline) {
    // Dropped counters leave their slabs out from the top. After three drops the first slab starts
    // at 3 × 7 = 21, and the last still ends at 147. The green rectangle wipes the old stack
    // first.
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

// This also lifts GameOver, which is how ResetBoard opens the columns again after a win.
void TForm11::UnlockColumns() {
    Columns = ColumnBehaviour::Normal;
}

// One landing announces one win, however many lines it made.
void TForm11::CheckFour() {
    if (const std::optional<Player> winner = Board.LastDropWinner()) {
        MarkFour();
        // The band says the game is over while the message is read.
        UpdateBand();
        AnnounceWinner(*winner);
        GameEnded();
        return;
    }
    if (Board.Full()) {
        Button1->show();
        GameEnded();
    }
}

// The columns stay in GameOver until ResetBoard, so later clicks bring only the reminder to start
// a new game.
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
    TheComputer().Think(History.Moves(), *Opponent, [this](const connectfour::Choice& choice) {
        // Its answer comes as an event of its own.
        Dispatch([&] { ComputerMove(choice); });
    });
}

// The computer's counter falls as a person's does. An answer it cannot play
// (no column, or only full ones) would leave the board busy for good: the
// computer then drops into the open column nearest the centre.
void TForm11::ComputerMove(const connectfour::Choice& choice) {
    connectfour::Choice playable = choice;
    for (int c = 1; c <= connectfour::Board::Columns; ++c) {
        if (Board.At(c, 1)) {
            playable.weight[c - 1] = 0;
        }
    }
    int column = connectfour::Draw(playable, Random);
    for (size_t i = 0; column == 0 && i < connectfour::kCentreFirst.size(); ++i) {
        const int c = connectfour::kCentreFirst[i] + 1;
        if (!Board.At(c, 1)) {
            column = c;
        }
    }
    if (column == 0) {
        return;  // no game to go on with
    }
    DropCounter(column);
}

connectfour::Computer& TForm11::TheComputer() {
    if (!computer_) {
        UseComputer(connectfour::MakeComputer());
    }
    return *computer_;
}

void TForm11::ComputerFault(const connectfour::Fault& fault) {
    using Kind = connectfour::Fault::Kind;
    if (fault.kind == Kind::BookRefused) {
        ShowMessage(QStringLiteral("Neljän suoran avauskirjaa %1 ei voi lukea, tai se on "
                                   "vioittunut. Tietokone pelaa ilman sitä.")
                        .arg(QDir::toNativeSeparators(fault.detail)),
                    MessageKind::Error);
        return;
    }
    const QString why = fault.kind == Kind::OutOfMemory
                            ? QStringLiteral("koska muisti loppui")
                            : QStringLiteral("koska sen laskenta keskeytyi virheeseen");
    if (fault.whileAnalysing) {
        AnalysisFailed = true;
        ShowMessage(QStringLiteral("Siirtojen arvoja ei voitu laskea, %1.").arg(why),
                    MessageKind::Error);
        UpdateBand();
        return;
    }
    ShowMessage(QStringLiteral("Tietokone ei voinut miettiä siirtoaan, %1. Se pudottaa "
                               "nappulansa keskimmäiseen vapaaseen sarakkeeseen.")
                    .arg(why),
                MessageKind::Error);
}

void TForm11::ShowBand(bool shown) {
    BandShown = shown;
    // The window keeps its own size until a game runs; then it grows.
    setFixedSize(kWidth, shown ? kHeight + kBandHeight : kHeight);
    for (QWidget* control : std::initializer_list<QWidget*>{Button5, Button6, Button7, CheckBox1}) {
        control->setVisible(shown);
    }
    if (!shown) {
        Label2->hide();
        Label3->hide();
        Label4->hide();
    }
    UpdateBand();
}

// The band's controls and texts, and the strips' marks, as the game stands.
void TForm11::UpdateBand() {
    ShowValues();
    if (!BandShown) {
        return;
    }
    const bool over = GameOver() && !Falling();
    const bool running = CurrentPlayer && !over;
    const bool computersTurn = running && ComputerPlays(*CurrentPlayer);
    Button5->setEnabled(running && !Falling() && !computersTurn && !HintAsked && !AnalysisFailed);
    Button6->setEnabled(!UndoWaiting &&
                        History.StepBack([this](int i) { return !ComputerPlays(Mover(i)); }) > 0);
    Button7->setEnabled(!Falling() && History.CanPlayAgain());

    Label2->setText(running ? TurnText(SideOf(*CurrentPlayer).name->text()) : QString());
    Label2->setVisible(running);
    const std::optional<int> hint = HintColumn();
    Label3->setText(hint ? HintText(kColumnWord, *hint) : QString());
    Label3->setVisible(hint.has_value());
    const QString turn = over && CurrentPlayer ? TurningPoint() : QString();
    Label4->setText(turn);
    Label4->setVisible(!turn.isEmpty());
}

// Each open column's outcome for the player to move, on its strip and in its
// description, while "Näytä arvot" is on and no counter falls.
void TForm11::ShowValues() {
    const std::array strips = {Image5, Image6, Image7, Image8, Image9, Image10, Image11};
    const bool shown =
        BandShown && CheckBox1->isChecked() && CurrentPlayer && !GameOver() && !Falling();
    const auto known = Values.find(History.Moves());
    const connectfour::Analysis* values = shown && known != Values.end() ? &known->second : nullptr;
    const std::optional<int> hint = HintColumn();
    const int moves = History.Count();
    for (int c = 1; c <= connectfour::Board::Columns; ++c) {
        Image* strip = strips[c - 1];
        const std::optional<int> value = values ? (*values)[c - 1] : std::nullopt;
        std::optional<int> ownMoves;
        if (value && *value != 0) {
            // 22 − k: the mover's own k-th counter wins; −(22 − k): the
            // other's k-th does, after as many of the mover's.
            const int k = 22 - std::abs(*value);
            ownMoves = k - (*value > 0 ? moves / 2 : moves - moves / 2);
        }
        const bool marked = value || hint == c;
        if (marked) {
            strip->SetPicture(StripPicture(strip->size(), value, ownMoves, hint == c));
        } else if (strip->HasPicture()) {
            strip->SetPicture(QImage());
        }
        strip->setAccessibleDescription(
            value ? OutcomeDescription(QStringLiteral("Sarake %1").arg(c), *value, ownMoves)
                  : kDropHere);
    }
}

bool TForm11::Falling() const {
    return Timer1->Enabled() || Timer2->Enabled();
}

// A win, landed or announced, or a full board: nothing more can be dropped.
bool TForm11::GameOver() const {
    return Columns == ColumnBehaviour::GameOver || Board.Full() ||
           (!Falling() && Board.LastDropWinner());
}

Player TForm11::Mover(int move) const {
    const Player first = Starter.value_or(Player::Blue);
    return move % 2 == 0 ? first : connectfour::Opponent(first);
}

// One step back: a search under way is dropped, and the game, ended or not,
// goes on from there with a person to move.
void TForm11::TakeBack() {
    const int count = History.StepBack([this](int i) { return !ComputerPlays(Mover(i)); });
    if (count == 0) {
        UpdateBand();
        return;
    }
    if (computer_) {
        computer_->Cancel();
    }
    Analysing.reset();
    History.TakeBack(count);
    RebuildBoard();
    Button1->hide();
    UpdateBand();
    RequestAnalysis();
}

// The board, the stacks and the turn as the moves so far leave them.
void TForm11::RebuildBoard() {
    HintAsked = false;
    Board = {};
    PaintBoard();
    for (int i = 0; i < History.Count(); ++i) {
        const int c = History.Moves()[i];
        if (const std::optional<int> r = Board.Drop(c, Mover(i))) {
            PaintCounter(c, *r, Mover(i));
        }
    }
    CurrentPlayer = Mover(History.Count());
    for (const Player player : {Player::Blue, Player::Red}) {
        const bool fresh = Board.CountersLeft(player) == connectfour::Board::CountersEach;
        DrawStack(player, fresh ? colors::Black : colors::Green);
    }
    UnlockColumns();
}

void TForm11::PaintCounter(int c, int r, Player player) {
    PaintDisc(Image1, SideOf(player).colour, 10 + kPitch * (c - 1), 10 + kPitch * (r - 1));
}

// The four that won, each with a white ring inside, until the next game.
void TForm11::MarkFour() {
    if (History.Moves().empty()) {
        return;
    }
    const int c = History.Moves().back();
    int r = 1;
    while (!Board.At(c, r)) {
        ++r;
    }
    const std::optional<Player> owner = Board.At(c, r);
    for (const auto& [dc, dr] :
         std::array<std::pair<int, int>, 4>{{{1, -1}, {1, 1}, {1, 0}, {0, 1}}}) {
        for (int start = -3; start <= 0; ++start) {
            bool four = true;
            for (int k = start; k < start + 4; ++k) {
                const int cc = c + dc * k;
                const int rr = r + dr * k;
                four = four && cc >= 1 && cc <= connectfour::Board::Columns && rr >= 1 &&
                       rr <= connectfour::Board::Rows && Board.At(cc, rr) == owner;
            }
            if (!four) {
                continue;
            }
            ImageCanvas& canvas = Image1->Canvas();
            canvas.Pen.Color = colors::White;
            canvas.Pen.Width = 4;
            canvas.Brush.Clear = true;
            for (int k = start; k < start + 4; ++k) {
                const int x = 10 + kPitch * (c + dc * k - 1);
                const int y = 10 + kPitch * (r + dr * k - 1);
                canvas.Ellipse(x + 12, y + 12, x + kHole - 12, y + kHole - 12);
            }
            canvas.Pen.Width = 1;
            canvas.Brush.Clear = false;
            return;
        }
    }
}

void TForm11::RequestAnalysis() {
    const std::optional<std::vector<int>> next = NextToAnalyse();
    if (!next || next == Analysing) {
        return;
    }
    Analysing = next;
    TheComputer().Analyse(*next, [this, moves = *next](const connectfour::Analysis& values) {
        Dispatch([&] { AnalysisArrived(moves, values); });
    });
}

// The position on the board while the player wants its values (or a game
// against the computer runs, whose engine is at work anyway); then, once the
// game has ended or the engine is at work, the latest position before it
// that is not yet known, for where the game turned.
std::optional<std::vector<int>> TForm11::NextToAnalyse() const {
    if (!BandShown || !CurrentPlayer || AnalysisFailed || Falling()) {
        return std::nullopt;
    }
    const std::vector<int>& moves = History.Moves();
    const bool over = GameOver();
    const bool wanted = CheckBox1->isChecked() || HintAsked || Opponent;
    if (!over && wanted && !Values.contains(moves)) {
        return moves;
    }
    if (!over && !Opponent) {
        return std::nullopt;
    }
    for (int n = History.Count() - 1; n >= 0; --n) {
        std::vector<int> before(moves.begin(), moves.begin() + n);
        if (!Values.contains(before)) {
            return before;
        }
    }
    return std::nullopt;
}

void TForm11::AnalysisArrived(const std::vector<int>& moves, const connectfour::Analysis& values) {
    Analysing.reset();
    Values[moves] = values;
    UpdateBand();
    RequestAnalysis();
}

// Mestari's choice: the best value, which counts a quick win above a slow
// one and a slow loss above a quick one; among equals the nearest the centre.
std::optional<int> TForm11::HintColumn() const {
    if (!HintAsked || !CurrentPlayer || GameOver() || Falling()) {
        return std::nullopt;
    }
    const auto known = Values.find(History.Moves());
    if (known == Values.end()) {
        return std::nullopt;
    }
    std::optional<int> best;
    for (const int c : connectfour::kCentreFirst) {
        const std::optional<int> value = known->second[c];
        if (value && (!best || *value > *known->second[*best])) {
            best = c;
        }
    }
    return best ? std::optional<int>(*best + 1) : std::nullopt;
}

// Empty until every position of the game has its values.
QString TForm11::TurningPoint() const {
    std::vector<MoveValue> moves;
    std::vector<int> before;
    for (const int c : History.Moves()) {
        const auto known = Values.find(before);
        if (known == Values.end()) {
            return QString();
        }
        int best = 0;
        bool any = false;
        for (const std::optional<int>& value : known->second) {
            if (value && (!any || *value > best)) {
                best = *value;
                any = true;
            }
        }
        moves.push_back({best, known->second[c - 1].value_or(0)});
        before.push_back(c);
    }
    std::optional<int> winner;
    if (Board.LastDropWinner()) {
        winner = (History.Count() - 1) % 2;
    }
    const std::optional<int> turn = ::TurningPoint(moves, winner);
    return TurningPointText(turn, turn ? History.Moves()[*turn] : 0, kColumnWord);
}

// The first end of a game against the computer counts, whatever "Kumoa" does
// with it afterwards; a store that refuses it is one message and the game
// goes on.
void TForm11::GameEnded() {
    if (Opponent && !Counted) {
        Counted = true;
        const std::optional<Player> winner = Board.LastDropWinner();
        const GameResult result = !winner                   ? GameResult::Draw
                                  : *winner == Player::Blue ? GameResult::Win
                                                            : GameResult::Loss;
        Dispatch([&] {
            Record.Count(RecordValue(kOpponents[OpponentIndex(Opponent)].caption), result);
        });
    }
    UpdateBand();
    RequestAnalysis();
}

// Against a level, the person's record with it; none against a person.
void TForm11::ShowRecord() {
    Label5->hide();
    if (!Opponent) {
        return;
    }
    const QString text =
        TallyText(Record.Read(RecordValue(kOpponents[OpponentIndex(Opponent)].caption)));
    // A line a word or two wide: broken after each part.
    QString shown = text;
    shown.replace(QStringLiteral(": "), QStringLiteral(":\n"));
    shown.replace(QStringLiteral(", "), QStringLiteral(",\n"));
    Label5->setText(shown);
    Label5->setAccessibleName(text);
    Label5->show();
}
