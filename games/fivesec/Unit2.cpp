// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/fivesec/Unit2.h"

#include <QLocale>
#include <cstdlib>

#include "common/countdown.h"
#include "common/keyfields.h"
#include "toolkit/fonts.h"

using namespace toolkit;

namespace {
// Runs a contest between two players in guessing a length of time. Button1Click checks the keys,
// clears the last heat and starts the countdown; its callback then switches Timer1 off and both
// players' clocks on. Key presses only set flags, which the clocks poll through ClockTick, so a
// time is a count of ticks. The clock that stops second calls EndHeat, which shows the results and
// awards the win. Wins last from heat to heat until FormClose clears them.
constexpr int kTarget = 50;  // five seconds in tenths

// A result label: red, and refitted to every new value.
Label* NewValueLabel(QWidget* parent, int left, int top) {
    Label* label = AutoSizeLabel(parent, QStringLiteral("0"), left, top);
    SetFontColor(label, colors::Red);
    return label;
}

// A label outside a layout keeps its size when its text changes, so "12,3" after "0" would be cut
// off without adjustSize.
void ShowValue(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// Tenths of a second in the shortest decimal form, with the player's own
// decimal separator: 50 → "5", 3 → "0,3", 123 → "12,3".
QString TenthsText(int tenths) {
    // Both parts would carry a minus sign, so tenths must not be negative; the callers pass tick
    // counts and absolute differences. 47 gives 4 and remainder 7, hence "4,7".
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0) {
        text += QLocale().decimalPoint() + QString::number(tenths % 10);
    }
    return text;
}
}  // namespace

TForm2::TForm2() : Form(QStringLiteral("Kisakulma - 5sek"), 348, 348) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 13, Bold));

    Button1 = new Button(this, QStringLiteral("Uusi erä"), 120, 8, 91, 25);
    Label12 = new Label(this, QString(), 160, 16, 0, 0);
    Label12->lower();  // a label lies beneath the buttons: "Uusi erä" covers it
    Label13 = AutoSizeLabel(this, QStringLiteral("Aika:"), 0, 192);
    Label15 = NewValueLabel(this, 48, 192);
    Label14 = AutoSizeLabel(this, QStringLiteral("Aika:"), 232, 192);
    Label16 = NewValueLabel(this, 280, 192);
    Label8 = AutoSizeLabel(this, QStringLiteral("Virhe:"), 0, 216);
    Label10 = NewValueLabel(this, 48, 216);
    Label9 = AutoSizeLabel(this, QStringLiteral("Virhe:"), 232, 216);
    Label11 = NewValueLabel(this, 280, 216);
    Label4 = AutoSizeLabel(this, QStringLiteral("Voitot:"), 0, 240);
    Label6 = NewValueLabel(this, 48, 240);
    Label5 = AutoSizeLabel(this, QStringLiteral("Voitot:"), 232, 240);
    Label7 = NewValueLabel(this, 280, 240);
    Bevel1 = new Bevel(this, 0, 256, 345, 10, Bevel::Shape::BottomLine);
    Label1 = AutoSizeLabel(this, QStringLiteral("Näppäimet:"), 128, 272);
    Label2 = AutoSizeLabel(this, QStringLiteral("Pelaaja1:"), 0, 296);
    Label3 = AutoSizeLabel(this, QStringLiteral("Pelaaja2:"), 232, 296);
    Edit1 = new KeyEdit(this, QStringLiteral("a"), 0, 320, 24);
    Edit2 = new KeyEdit(this, QStringLiteral("+"), 232, 320, 24);
    Edit1->setAccessibleName(QStringLiteral("Pelaaja1:n näppäin"));
    Edit2->setAccessibleName(QStringLiteral("Pelaaja2:n näppäin"));
    Timer1 = new Timer(this, 1000, false);
    Timer2 = new Timer(this, 100, false);
    Timer3 = new Timer(this, 100, false);
    SetDefaultButton(Button1);
    SetTabOrder({Button1, Edit1, Edit2});

    // The callback starts both clocks together, and ClockTick relies on that: a clock not yet
    // started would look like one that has already stopped.
    countdown_ = std::make_unique<Countdown>(Label12, Timer1, [this] {
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(true);
        Timer3->SetEnabled(true);
    });

    OnClose = [this] { FormClose(); };
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
    Button1->OnClick = [this] { Button1Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
}

// Defined here because unique_ptr needs the complete Countdown to delete it, and the header only
// declares that class.
TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    // A heat with an empty or shared key could never be won fairly.
    if (!CheckFocusedKeyField({Edit1, Edit2})) {
        return;
    }
    // Cleared before the countdown, so a press made during it stays set: that player's clock stops
    // on its first tick with time 0 and an error of 50 tenths.
    Player1Pressed = false;
    Player2Pressed = false;
    Player1Time = 0;
    Player2Time = 0;
    for (QLabel* label : {Label10, Label11, Label15, Label16}) {
        ShowValue(label, QStringLiteral("0"));
    }
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    Button1->hide();
    countdown_->Start();
}

void TForm2::Timer1Timer() {
    countdown_->CountdownStep();
}

void TForm2::FormKeyPress(QChar& Key) {
    // Each key is compared on its own: a flag is only ever set here.
    if (IsKey(Key, Edit1)) {
        Player1Pressed = true;
    }
    if (IsKey(Key, Edit2)) {
        Player2Pressed = true;
    }
}

void TForm2::Timer2Timer() {
    ClockTick(Player1Pressed, Player1Time, Timer2, Timer3);
}

void TForm2::Timer3Timer() {
    ClockTick(Player2Pressed, Player2Time, Timer3, Timer2);
}

void TForm2::Edit1Exit() {
    CheckKeyFields(Edit1, {Edit1, Edit2});
}

void TForm2::Edit2Exit() {
    CheckKeyFields(Edit2, {Edit1, Edit2});
}

void TForm2::FormClose() {
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    Player1Pressed = false;
    Player2Pressed = false;
    Player1Time = 0;
    Player2Time = 0;
    Player1Wins = 0;
    Player2Wins = 0;
    for (QLabel* label : {Label10, Label11, Label15, Label16, Label6, Label7}) {
        ShowValue(label, QStringLiteral("0"));
    }
    countdown_->Stop();
    Timer2->SetEnabled(false);
    Timer3->SetEnabled(false);
    Button1->show();
    ReturnToMainForm(HandBack::MainWindowFirst);
}

// The tick that finds the flag set is not counted: a press between ticks 47 and 48 leaves the time
// at 47. A clock turns itself off before it looks at the other, so the first to stop finds the
// other still running and the second ends the heat, once.
void TForm2::ClockTick(bool pressed, int& time, Timer* clock, const Timer* otherClock) {
    if (!pressed) {
        ++time;
        return;
    }
    clock->SetEnabled(false);
    if (!otherClock->Enabled()) {
        EndHeat();
    }
}

void TForm2::EndHeat() {
    Button1->show();
    Label12->clear();
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    // Early and late count alike: times 47 and 55 give errors 3 and 5, so player 1 wins. Equal
    // errors give neither player a win.
    const int error1 = std::abs(kTarget - Player1Time);
    const int error2 = std::abs(kTarget - Player2Time);
    ShowValue(Label15, TenthsText(Player1Time));
    ShowValue(Label10, TenthsText(error1));
    ShowValue(Label16, TenthsText(Player2Time));
    ShowValue(Label11, TenthsText(error2));
    if (error1 > error2) {
        ShowValue(Label7, QString::number(++Player2Wins));
    } else if (error1 < error2) {
        ShowValue(Label6, QString::number(++Player1Wins));
    }
}
