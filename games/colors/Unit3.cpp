// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/colors/Unit3.h"

#include "common/countdown.h"
#include "common/keyfields.h"
#include "common/random.h"
#include "toolkit/fonts.h"

using namespace toolkit;

namespace {
// Runs a reaction game in which lamps light at random and the player answers with the matching
// button or key. Button1Click sets the speed of the level and starts the countdown, which turns on
// Timer1. Each tick of Timer1 settles the previous lamp and lights the next, and Timer3 puts it
// out. Mouse and keys meet in Answer, which compares the press with Target. Target and Answered
// link the two sides, and the fifth miss, counted on either side, leads to EndGame.
constexpr int kButtonTop = 200;
constexpr int kLampTop = 88;
// A pressed button stands at y 205 instead of 200.
constexpr int kPressDepth = 5;
constexpr int kLastMiss = 5;
// Shared by lamps and buttons, so that each lamp is straight above its button.
constexpr std::array<int, 5> kLampLefts = {72, 120, 168, 216, 264};

const HighScoreGame kRecords{
    {QStringLiteral("Värit"),
     {QStringLiteral("Piste1"), QStringLiteral("Piste2"), QStringLiteral("Piste3")}},
    NameFocus::NameField};

// Lamp period and lit time by level.
struct Speed {
    int period;
    // Shorter than the period at every level, so a lamp is out before the next one lights: Vaikea
    // leaves 375 ms of dark after 375 ms of light.
    int lit;
};
Speed SpeedOf(Difficulty level) {
    switch (level) {
        case Difficulty::Helppo:
            return {1250, 675};
        case Difficulty::Vaikea:
            return {750, 375};
        case Difficulty::Normaali:
            // Normaali leaves the switch for the return below, which also gives any other value a
            // speed.
            break;
    }
    return {1000, 500};
}

// What a screen reader calls each lamp's colour, in the order of the lamps,
// as it stands alone and as it names the lamp's button and key.
struct LampName {
    const char* colour;
    const char* of;
};
constexpr std::array<LampName, 5> kLampNames = {{
    {"Punainen", "Punaisen"},
    {"Sininen", "Sinisen"},
    {"Keltainen", "Keltaisen"},
    {"Vihreä", "Vihreän"},
    {"Violetti", "Violetin"},
}};

Image* NewLamp(QWidget* parent, int left, int top) {
    auto* image = new Image(parent, left, top, 32, 32);
    image->SetTransparent(true);
    return image;
}

// A coloured disc with a black rim on white, the white left out when shown.
void DrawLamp(Image* image, const QColor& color) {
    ImageCanvas& canvas = image->Canvas();
    canvas.Brush.Color = colors::White;
    // The fill has to come before the disc, which it would otherwise cover.
    canvas.FillRect(0, 0, 32, 32);
    canvas.Brush.Color = color;
    canvas.Ellipse(0, 0, 32, 32);
}
}  // namespace

TForm3::TForm3() : Form(QStringLiteral("Kisakulma - Värit"), 374, 372) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16));

    for (int i = 0; i < 5; ++i) {
        buttons_[i] = NewLamp(this, kLampLefts[i], kButtonTop);
    }
    for (int i = 0; i < 5; ++i) {
        lamps_[i] = NewLamp(this, kLampLefts[i], kLampTop);
        lamps_[i]->hide();
    }
    // The numbered names point to the same objects as the arrays: Image1 to Image5 are the
    // buttons, Image6 to Image10 the lamps.
    Image1 = buttons_[0];
    Image2 = buttons_[1];
    Image3 = buttons_[2];
    Image4 = buttons_[3];
    Image5 = buttons_[4];
    Image6 = lamps_[0];
    Image7 = lamps_[1];
    Image8 = lamps_[2];
    Image9 = lamps_[3];
    Image10 = lamps_[4];
    Label1 = new Label(this, QStringLiteral("0"), 128, 136, 128, 37);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 32, Bold));
    SetFontColor(Label1, colors::Red);
    SetColor(Label1, colors::White);
    // Each frame is made of four one-sided bevels: Bevel2 to Bevel5 enclose the score, the next
    // four the row of buttons.
    Bevel2 = new Bevel(this, 120, 120, 145, 10, Bevel::Shape::BottomLine);
    Bevel3 = new Bevel(this, 120, 168, 145, 10, Bevel::Shape::BottomLine);
    Bevel4 = new Bevel(this, 120, 128, 10, 49, Bevel::Shape::LeftLine);
    Bevel5 = new Bevel(this, 256, 128, 9, 49, Bevel::Shape::RightLine);
    Bevel6 = new Bevel(this, 64, 192, 241, 9, Bevel::Shape::TopLine);
    Bevel1 = new Bevel(this, 64, 232, 241, 10, Bevel::Shape::BottomLine);
    Bevel7 = new Bevel(this, 64, 192, 10, 50, Bevel::Shape::LeftLine);
    Bevel8 = new Bevel(this, 296, 192, 10, 50, Bevel::Shape::RightLine);
    Label2 = AutoSizeLabel(this, QStringLiteral("Napit:"), 168, 264);
    Edit1 = new KeyEdit(this, QStringLiteral("x"), 72, 288, 28);
    Edit2 = new KeyEdit(this, QStringLiteral("c"), 120, 288, 28);
    Edit3 = new KeyEdit(this, QStringLiteral("v"), 168, 288, 28);
    Edit4 = new KeyEdit(this, QStringLiteral("b"), 216, 288, 28);
    Edit5 = new KeyEdit(this, QStringLiteral("n"), 272, 288, 28);
    const std::array<KeyEdit*, 5> keys = {Edit1, Edit2, Edit3, Edit4, Edit5};
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString of = QString::fromUtf8(kLampNames[i].of);
        buttons_[i]->setAccessibleName(of + QStringLiteral(" valon nappi"));
        // The colour stands inside the sentence, hence the lower case: "Paina, kun punainen valo
        // palaa".
        buttons_[i]->setAccessibleDescription(QStringLiteral("Paina, kun ") +
                                              QString::fromUtf8(kLampNames[i].colour).toLower() +
                                              QStringLiteral(" valo palaa"));
        lamps_[i]->setAccessibleName(QString::fromUtf8(kLampNames[i].colour) +
                                     QStringLiteral(" valo"));
        keys[i]->setAccessibleName(of + QStringLiteral(" valon näppäin"));
    }
    Label4 = AutoSizeLabel(this, QStringLiteral("Vaikeustaso:"), 136, 320);
    StaticText1 = MakeLevelSelector(this, 136, 344);
    Label3 = new Label(this, QString(), 176, 24, 0, 0);
    Button1 = new Button(this, QStringLiteral("Aloita"), 152, 0, 75, 25);
    Button1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16, Bold));
    Button3 = MakeRecordsButton(this, 272, 0, 99);
    Edit6 = MakeNameField(this, 152, 32);
    Button2 = MakeOkButton(this, 280, 32);
    // Button1Click replaces the intervals of Timer1 and Timer3 with those of the level; Timer2
    // keeps its second for the countdown.
    Timer1 = new Timer(this, 1000, false);
    Timer2 = new Timer(this, 1000, false);
    Timer3 = new Timer(this, 500, false);
    SetTabOrder({Edit1, Edit2, Edit3, Edit4, Edit5, Button1, Edit6, Button2, Button3, StaticText1});

    // The first callback only turns Timer1 on, so the first lamp lights one period later, at its
    // first tick.
    countdown_ = std::make_unique<Countdown>(
        Label3, Timer2, [this] { Timer1->SetEnabled(true); },
        [this] {
            Label3->clear();
            Timer2->SetEnabled(false);
        });
    highScores_ = std::make_unique<HighScores>(*this, kRecords, Edit6, Button2);
    // The keys and the level stay fixed while a game uses them.
    betweenGames_ = {Edit1, Edit2, Edit3, Edit4, Edit5, StaticText1};

    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    // The buttons answer when the mouse goes down, not on release; which mouse button it was and
    // where it hit do not matter.
    Image1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };
    Image2->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image2MouseDown(b, x, y); };
    Image3->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image3MouseDown(b, x, y); };
    Image4->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image4MouseDown(b, x, y); };
    Image5->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { Image5MouseDown(b, x, y); };
    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    Edit4->OnExit = [this] { Edit4Exit(); };
    Edit5->OnExit = [this] { Edit5Exit(); };
    StaticText1->OnClick = [this] { StaticText1Click(); };
}

TForm3::~TForm3() = default;

void TForm3::FormActivate() {
    Randomize();
    SetLevel(StaticText1, Level, Difficulty::Normaali);
    // In the order of kLampNames; changing one list alone would make a screen reader name the
    // wrong colour.
    const std::array<QColor, 5> colours = {colors::Red, colors::Blue, colors::Yellow, colors::Lime,
                                           colors::Fuchsia};
    for (int i = 0; i < 5; ++i) {
        DrawLamp(buttons_[i], colours[i]);
        // The lamp takes its picture from the button below it, so the button is drawn first.
        lamps_[i]->SetPicture(buttons_[i]->Picture());
    }
}

void TForm3::Button1Click() {
    Button1->hide();
    const Speed speed = SpeedOf(Level);
    Timer1->SetInterval(speed.period);
    Timer3->SetInterval(speed.lit);
    Label1->setText(QStringLiteral("0"));
    Score = 0;
    Misses = 0;
    // Buttons are numbered from 1, so 0 matches no press.
    Target = 0;
    highScores_->DropEntry();
    // EndGame stops Timer3, so a wrong press that ends the game can leave its lamp lit and its
    // button down. Both are put right here and by ReleaseButtons below.
    for (Image* lamp : lamps_) {
        lamp->hide();
    }
    betweenGames_.SetEnabled(false);
    ReleaseButtons();
    countdown_->Start();
}

void TForm3::Timer2Timer() {
    countdown_->CountdownStep();
}

void TForm3::Timer1Timer() {
    // No press came for the previous lamp. A wrong press has already been counted in Answer, which
    // sets Answered, so the same lamp is not charged again here.
    if (!Answered) {
        ++Misses;
    }
    // Tested before a lamp is lit, so that a finished game lights no more.
    if (Misses == kLastMiss) {
        EndGame();
        return;
    }
    const int r = Random(5);
    // The lamp at index 2, for example, makes Target 3, the number that its button and key pass to
    // Answer.
    Target = r + 1;
    lamps_[r]->show();
    Timer3->SetEnabled(true);
    Answered = false;
}

void TForm3::Timer3Timer() {
    // Target stays as it is, so an answer in the dark still counts until the next tick of Timer1:
    // at Normaali the lamp goes out after 500 ms, but a press at 800 ms scores.
    for (Image* lamp : lamps_) {
        lamp->hide();
    }
    ReleaseButtons();
    Timer3->SetEnabled(false);
}

void TForm3::FormKeyPress(QChar& Key) {
    ReleaseButtons();
    // Timer1 runs only during play, so it serves as the sign that a game is on. The button is
    // released before this test, so any key also lifts one left down by the last game.
    if (!Timer1->Enabled()) {
        return;
    }
    const int index = KeyIndex(Key, {Edit1, Edit2, Edit3, Edit4, Edit5});
    if (index >= 0) {
        Answer(index + 1);
    }
}

void TForm3::Image1MouseDown(Qt::MouseButton, int, int) {
    PressButton(1);
}
void TForm3::Image2MouseDown(Qt::MouseButton, int, int) {
    PressButton(2);
}
void TForm3::Image3MouseDown(Qt::MouseButton, int, int) {
    PressButton(3);
}
void TForm3::Image4MouseDown(Qt::MouseButton, int, int) {
    PressButton(4);
}
void TForm3::Image5MouseDown(Qt::MouseButton, int, int) {
    PressButton(5);
}

void TForm3::Edit1Exit() {
    CheckKeys(Edit1);
}
void TForm3::Edit2Exit() {
    CheckKeys(Edit2);
}
void TForm3::Edit3Exit() {
    CheckKeys(Edit3);
}
void TForm3::Edit4Exit() {
    CheckKeys(Edit4);
}
void TForm3::Edit5Exit() {
    CheckKeys(Edit5);
}

void TForm3::StaticText1Click() {
    CycleLevel(StaticText1, Level);
}

void TForm3::Button2Click() {
    highScores_->ConfirmName();
}

void TForm3::Button3Click() {
    // A click during play leaves the keys with the game, which goes on under
    // the message.
    if (Button1->isHidden()) {
        setFocus();
    }
    highScores_->ShowRecords(Level);
}

void TForm3::FormClose() {
    // Closing in the middle of a game takes the window back to its idle state without recording
    // the score.
    betweenGames_.SetEnabled(true);
    Button1->show();
    Button3->show();
    countdown_->Stop();
    Timer1->SetEnabled(false);
    // A lamp still lit goes out when its own time is up.
    ReturnToMainForm(HandBack::MainWindowFirst);
}

void TForm3::PressButton(int k) {
    ReleaseButtons();
    if (!Timer1->Enabled()) {
        return;  // no game, or still counting down
    }
    Answer(k);
}

void TForm3::Answer(int k) {
    Image* button = buttons_[k - 1];
    // The move is relative, so the callers release all buttons first; otherwise repeated presses
    // would push a button ever lower.
    button->move(button->x(), button->y() + kPressDepth);
    // Set for right and wrong presses alike, since either one settles the lamp for Timer1Timer.
    Answered = true;
    if (Target == k) {
        ++Score;
        Label1->setText(QString::number(Score));
    } else {
        ++Misses;
        if (Misses == kLastMiss) {
            EndGame();
        }
    }
    // A lamp can score only once. If lamp 3 is lit, the first press of 3 scores, and a second one
    // finds Target at 0 and counts as a miss.
    Target = 0;
}

void TForm3::ReleaseButtons() {
    for (Image* button : buttons_) {
        // Sets a fixed height, so it does no harm to a button that is already up.
        button->move(button->x(), kButtonTop);
    }
}

void TForm3::EndGame() {
    // With Timer1 off, the key and mouse handlers take no more answers, so Score and Misses stay
    // as they are.
    Timer1->SetEnabled(false);
    Timer3->SetEnabled(false);
    Button1->show();
    betweenGames_.SetEnabled(true);
    highScores_->FinishGame(
        Score, Level,
        {QStringLiteral("Peli päättyi! Pääsit listalle!"), QStringLiteral("Peli päättyi!")});
}

void TForm3::CheckKeys(KeyEdit* left) {
    // The field just left is checked together with all five, in lamp order.
    CheckKeyFields(left, {Edit1, Edit2, Edit3, Edit4, Edit5});
}
