// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/dodge/Unit5.h"

#include <array>

#include "common/keyfields.h"
#include "common/pictures.h"
#include "common/random.h"
#include "toolkit/fonts.h"

using namespace toolkit;

namespace {
// The step interval of the triangles by level: Helppo, Normaali, Vaikea.
constexpr std::array kStepIntervals = {60, 50, 40};

const HighScoreGame kRecords{
    {QStringLiteral("Väistely"),
     {QStringLiteral("Aika1"), QStringLiteral("Aika2"), QStringLiteral("Aika3")}},
    NameFocus::OkWhenNamed};
// The first text says the player made the list, the second reports only the hit; EndGame hands
// over both.
const EndMessages kHit{QStringLiteral("Osuma! Pääsit listalle!"), QStringLiteral("Osuma!")};

// Red with a white tip; the colour around it is one the picture does not use.
const TrianglePicture kTriangle{colors::Black, colors::Red, colors::White, 8, colors::Fuchsia};
}  // namespace

// The widgets come first, then the three helpers that work on them, and last the handlers, most of
// which just pass their event to a helper.
TForm5::TForm5() : Form(QStringLiteral("Kisakulma - Väistely"), 323, 453) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16, Bold));

    Image1 = FlightRows::MakePlayer(this);
    DrawDisc(Image1, colors::Black, colors::Maroon);
    Image1->setAccessibleName(QStringLiteral("Pelaajan ympyrä"));
    Image1->setAccessibleDescription(QStringLiteral("Väistä oikealta lentäviä kolmioita"));
    Image2 = FlightRows::MakeFlyer(this, 1);
    // Only the first flyer gets a picture here; FormActivate has the rows share it with the rest.
    // It is drawn for the screen's pixel ratio, so it stays sharp on dense displays.
    Image2->SetPicture(kTriangle.Draw(Image2->devicePixelRatioF()));
    Image3 = FlightRows::MakeFlyer(this, 2);
    Image4 = FlightRows::MakeFlyer(this, 3);
    Image5 = FlightRows::MakeFlyer(this, 4);
    Image6 = FlightRows::MakeFlyer(this, 5);
    Image7 = FlightRows::MakeFlyer(this, 6);
    Image8 = FlightRows::MakeFlyer(this, 7);
    Image9 = FlightRows::MakeFlyer(this, 8);
    Image10 = FlightRows::MakeFlyer(this, 9);
    Label1 = new Label(this, QString(), 120, 16, 0, 0);
    Label2 = AutoSizeLabel(this, QStringLiteral("Napit:"), 0, 368);
    Edit1 = new KeyEdit(this, QStringLiteral("w"), 0, 392, 28);
    Edit2 = new KeyEdit(this, QStringLiteral("s"), 40, 392, 28);
    Edit1->setAccessibleName(QStringLiteral("Näppäin ylös"));
    Edit2->setAccessibleName(QStringLiteral("Näppäin alas"));
    Label5 = AutoSizeLabel(this, QStringLiteral("Vaikeustaso:"), 80, 368);
    StaticText1 = MakeLevelSelector(this, 80, 392);
    Label3 = AutoSizeLabel(this, QStringLiteral("Aika:"), 0, 432);
    Label4 = AutoSizeLabel(this, QStringLiteral("0"), 48, 432);
    SetFontColor(Label4, colors::Red);
    Button1 = new Button(this, QStringLiteral("Aloita"), 112, 0, 75, 25);
    Button3 = MakeRecordsButton(this, 192, 0, 97);
    Edit3 = MakeNameField(this, 80, 32);
    Button2 = MakeOkButton(this, 208, 32);
    Timer1 = new Timer(this, 50, false);
    // Nine timers, one for each row, all off at first. Index 1 is the interval of Normaali, the
    // starting level; Button1Click supplies the chosen level's interval when a game starts.
    Timer2 = new Timer(this, kStepIntervals[1], false);
    Timer3 = new Timer(this, kStepIntervals[1], false);
    Timer4 = new Timer(this, kStepIntervals[1], false);
    Timer5 = new Timer(this, kStepIntervals[1], false);
    Timer6 = new Timer(this, kStepIntervals[1], false);
    Timer7 = new Timer(this, kStepIntervals[1], false);
    Timer8 = new Timer(this, kStepIntervals[1], false);
    Timer9 = new Timer(this, kStepIntervals[1], false);
    Timer10 = new Timer(this, kStepIntervals[1], false);
    Timer11 = new Timer(this, 1000, false);
    Timer12 = new Timer(this, 1000, false);
    SetTabOrder({Button1, Edit1, Edit2, Edit3, Button2, Button3, StaticText1});

    // Images and timers are listed in row order and must stay in step: Image2 and Timer2 belong to
    // row 1, Image10 and Timer10 to row 9. The handlers rely on the same numbering.
    rows_ = std::make_unique<FlightRows>(
        Image1, std::array{Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10},
        std::array{Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9, Timer10},
        Timer1);
    highScores_ = std::make_unique<HighScores>(*this, kRecords, Edit3, Button2);
    // Built last, because it is given the rows and the records by dereferencing their pointers,
    // which must be set by now.
    round_ = std::make_unique<TimedRound>(
        *rows_, *highScores_,
        TimedRound::Controls{
            Label1, Timer11, Timer12, Label4, Button1, Button3, {Edit1, Edit2, StaticText1}},
        TimedRound::CountdownAtEnd::RunsOn);

    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    Timer4->OnTimer = [this] { Timer4Timer(); };
    Timer5->OnTimer = [this] { Timer5Timer(); };
    Timer6->OnTimer = [this] { Timer6Timer(); };
    Timer7->OnTimer = [this] { Timer7Timer(); };
    Timer8->OnTimer = [this] { Timer8Timer(); };
    Timer9->OnTimer = [this] { Timer9Timer(); };
    Timer10->OnTimer = [this] { Timer10Timer(); };
    Timer11->OnTimer = [this] { Timer11Timer(); };
    Timer12->OnTimer = [this] { Timer12Timer(); };
    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    StaticText1->OnClick = [this] { StaticText1Click(); };
}

TForm5::~TForm5() = default;

// Each activation goes back to Normaali, whatever level was picked earlier, and seeds the random
// numbers afresh.
void TForm5::FormActivate() {
    SetLevel(StaticText1, Level, Difficulty::Normaali);
    rows_->ShareFirstPicture();
    Randomize();
}

void TForm5::Button1Click() {
    // The levels count from 1 and the table from 0, hence the subtraction: Vaikea, the third
    // level, takes index 2 and steps every 40, against 60 for Helppo. A new level needs an entry
    // in the table at the matching place.
    round_->Start(kStepIntervals[static_cast<int>(Level) - 1]);
}

// Timer11 drives the countdown before play, while Timer12 below drives the game clock; both tick
// at an interval of 1000.
void TForm5::Timer11Timer() {
    round_->CountdownStep();
}

// Launching has a timer of its own, apart from the row timers that move the triangles.
void TForm5::Timer1Timer() {
    rows_->Launch();
}

// A row's timer is numbered one above the row, so Timer2 steps row 1 and Timer10 steps row 9.
void TForm5::Timer2Timer() {
    StepObject(1);
}
void TForm5::Timer3Timer() {
    StepObject(2);
}
void TForm5::Timer4Timer() {
    StepObject(3);
}
void TForm5::Timer5Timer() {
    StepObject(4);
}
void TForm5::Timer6Timer() {
    StepObject(5);
}
void TForm5::Timer7Timer() {
    StepObject(6);
}
void TForm5::Timer8Timer() {
    StepObject(7);
}
void TForm5::Timer9Timer() {
    StepObject(8);
}
void TForm5::Timer10Timer() {
    StepObject(9);
}

void TForm5::Timer12Timer() {
    round_->ClockTick();
}

// The order of the fields carries the direction: the key for up is first and the key for down
// second. Swapping them would reverse the controls.
void TForm5::FormKeyPress(QChar& Key) {
    rows_->MovePlayer(KeyIndex(Key, {Edit1, Edit2}));
}

// The field just left is named first, then both key fields, so that it can be checked against the
// other one.
void TForm5::Edit1Exit() {
    CheckKeyFields(Edit1, {Edit1, Edit2});
}
void TForm5::Edit2Exit() {
    CheckKeyFields(Edit2, {Edit1, Edit2});
}

void TForm5::StaticText1Click() {
    CycleLevel(StaticText1, Level);
}

void TForm5::Button2Click() {
    highScores_->ConfirmName();
}

// Shows the records of the level selected at the moment, not necessarily that of the last game.
void TForm5::Button3Click() {
    highScores_->ShowRecords(Level);
}

// The round stops before the main form returns, so that a game does not run on behind it.
void TForm5::FormClose() {
    round_->Stop();
    ReturnToMainForm(HandBack::HideFirst);
}

// A triangle hits the circle only at the meeting place: as it steps there in
// the circle's row, or when the circle moves into the row while it stands
// there and stays until its next step.
void TForm5::StepObject(int row) {
    // Only a meeting ends the game; after any other outcome the row just waits for its timer's
    // next tick.
    if (rows_->Step(row, rows::Meeting::AlsoBeforeTheStep) == rows::Outcome::Met) {
        EndGame();
    }
}

// The countdown runs on: after an early hit it still clears "NYT".
void TForm5::EndGame() {
    // The level goes along with the messages so that the result is judged by the level on show.
    round_->End(Level, kHit);
}
