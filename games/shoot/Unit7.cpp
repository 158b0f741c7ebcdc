// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/shoot/Unit7.h"

#include <QFileInfo>
#include <QPainter>
#include <QtMath>

#include "common/credits.h"
#include "common/random.h"
#include "common/settingsstore.h"
#include "toolkit/error.h"
#include "toolkit/files/picturefile.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"

using namespace toolkit;

namespace {
// Runs a timed shooting game in which ten cross-hairs cross the window and the player clicks them.
// Button2Click loads the chosen picture, resets the counts and starts three timers: Timer1
// launches flights at random, Timer13 counts the seconds down on screen and Timer12 ends the game.
// Each cross-hair has a flight timer that moves it through Fly, and a click on it goes through
// Shoot and Button4Click to UseShot, while a click on the window itself goes straight to UseShot
// as a miss. Cross-hairs are numbered from 1, but both arrays that hold them and their timers
// count from 0.
const QString kSection = QStringLiteral("Ammu");
const QString kPathValue = QStringLiteral("polku");
const QString kFamily = QStringLiteral("MS Sans Serif");

constexpr int kShots = 100;
constexpr int kShotsWarning = 10;
// One more than the first number shown: Timer13 subtracts before it displays, so one second into
// the game the label reads 60.
constexpr int kClockStart = 61;
constexpr int kClockWarning = 9;
constexpr int kPlatsRises = 3;
constexpr int kPlatsRise = 5;
constexpr int kPictureSize = 32;
// A picture is meant to be 32 × 32; this leaves room for any sensible file
// and none for one whose header claims the impossible.
constexpr int kPictureMemoryMb = 4;

// The rows: cross-hairs 1 … 5 fly right from their rest left of the window,
// 6 … 10 fly left from their rest right of it. A flight ends at the first step
// beyond the far rest; a hit sends the cross-hair to where its next step ends
// the flight.
constexpr std::array<int, TForm7::CrossHairs> kRowTops = {368, 288, 208, 128, 48,
                                                          328, 248, 168, 88,  8};
// The window is 465 wide and a cross-hair 32, so both rests are out of sight: at -35 the right
// edge lies at -3, and 470 is past the right border. A parked cross-hair therefore cannot be
// clicked.
constexpr int kLeftRest = -35;
constexpr int kRightRest = 470;
constexpr int kStep = 10;
// A cross-hair flying right and placed at 470 steps to 480, beyond kRightRest; one flying left and
// placed at -36 steps to -46, beyond kLeftRest. Either way the next tick of Fly ends the flight.
constexpr int kRightHitEnd = 470;
constexpr int kLeftHitEnd = -36;

constexpr bool FliesRight(int n) {
    return n <= 5;
}
constexpr int RestOf(int n) {
    return FliesRight(n) ? kLeftRest : kRightRest;
}

// Looser than NamesFile on purpose of use: a folder typed as the path passes here, so LoadPicture
// goes on and can report it, whereas a missing path just leaves the present picture in place.
bool PathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Only a path that names an ordinary file is kept: a folder or a pipe stored
// once would fail every new game after the next start.
bool NamesFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString LoadFailure(const QString& path, const PictureFile& file) {
    QString reason;
    switch (file.fault) {
        case PictureFile::Fault::NotAFile:
            reason = QStringLiteral("Se ei ole tavallinen tiedosto.");
            break;
        case PictureFile::Fault::Truncated:
            reason = QStringLiteral("Tiedosto loppuu kesken kuvan.");
            break;
        case PictureFile::Fault::TooLarge:
            reason = QStringLiteral("Kuva on liian suuri: %1 × %2 pistettä.")
                         .arg(file.size.width())
                         .arg(file.size.height());
            break;
        // LoadPicture calls this only when there is a fault, so None is listed to complete the
        // switch. The full stop is added only where the reader's own text lacks one.
        case PictureFile::Fault::Unreadable:
        case PictureFile::Fault::None:
            reason = file.reason;
            if (!reason.endsWith(u'.')) {
                reason += u'.';
            }
            break;
    }
    // Both values go into a single arg call, which replaces the markers in one pass. With two
    // chained calls, a path that itself contains "%2" would have the reason inserted into it.
    return QStringLiteral("Kuvaa ei voitu ladata tiedostosta \"%1\".\n%2").arg(path, reason);
}

Label* NewLabel(QWidget* parent, const QString& caption, int left, int top) {
    Label* label = AutoSizeLabel(parent, caption, left, top);
    label->setFont(MakeFont(kFamily, 16));
    // The label was sized with its earlier font, so it has to be measured again after the change.
    label->adjustSize();
    return label;
}

Button* NewButton(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* button = new Button(parent, caption, left, top, width, 25);
    button->setFont(MakeFont(kFamily, 16));
    return button;
}

// The glyph of the help button: a yellow question mark, outlined so that it
// stands out on the button face.
QImage QuestionMark() {
    static const char* const rows[] = {
        "..ooooooo..",  //
        ".oYYYYYYYo.",  //
        "oYYoooooYYo",  //
        "oYYo...oYYo",  //
        "oooo...oYYo",  //
        "......oYYo.",  //
        ".....oYYo..",  //
        "....oYYo...",  //
        "...oYYo....",  //
        "...oYYo....",  //
        "...oYYo....",  //
        "...oooo....",  //
        "...........",  //
        "...oooo....",  //
        "...oYYo....",  //
        "...oYYo....",  //
        "...oooo....",  //
        "...........",  //
    };
    // The size must match the table above, 18 rows of 11 characters, because the loops index the
    // table by the glyph's own width and height. Dots are skipped and keep the transparent fill.
    QImage glyph(11, 18, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (rows[y][x] == 'Y') {
                glyph.setPixel(x, y, colors::Yellow.rgb());
            } else if (rows[y][x] == 'o') {
                glyph.setPixel(x, y, colors::Olive.rgb());
            }
        }
    }
    return glyph;
}

// The built-in cross-hair: a white disc with a red rim, a red dashed cross
// and a black centre dot, clear outside the disc.
QImage CrossHair(qreal ratio) {
    // The image is allocated in device pixels, rounded up: a ratio of 1.5 gives 48 × 48. Once the
    // ratio is set, the painter works in logical units, so the drawing below can use 32 × 32
    // coordinates at each ratio.
    QImage picture(qCeil(kPictureSize * ratio), qCeil(kPictureSize * ratio), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setBrush(colors::White);
    PixelStrokes(p, QPen(colors::Red, 2), [&] { p.drawEllipse(QRect(1, 1, 30, 30)); });
    QPen dashes(colors::Red, 1, Qt::CustomDashLine);
    // The pattern is measured in pen widths; with a pen of width 1 that means 3 on and 2 off.
    dashes.setDashPattern({3, 2});
    PixelStrokes(p, dashes, [&] {
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
    });
    // Covers 15 to 17 both ways, centred on the cross lines at 16, and is painted last so that it
    // lies over them.
    p.fillRect(15, 15, 3, 3, colors::Black);
    return picture;
}

}  // namespace

TForm7::TForm7() : Form(QStringLiteral("Ammu") + QString(56, u' ') + AuthorCredit(), 465, 509) {
    SetDesignedPosition(213, 33);
    setFont(MakeFont(kFamily, 11));
    // Remembered so that SetWarning can take a label back from red to the colour it would normally
    // have.
    normalColour_ = palette().color(QPalette::WindowText);

    for (int n = 1; n <= CrossHairs; ++n) {
        crossHairs_[n - 1] = new Image(this, RestOf(n), kRowTops[n - 1], 32, 32);
        crossHairs_[n - 1]->setAccessibleName(QStringLiteral("Tähtäin %1").arg(n));
        crossHairs_[n - 1]->setAccessibleDescription(QStringLiteral("Osu napsauttamalla"));
        // A shot is taken where the button goes down: the cross-hair flies
        // on while the player holds it.
        crossHairs_[n - 1]->SetClickOnPress(true);
    }
    // The window reacts on the press too, so that hits and misses are timed alike.
    SetClickOnPress(true);
    Image1 = crossHairs_[0];
    Image2 = crossHairs_[1];
    Image3 = crossHairs_[2];
    Image4 = crossHairs_[3];
    Image5 = crossHairs_[4];
    Image6 = crossHairs_[5];
    Image7 = crossHairs_[6];
    Image8 = crossHairs_[7];
    Image9 = crossHairs_[8];
    Image10 = crossHairs_[9];
    // Only Image1 gets the built-in picture here; FormCreate copies it to the other nine.
    const KeyedPicture crossHair = ColourKeyed(CrossHair(Image1->devicePixelRatioF()));
    Image1->SetPicture(crossHair.picture);
    Image1->SetTransparent(crossHair.transparent);

    Label1 = NewLabel(this, QStringLiteral("Panokset:"), 0, 464);
    Label2 = NewLabel(this, QStringLiteral("Mennyt:"), 88, 448);
    Label3 = NewLabel(this, QStringLiteral("Jäljellä:"), 88, 480);
    Label4 = NewLabel(this, QStringLiteral("0"), 168, 448);
    Label5 = NewLabel(this, QStringLiteral("100"), 168, 480);
    Label6 = NewLabel(this, QStringLiteral("Osumat:"), 216, 448);
    Label7 = NewLabel(this, QStringLiteral("0"), 320, 448);
    Label8 = NewLabel(this, QStringLiteral("Aikaa jäljellä:"), 216, 480);
    Label9 = NewLabel(this, QStringLiteral("0"), 320, 480);
    Label10 = NewLabel(this, QStringLiteral("sek"), 344, 480);
    Label11 = NewLabel(this, QStringLiteral("Fontti: punainen"), 32, 424);
    SetWarning(Label11, true);
    Label11->hide();
    Label12 = NewLabel(this, QStringLiteral("Tiedostopolku:"), 48, 360);
    Label12->hide();
    Label13 = new Label(this, QStringLiteral("Pläts!"), 128, 136, 80, 29);
    Label13->setFont(MakeFont(kFamily, 24, Bold | Italic));
    SetFontColor(Label13, colors::Green);
    Label13->hide();
    BitBtn1 = new BitBtn(this, QStringLiteral("&Ohje"), 392, 400, 75, 25, QuestionMark());
    BitBtn1->setFont(MakeFont(kFamily, 16));
    Button2 = NewButton(this, QStringLiteral("&Uusi peli"), 384, 440, 83);
    Button1 = NewButton(this, QStringLiteral("&Asetukset"), 384, 480, 81);
    Edit1 = new Edit(this, QStringLiteral("C:\\Kisakulma\\Ammu.bmp"), 160, 360, 169, 28);
    Edit1->setFont(MakeFont(kFamily, 16));
    Edit1->setAccessibleName(QStringLiteral("Tähtäimen kuvatiedoston polku"));
    Edit1->hide();
    Button3 = NewButton(this, QStringLiteral("OK!"), 336, 360, 75);
    Button3->hide();
    Button4 = new Button(this, QStringLiteral("Osuma1"), 176, 288, 75, 25);
    // Stays hidden: Shoot calls its click handler directly to record a hit.
    Button4->hide();
    SetTabOrder({BitBtn1, Button2, Button1, Edit1, Button3, Button4});

    Timer1 = new Timer(this, 1250, false);
    Timer2 = new Timer(this, 40, false);
    Timer3 = new Timer(this, 40, false);
    Timer4 = new Timer(this, 40, false);
    Timer5 = new Timer(this, 40, false);
    Timer6 = new Timer(this, 40, false);
    Timer7 = new Timer(this, 40, false);
    Timer8 = new Timer(this, 40, false);
    Timer9 = new Timer(this, 40, false);
    Timer10 = new Timer(this, 40, false);
    Timer11 = new Timer(this, 40, false);
    Timer12 = new Timer(this, 63000, false);
    Timer13 = new Timer(this, 1000, false);
    Timer14 = new Timer(this, 250, false);
    // The order must match crossHairs_, since Fly switches off flights_[n - 1] for cross-hair n.
    // The timer's number is one higher than the cross-hair's: Timer6 moves cross-hair 5.
    flights_ = {Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9, Timer10, Timer11};

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClick = [this] { FormClick(); };
    OnClose = [this] { FormClose(); };
    Button2->OnClick = [this] { Button2Click(); };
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
    Image1->OnClick = [this] { Image1Click(); };
    Image2->OnClick = [this] { Image2Click(); };
    Image3->OnClick = [this] { Image3Click(); };
    Image4->OnClick = [this] { Image4Click(); };
    Image5->OnClick = [this] { Image5Click(); };
    Image6->OnClick = [this] { Image6Click(); };
    Image7->OnClick = [this] { Image7Click(); };
    Image8->OnClick = [this] { Image8Click(); };
    Image9->OnClick = [this] { Image9Click(); };
    Image10->OnClick = [this] { Image10Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Timer13->OnTimer = [this] { Timer13Timer(); };
    Timer12->OnTimer = [this] { Timer12Timer(); };
    Timer14->OnTimer = [this] { Timer14Timer(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

void TForm7::FormCreate() {
    // The pictures come first: a store that cannot be read must not leave
    // nine of the ten cross-hairs without one.
    for (Image* image : crossHairs_) {
        image->SetPicture(Image1->Picture());
        image->SetTransparent(Image1->Transparent());
    }
    ShotsUsed = 0;
    ShotsLeft = kShots;
    Hits = 0;
    Running = false;
    SettingsStore store;
    const QString path = store.ReadText(kSection, kPathValue, QString());
    // The stored path only fills the field; the picture itself is read when a new game starts. If
    // it no longer names a file, the field keeps its initial text.
    if (NamesFile(path)) {
        Edit1->setText(path);
    }
}

void TForm7::FormActivate() {
    Randomize();
}

void TForm7::Button2Click() {
    Button3Click();
    // May throw, so it comes before the reset: after a failed load the counts, the timers and a
    // game already in progress are left as they were.
    LoadPicture();
    ParkCrossHairs();
    ShotsLeft = kShots;
    ShotsUsed = 0;
    Hits = 0;
    ShowNumber(Label4, ShotsUsed);
    ShowNumber(Label5, ShotsLeft);
    ShowNumber(Label7, Hits);
    // Switching an enabled timer on again does not restart its period. Without this loop, a new
    // game begun 40 seconds into an old one would be ended by Timer12 after only 23 seconds.
    for (Timer* timer : {Timer1, Timer12, Timer13}) {
        timer->SetEnabled(false);
    }
    for (Timer* timer : {Timer1, Timer12, Timer13}) {
        timer->SetEnabled(true);
    }
    TimeLeft = kClockStart;
    Running = true;
    SetWarning(Label9, false);
    SetWarning(Label5, false);
}

// Launches one cross-hair every 1.25 seconds. The random number serves directly as an index from 0
// to 9, so it is not shifted like the numbers passed to Fly.
void TForm7::Timer1Timer() {
    // A cross-hair already in flight keeps its period: the tick adds nothing.
    flights_[Random(CrossHairs)]->SetEnabled(true);
}

void TForm7::Timer2Timer() {
    Fly(1);
}
void TForm7::Timer3Timer() {
    Fly(2);
}
void TForm7::Timer4Timer() {
    Fly(3);
}
void TForm7::Timer5Timer() {
    Fly(4);
}
void TForm7::Timer6Timer() {
    Fly(5);
}
void TForm7::Timer7Timer() {
    Fly(6);
}
void TForm7::Timer8Timer() {
    Fly(7);
}
void TForm7::Timer9Timer() {
    Fly(8);
}
void TForm7::Timer10Timer() {
    Fly(9);
}
void TForm7::Timer11Timer() {
    Fly(10);
}

void TForm7::Image1Click() {
    Shoot(1);
}
void TForm7::Image2Click() {
    Shoot(2);
}
void TForm7::Image3Click() {
    Shoot(3);
}
void TForm7::Image4Click() {
    Shoot(4);
}
void TForm7::Image5Click() {
    Shoot(5);
}
void TForm7::Image6Click() {
    Shoot(6);
}
void TForm7::Image7Click() {
    Shoot(7);
}
void TForm7::Image8Click() {
    Shoot(8);
}
void TForm7::Image9Click() {
    Shoot(9);
}
void TForm7::Image10Click() {
    Shoot(10);
}

// The hit is counted before UseShot, because UseShot may announce the final score and reads Hits
// for it. Resetting PlatsStep lets a new hit start the label's rise afresh even while an earlier
// one is still showing.
void TForm7::Button4Click() {
    Label13->show();
    PlatsStep = 0;
    Timer14->SetEnabled(true);
    ++Hits;
    ShowNumber(Label7, Hits);
    UseShot();
}

void TForm7::FormClick() {
    // Running is needed as well as the count: shots are usually left over when time runs out, and
    // clicks between games must not use them up.
    if (ShotsLeft > 0 && Running) {
        UseShot();
    }
}

void TForm7::Timer13Timer() {
    --TimeLeft;
    ShowNumber(Label9, TimeLeft);
    // Tested for equality, so the label turns red once, at 9, and stays red until a new game or
    // Timer12Timer resets it. TimeLeft only feeds the display; the end of the game comes from
    // Timer12.
    if (TimeLeft == kClockWarning) {
        SetWarning(Label9, true);
    }
}

void TForm7::Timer12Timer() {
    // Stopped before the message, so that nothing flies or counts while it is open. Timer12 is
    // among the timers stopped; left on, it would fire again after another 63 seconds.
    StopTimers();
    ParkCrossHairs();
    ShowNumber(Label9, 0);
    ShowMessage(QStringLiteral("Aika loppui!"));
    Running = false;
    SetWarning(Label9, false);
    SetWarning(Label5, false);
}

void TForm7::Timer14Timer() {
    // Three ticks each move the label 5 right and 5 up, and the fourth hides it: from (205, 208)
    // it climbs to (220, 193) and is gone about a second after the hit.
    if (PlatsStep < kPlatsRises) {
        Label13->move(Label13->x() + kPlatsRise, Label13->y() - kPlatsRise);
        ++PlatsStep;
    } else {
        Label13->hide();
        Timer14->SetEnabled(false);
    }
}

void TForm7::Button1Click() {
    // Timer12 is on for as long as a game runs, so the settings open only between games.
    if (Timer12->Enabled()) {
        return;
    }
    Label12->show();
    Edit1->show();
    Button3->show();
}

void TForm7::Button3Click() {
    Label12->hide();
    Edit1->hide();
    Button3->hide();
}

void TForm7::BitBtn1Click() {
    ShowMessage(QStringLiteral(
        "Sinun pitää ampua torakoita tässä hienossa pelissä. Ruutuun ilmestyy tähtäimiä joita "
        "napsauttamalla ammut. Torakoita et tietenkään näe. Ja kahdesti voi ampua samaa torakkaa "
        ",jos ei torakoista paljon välitä. Aikaa on 1 MINUUTTI."));
    ShowMessage(QStringLiteral(
        " Mikäli et ole tyytyväinen tähtäimeen, voit käyttää jotain muuta kuvaa, kirjoittamalla "
        "sen polun Asetuksiin, mutta kuvan tyypin tulee olla joko bmp tai ico. Kuvan koon tulisi "
        "olla 32 x 32. Isompi kuva ei näy kokonaan."));
}

void TForm7::FormClose() {
    // The game stops before the path is stored: a refused write ends this
    // handler, and the window closes all the same.
    StopTimers();
    ParkCrossHairs();
    Running = false;
    SettingsStore store;
    // When the field does not name a file, nothing is written and the path stored earlier remains.
    if (NamesFile(Edit1->text())) {
        store.WriteText(kSection, kPathValue, Edit1->text());
    }
    ReturnToMainForm(HandBack::HideFirst);
}

void TForm7::Fly(int n) {
    Image* image = crossHairs_[n - 1];
    // Cross-hair 1 starts at -35 and reaches 465 after 50 steps; step 51 would give 475, past 470,
    // so the timer goes off and it returns to its rest. Cross-hair 6 mirrors this from 470 to -30,
    // and its step to -40 ends the flight.
    const int left = image->x() + (FliesRight(n) ? kStep : -kStep);
    if (FliesRight(n) ? left > kRightRest : left < kLeftRest) {
        flights_[n - 1]->SetEnabled(false);
        image->move(RestOf(n), image->y());
    } else {
        image->move(left, image->y());
    }
}

void TForm7::Shoot(int n) {
    if (ShotsLeft <= 0) {
        return;
    }
    Image* image = crossHairs_[n - 1];
    // The position is taken before the cross-hair is moved away, so the label appears where the
    // hit was. If cross-hair 3 is hit at 205, it jumps to 470, and its next tick parks it at -35,
    // ready to be launched again.
    Label13->move(image->pos());
    Button4Click();
    image->move(FliesRight(n) ? kRightHitEnd : kLeftHitEnd, image->y());
}

void TForm7::UseShot() {
    ++ShotsUsed;
    ShowNumber(Label4, ShotsUsed);
    --ShotsLeft;
    ShowNumber(Label5, ShotsLeft);
    if (ShotsLeft == kShotsWarning) {
        SetWarning(Label5, true);
    }
    // Shoot and FormClick refuse a shot at zero, so the count never falls below it and the message
    // comes once per game. Running out does not stop the timers: the cross-hairs fly on until the
    // time is up.
    if (ShotsLeft == 0) {
        ShowMessage(QStringLiteral("Panoksesi loppuivat juuri ja sait %1 osumaa.").arg(Hits));
    }
}

void TForm7::StopTimers() {
    for (Timer* timer : {Timer1, Timer12, Timer13}) {
        timer->SetEnabled(false);
    }
    // Timer14 is left alone, so a label still rising from the last hit finishes and hides itself.
    for (Timer* flight : flights_) {
        flight->SetEnabled(false);
    }
}

// Changes positions only: a flight timer that is still on would carry its cross-hair off again
// from the rest.
void TForm7::ParkCrossHairs() {
    for (int n = 1; n <= CrossHairs; ++n) {
        crossHairs_[n - 1]->move(RestOf(n), kRowTops[n - 1]);
    }
}

void TForm7::LoadPicture() {
    const QString path = Edit1->text();
    if (!PathExists(path)) {
        return;
    }
    const PictureFile file =
        ReadPictureFile(path, QSize(kPictureSize, kPictureSize), kPictureMemoryMb);
    if (file.fault != PictureFile::Fault::None) {
        // Thrown before a single cross-hair is changed, so the pictures in use stay as they are.
        // It also ends Button2Click, and no new game begins.
        throw Error(LoadFailure(path, file));
    }
    // Only the top-left corner is ever seen.
    const QImage corner = file.picture.copy(0, 0, qMin(file.picture.width(), kPictureSize),
                                            qMin(file.picture.height(), kPictureSize));
    // The corner is never larger than the file's picture, so a 20 × 20 file stays 20 × 20 instead
    // of being padded. Colour keying is applied only if the file has transparency; otherwise the
    // picture is shown as a solid block.
    const KeyedPicture shown = file.transparent ? ColourKeyed(corner) : KeyedPicture{corner, false};
    for (Image* image : crossHairs_) {
        image->SetPicture(shown.picture);
        image->SetTransparent(shown.transparent);
    }
}

void TForm7::ShowNumber(Label* label, int number) {
    label->setText(QString::number(number));
    label->adjustSize();
}

void TForm7::SetWarning(Label* label, bool warning) {
    SetFontColor(label, warning ? colors::Red : normalColour_);
}
