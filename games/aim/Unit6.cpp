// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/aim/Unit6.h"

#include <QFontDatabase>
#include <algorithm>
#include <array>

#include "common/keyfields.h"
#include "common/pictures.h"
#include "common/random.h"
#include "toolkit/fonts.h"

using namespace toolkit;

namespace {
// The step interval of the targets by level: Helppo, Normaali, Vaikea.
constexpr std::array kStepIntervals = {115, 90, 75};
constexpr int kLastTarget = 3;  // the third escape or collision ends the game
// The gun stands at the left edge, so its width is also the x where the beam starts.
constexpr int kGunWidth = 32;
constexpr int kBeamHeight = 3;

const HighScoreGame kRecords{
    {QStringLiteral("Tähtäys"),
     {QStringLiteral("Aika1"), QStringLiteral("Aika2"), QStringLiteral("Aika3")}},
    NameFocus::OkWhenNamed};
// The first text is for a score that gets on the list, the second for one that does not.
const EndMessages kEscaped{
    QStringLiteral("3 palloa karkasi ja peli loppui, mutta pääsit listalle!"),
    QStringLiteral("3 palloa karkasi ja peli loppui!")};
const EndMessages kCollided{
    QStringLiteral("Sinuun osui kolme palloa ja peli loppui, mutta pääsit listalle!"),
    QStringLiteral("Sinuun osui kolme palloa ja peli loppui!")};

// Black, with a red tip at the apex; drawn pointing left and turned round.
const TrianglePicture kGun{colors::Black, colors::Black, colors::Red, 7};

// "PUM!" in its designed face where a player has it, else in a heavy italic
// sans that is installed with the program, named so that no other face on
// the machine is picked in its place.
QFont BangFont() {
    const QString designed = QStringLiteral("Futura XBlkIt BT");
    QFont font = MakeFont(designed, 19, Bold);
    if (!QFontDatabase::hasFamily(designed)) {
        // Only family, weight and slant change, so the fallback keeps the size 19 given to
        // MakeFont.
        font.setFamily(QStringLiteral("Lato"));
        font.setWeight(QFont::Black);
        font.setItalic(true);
    }
    return font;
}
}  // namespace

TForm6::TForm6() : Form(QStringLiteral("Kisakulma - Tähtäys"), 323, 454) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16, Bold));

    Image1 = FlightRows::MakePlayer(this);
    // mirrored(true, false) swaps left and right only, which points the apex at the targets coming
    // from the right.
    Image1->SetPicture(kGun.Draw(Image1->devicePixelRatioF()).mirrored(true, false));
    Image1->setAccessibleName(QStringLiteral("Pelaajan tykki"));
    Image1->setAccessibleDescription(QStringLiteral(
        "Ammu oikealta lentävät ympyrät ennen kuin ne pääsevät vasemman reunan yli"));
    // Each flyer gets its row number, one less than the number in its name: Image2 is row 1,
    // Image10 row 9.
    Image2 = FlightRows::MakeFlyer(this, 1);
    Image3 = FlightRows::MakeFlyer(this, 2);
    Image4 = FlightRows::MakeFlyer(this, 3);
    Image5 = FlightRows::MakeFlyer(this, 4);
    Image6 = FlightRows::MakeFlyer(this, 5);
    Image7 = FlightRows::MakeFlyer(this, 6);
    Image8 = FlightRows::MakeFlyer(this, 7);
    Image9 = FlightRows::MakeFlyer(this, 8);
    Image10 = FlightRows::MakeFlyer(this, 9);
    Label1 = new Label(this, QString(), 152, 8, 0, 0);
    Label2 = AutoSizeLabel(this, QStringLiteral("Napit:"), 0, 368);
    Label3 = new Label(this, QString(), kGunWidth, 183, 256, kBeamHeight);
    SetColor(Label3, colors::Blue);
    Label3->hide();
    Label4 = AutoSizeLabel(this, QStringLiteral("Aika:"), 0, 432);
    Label5 = AutoSizeLabel(this, QStringLiteral("0"), 48, 432);
    SetFontColor(Label5, colors::Red);
    Label6 = new Label(this, QStringLiteral("PUM!"), 32, 172, 59, 23);
    Label6->setFont(BangFont());
    SetFontColor(Label6, colors::Red);
    Label6->hide();
    Label7 = AutoSizeLabel(this, QStringLiteral("Vaikeustaso:"), 120, 368);
    Button1 = new Button(this, QStringLiteral("Aloita"), 112, 0, 75, 25);
    Button2 = MakeOkButton(this, 208, 32);
    Button3 = MakeRecordsButton(this, 192, 0, 97);
    Edit1 = new KeyEdit(this, QStringLiteral("w"), 0, 392, 28);
    Edit2 = new KeyEdit(this, QStringLiteral("s"), 40, 392, 28);
    Edit3 = new KeyEdit(this, QStringLiteral(" "), 80, 392, 28);
    Edit1->setAccessibleName(QStringLiteral("Näppäin ylös"));
    Edit2->setAccessibleName(QStringLiteral("Näppäin alas"));
    Edit3->setAccessibleName(QStringLiteral("Ampumisnäppäin"));
    Edit4 = MakeNameField(this, 80, 32);
    StaticText1 = MakeLevelSelector(this, 120, 400);
    Timer1 = new Timer(this, 700, false);
    // The nine flight timers begin with the middle interval; Button1Click hands the rows the
    // interval of the chosen level at each start.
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
    Timer13 = new Timer(this, 500, false);
    SetTabOrder({Button1, Edit1, Edit2, Edit3, Edit4, Button2, Button3, StaticText1});

    // Both arrays must keep the order of the rows: Image2 and Timer2 stand first for row 1, and
    // the handler of Timer2 steps row 1. A change in one array alone would let a timer step
    // another row's target.
    rows_ = std::make_unique<FlightRows>(
        Image1, std::array{Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10},
        std::array{Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9, Timer10},
        Timer1);
    highScores_ = std::make_unique<HighScores>(*this, kRecords, Edit4, Button2);
    // The round keeps references to the rows and the high scores, so both are made before it and
    // must outlive it. The controls are matched by position: Timer11 is the countdown and Timer12
    // the clock, and as they share a type, swapping them would still compile.
    round_ = std::make_unique<TimedRound>(
        *rows_, *highScores_,
        TimedRound::Controls{
            Label1, Timer11, Timer12, Label5, Button1, Button3, {Edit1, Edit2, Edit3, StaticText1}},
        TimedRound::CountdownAtEnd::Halts);

    // The handlers use rows_, highScores_ and round_ without a null check, so they are connected
    // after all three exist.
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
    Timer13->OnTimer = [this] { Timer13Timer(); };
    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    StaticText1->OnClick = [this] { StaticText1Click(); };
}

TForm6::~TForm6() = default;

// Every activation puts the level back to Normaali. Image2 is the first picture of the rows, so
// its disc has to be drawn before ShareFirstPicture.
void TForm6::FormActivate() {
    SetLevel(StaticText1, Level, Difficulty::Normaali);
    DrawDisc(Image2, colors::Lime);
    rows_->ShareFirstPicture();
    Randomize();
}

void TForm6::Button1Click() {
    // StepObject compares the counts with 3, so a count left at 3 from the last game would end the
    // new one at its first step.
    Escapes = 0;
    Collisions = 0;
    // Levels count from 1 and the array from 0: a Level of 2 takes index 1, an interval of 90.
    round_->Start(kStepIntervals[static_cast<int>(Level) - 1]);
}

void TForm6::Timer11Timer() {
    round_->CountdownStep();
}

void TForm6::Timer1Timer() {
    rows_->Launch();
}

void TForm6::Timer2Timer() {
    StepObject(1);
}
void TForm6::Timer3Timer() {
    StepObject(2);
}
void TForm6::Timer4Timer() {
    StepObject(3);
}
void TForm6::Timer5Timer() {
    StepObject(4);
}
void TForm6::Timer6Timer() {
    StepObject(5);
}
void TForm6::Timer7Timer() {
    StepObject(6);
}
void TForm6::Timer8Timer() {
    StepObject(7);
}
void TForm6::Timer9Timer() {
    StepObject(8);
}
void TForm6::Timer10Timer() {
    StepObject(9);
}

void TForm6::FormKeyPress(QChar& Key) {
    // Any key takes the last beam away at once, without waiting for Timer13.
    Label3->hide();
    // The index follows the order of the list: 0 is up, 1 is down and 2 shoots. Every result but 2
    // goes on to MovePlayer, also that of a key that is in none of the fields.
    const int key = KeyIndex(Key, {Edit1, Edit2, Edit3});
    if (key == 2) {
        Shoot();
    } else {
        rows_->MovePlayer(key);
    }
}

void TForm6::Timer12Timer() {
    round_->ClockTick();
}

// The marks of a burst go off 500 ms after its first shot or collision: a
// running Timer13 is not restarted.
void TForm6::Timer13Timer() {
    // The timer turns itself off, so that the next shot or collision starts a full 500 ms of its
    // own.
    Timer13->SetEnabled(false);
    Label3->hide();
    Label6->hide();
}

void TForm6::Edit1Exit() {
    CheckKeys(Edit1);
}
void TForm6::Edit2Exit() {
    CheckKeys(Edit2);
}
void TForm6::Edit3Exit() {
    CheckKeys(Edit3);
}

void TForm6::StaticText1Click() {
    // The selector is among the controls that the round disables during play, so the level that
    // set the speed is also the one the score is filed under.
    CycleLevel(StaticText1, Level);
}

void TForm6::Button2Click() {
    highScores_->ConfirmName();
}

void TForm6::Button3Click() {
    highScores_->ShowRecords(Level);
}

void TForm6::FormClose() {
    round_->Stop();
    // The round knows nothing of Timer13 or the two marks, so the form stops the timer and hides
    // them itself.
    Timer13->SetEnabled(false);
    Label6->hide();
    Label3->hide();
    ReturnToMainForm(HandBack::HideFirst);
}

// A target that stands at the meeting place flies on past a gun that moves
// into its row.
void TForm6::StepObject(int row) {
    // An escaped target is only counted here, while one that met the gun is also parked and marked
    // with "PUM!".
    switch (rows_->Step(row, rows::Meeting::AfterTheStep)) {
        case rows::Outcome::Gone:
            ++Escapes;
            break;
        case rows::Outcome::Met:
            ++Collisions;
            rows_->Park(row);
            ShowBang(Image1->x() + kGunWidth, Image1->y() + 4);
            break;
        case rows::Outcome::Flying:
            break;
    }
    // A step raises at most one count by one and the test follows each step, so 3 cannot be jumped
    // over. The counts are not added up: two escapes and two collisions play on.
    if (Escapes == kLastTarget || Collisions == kLastTarget) {
        EndGame();
    }
}

// The shot hits the target of the gun's row wherever it is, even parked; the
// beam runs from the gun to the target and is not seen over the gun.
void TForm6::Shoot() {
    const int top = Image1->y();
    // With the gun at y 168 the beam lies at 183, where the constructor first puts it.
    Label3->move(kGunWidth, top + 15);
    const int row = rows_->PlayerRow();
    if (row > 0) {
        // Read before Park, so that beam and mark show where the target was when it was hit.
        const int left = rows_->Left(row);
        // A target at x 200 gives a beam 168 wide. One at x 20 already overlaps the gun and would
        // give -12, so the width stops at 0.
        Label3->resize(std::max(0, left - kGunWidth), kBeamHeight);
        ShowBang(left, top);
        rows_->Park(row);
    }
    Label3->show();
    // Needed for a shot without a row, where ShowBang has not started the timer and the beam would
    // otherwise stay until the next key.
    Timer13->SetEnabled(true);
}

void TForm6::ShowBang(int left, int top) {
    Label6->move(left, top);
    Timer13->SetEnabled(true);
    Label6->show();
}

// The countdown halts; Timer13 runs on, so that the marks still go off in
// their time.
void TForm6::EndGame() {
    // The test in StepObject runs after every step, so the count that has reached 3 tells which
    // way the game was lost.
    round_->End(Level, Escapes == kLastTarget ? kEscaped : kCollided);
}

void TForm6::CheckKeys(KeyEdit* left) {
    // The field just left is checked together with all three, itself included.
    CheckKeyFields(left, {Edit1, Edit2, Edit3});
}
