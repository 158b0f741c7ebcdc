// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Unit1.h"

#include <QFileInfo>

#include "app/Unit12.h"
#include "app/windowset.h"
#include "common/settingsstore.h"
#include "games/aim/Unit6.h"
#include "games/colors/Unit3.h"
#include "games/connectfour/Unit11.h"
#include "games/dodge/Unit5.h"
#include "games/fivesec/Unit2.h"
#include "games/ruler/Unit4.h"
#include "games/shoot/Unit7.h"
#include "games/tictactoe/Unit8.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"
#include "toolkit/session/application.h"

using namespace toolkit;

namespace {
// Runs the main menu: builds its controls, opens a game window per button, and looks after the
// background music and its stored path. The constructor only builds and connects; FormCreate then
// reads the path, queues work for after the first frame and has PrepareMusic open the file. Each
// game button goes through Windows(), which finishes any waiting start-up, and then OpenGame,
// which swaps the windows and restarts the music. The path lives in pathBeforeEdit1_ until
// MakePathControls creates Edit1 and in Edit1 from then on, so other code reads it through
// MusicPath(). FormClose writes it back.
const QString kMusicSection = QStringLiteral("Musiikki");
const QString kMusicPath = QStringLiteral("polku");
const QString kDefaultMusicPath = QStringLiteral("C:\\Windows\\Kisakulma\\Musiikkia.MP3");
const QString kInitialPlayerFile = QStringLiteral("C:\\Windows\\Työpöytä\\Musiikkia.MP3");

// False for an empty path, a missing file and a folder alike, so one test covers every way a path
// can be unusable.
bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}
}  // namespace

TForm1::TForm1(WindowSet& windows)
    : Form(QStringLiteral("Kisakulma"), 536, 160), windows_(windows) {
    setFont(MakeFont("MS Sans Serif", 16, Bold));

    Button1 = new Button(this, QStringLiteral("5sek"), 0, 0, 75, 25);
    Button2 = new Button(this, QStringLiteral("Värit"), 88, 0, 75, 25);
    Button4 = new Button(this, QStringLiteral("Viivain"), 176, 0, 75, 25);
    Button5 = new Button(this, QStringLiteral("Väistely"), 264, 0, 75, 25);
    Button6 = new Button(this, QStringLiteral("Tähtäys"), 352, 0, 75, 25);
    Button7 = new Button(this, QStringLiteral("Ammu"), 440, 0, 75, 25);
    Button8 = new Button(this, QStringLiteral("Ristinolla"), 0, 40, 75, 25);
    Button9 = new Button(this, QStringLiteral("Neljän suora"), 88, 40, 161, 25);
    // The texts with %1 leave a place for a value put in when the message is made, such as the
    // file's name, so a changed wording must keep the marker.
    SetMediaTexts({
        .notOpen = QStringLiteral("Soitinta ei ole avattu."),
        .cannotPlay = QStringLiteral("Musiikkia ei voitu soittaa tiedostosta \"%1\"."),
        .noSoundOutput = QStringLiteral("Äänilaite ei avaudu."),
        .unknownFormat = QStringLiteral("Tiedostomuotoa ei tueta."),
        .damagedFile = QStringLiteral("Tiedosto on vioittunut."),
        .noPermission = QStringLiteral("Tiedoston lukemiseen ei ole oikeutta."),
        .missingFile = QStringLiteral("Tiedostoa ei löydy."),
        .notAFile = QStringLiteral("Se ei ole tavallinen tiedosto."),
        .noTrackInFile = QStringLiteral("Tiedostosta ei selviä CD:n raita."),
        .noDrive = QStringLiteral("CD-asemaa ei löydy."),
        .noDisc = QStringLiteral("CD-asemassa ei ole levyä."),
        .noAudioTrack = QStringLiteral("Levyllä ei ole ääniraitaa %1."),
        .cannotReadAudio = QStringLiteral("CD-asemasta ei voi lukea ääntä."),
        .noSoundLibrary = QStringLiteral("Äänikirjasto ei lataudu (%1)."),
        .bar = QStringLiteral("Musiikkisoitin"),
        .barHelp = QStringLiteral(
            "Nuolinäppäimet valitsevat painikkeen, välilyönti tai Enter painaa sitä."),
        .buttons = {QStringLiteral("Soita"), QStringLiteral("Tauko"), QStringLiteral("Pysäytä"),
                    QStringLiteral("Seuraava"), QStringLiteral("Edellinen"),
                    QStringLiteral("Poista levy")},
    });
    MediaPlayer1 = new MediaPlayer(this, 360, 48, 169, 30);
    // This name is the fallback: PrepareMusic replaces it only when the music path names an
    // existing file.
    MediaPlayer1->SetFileName(kInitialPlayerFile);
    Label1 = new Label(this, QStringLiteral("<"), 520, 80, 11, 20);
    Label1->setAccessibleName(QStringLiteral("Musiikkiasetukset"));
    Label1->setAccessibleDescription(
        QStringLiteral("Näyttää tai piilottaa musiikkitiedoston valinnan"));
    Label3 = new Label(this, QStringLiteral("?"), 0, 120, 19, 37);
    Label3->setFont(MakeFont("MS Sans Serif", 32, Bold));
    SetFontColor(Label3, colors::Yellow);
    Label3->setAccessibleName(QStringLiteral("Tietoja ohjelmasta"));
    OpenDialog1 = new OpenDialog(this);
    // Descriptions and patterns alternate between the bars, and semicolons separate the patterns
    // of one entry: here two entries, the second showing all files.
    OpenDialog1->SetFilter(
        QStringLiteral("CD, MP3 ja Aaltoääni|*.MP3; *.wav; *.cda|Kaikki tiedostot|*.*"));
    // The folded-in path controls (the first edit field costs a millisecond
    // and more) are made once the menu has been drawn, or when first needed.
    AfterFirstFrame([this] { MakePathControls(); });

    OnCreate = [this] { FormCreate(); };
    OnClose = [this] { FormClose(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };
    Button8->OnClick = [this] { Button8Click(); };
    Button9->OnClick = [this] { Button9Click(); };
    Label1->OnClick = [this] { Label1Click(); };
    Label3->OnClick = [this] { Label3Click(); };
}

// May be called any number of times. Edit1 doubles as the mark that the controls exist, and it is
// created last of the three, so a set Edit1 means Label2 and Button3 are there too.
void TForm1::MakePathControls() {
    if (Edit1) {
        return;
    }
    Label2 = new Label(this, QStringLiteral("Musiikki tiedoston polku:"), 336, 104, 197, 20);
    Label2->hide();
    Button3 = new Button(this, QStringLiteral("Selaa..."), 152, 128, 75, 25);
    Button3->hide();
    // Takes over the path held so far. From this assignment on, MusicPath() and SetMusicPath() use
    // the field and pathBeforeEdit1_ is no longer read.
    Edit1 = new Edit(this, pathBeforeEdit1_, 232, 128, 297, 28);
    Edit1->setAccessibleName(QStringLiteral("Musiikkitiedoston polku"));
    Edit1->hide();
    // The whole order is given here and not in the constructor because it includes Edit1 and
    // Button3, which are still null there.
    SetTabOrder({Button1, Button2, Edit1, MediaPlayer1, Button3, Button4, Button5, Button6, Button7,
                 Button8, Button9});
    Button3->OnClick = [this] { Button3Click(); };
}

QString TForm1::MusicPath() const {
    return Edit1 ? Edit1->text() : pathBeforeEdit1_;
}

void TForm1::SetMusicPath(const QString& path) {
    if (Edit1) {
        Edit1->setText(path);
    } else {
        pathBeforeEdit1_ = path;
    }
}

void TForm1::FormCreate() {
    SettingsStore store;
    SetMusicPath(store.ReadText(kMusicSection, kMusicPath, kDefaultMusicPath));
    // Shown first, the menu is seen before the other windows exist; they
    // follow in the order of a start without that wait.
    if (windows_.MenuFirst()) {
        // Only for a menu shown first; otherwise the WindowSet constructor calls CreateRest itself
        // as soon as this form is created.
        AfterFirstFrame([this] { windows_.CreateRest(); });
    }
    // The run marker's write waits for the disk: it comes once the menu is seen.
    AfterFirstFrame([] {
        SettingsStore().WriteFlag(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), true);
    });
    // Last, because it needs the path set above, and because a failure to open the music then
    // leaves the steps above already queued.
    PrepareMusic();
}

// Static and free of any form state, since main hands it to the sound loader before the menu is
// constructed.
bool TForm1::OpensMusicAtStart() {
    // A read of its own, without the lock, as any read of the store is; a
    // fault here is the menu's own read's to tell.
    QString path;
    try {
        path = SettingsStore().ReadText(kMusicSection, kMusicPath, kDefaultMusicPath);
    } catch (...) {
        return false;
    }
    // As PrepareMusic chooses.
    return FileExists(path) || FileExists(kInitialPlayerFile);
}

void TForm1::PrepareMusic() {
    // The music is only opened here; the first game starts it.
    if (FileExists(MusicPath())) {
        MediaPlayer1->SetFileName(MusicPath());
    }
    // Derived from the name the player ended up with, which may be the fallback, and set before
    // Open so that the file is opened as the right kind.
    MediaPlayer1->SetDeviceType(MediaPlayer::DeviceTypeFor(MediaPlayer1->FileName()));
    // Checked again because the fallback may be missing too; the player then stays unopened.
    if (FileExists(MediaPlayer1->FileName())) {
        MediaPlayer1->Open();
    }
}

void HandleSessionEnd() {
    toolkit::OnSessionEnd([] {
        // main installs these handlers before it creates the windows, so there may be no main form
        // yet; the request then does nothing here.
        if (Form* menu = Form::MainForm()) {
            menu->Close();
        }
    });
    toolkit::OnSessionSave([] {
        // The cast gives null both for no main form and for one of another class, so a single test
        // covers both.
        if (auto* menu = qobject_cast<TForm1*>(Form::MainForm())) {
            menu->StoreMusicPath();
        }
    });
}

void TForm1::StoreMusicPath() {
    // A path that names no file is never stored, so a stale stored path
    // survives a bad edit.
    if (FileExists(MusicPath())) {
        SettingsStore().WriteText(kMusicSection, kMusicPath, MusicPath());
    }
}

void TForm1::FormClose() {
    StoreMusicPath();
    // Stopping comes after the path is stored, and is skipped for a player that was never opened.
    if (FileExists(MediaPlayer1->FileName()) &&
        MediaPlayer1->GetMode() != MediaPlayer::Mode::NotOpen) {
        MediaPlayer1->Stop();
    }
}

void TForm1::Button1Click() {
    OpenGame(*Windows().Form2,
             QStringLiteral("Pelissä on tarkoitus painaa nappia kun on kulunut 5 sekuntia. Ensin "
                            "näkyy än,yy,tee ja kun ruudussa lukee NYT niin aika alkaa kulkea. "
                            "Onnea..."));
}

void TForm1::Button2Click() {
    OpenGame(*Windows().Form3,
             QStringLiteral("Pelissä on tarkoitus painaa nappia kun sen valo palaa. Kun tulee 5 "
                            "virhettä tai ei kerkiä painamaan, peli loppuu!"));
}

void TForm1::Button4Click() {
    OpenGame(*Windows().Form4, QStringLiteral("Nappaa viivain kun se pudotetaan!"));
}

void TForm1::Button5Click() {
    OpenGame(*Windows().Form5,
             QStringLiteral("Pelissä on tarkoitus väistellä ympyrällä kolmioita, joita lentää koko "
                            "ajan reunasta reunaan!"));
}

void TForm1::Button6Click() {
    OpenGame(*Windows().Form6,
             QStringLiteral("Pelissä on tarkoitus ampua ympyröitä ennen kuin ne kerkeävät vasemman "
                            "reunan yli. Jos törmäät kolmeen tai 3 pääsee reunan yli, peli loppuu! "
                            "Onnea!"));
}

void TForm1::Button7Click() {
    OpenGame(*Windows().Form7, QStringLiteral("Yritä ampua kuvia!"));
}

void TForm1::Button8Click() {
    // Without instructions the default empty text applies, and OpenGame shows no message.
    OpenGame(*Windows().Form8);
}

void TForm1::Button9Click() {
    OpenGame(
        *Windows().Form11,
        QStringLiteral("Pelissä on tarkoitus pudottaa nappuloita aukkoihin, kunnes on syntynyt "
                       "neljän suora tai kaikki nappulat on käytetty. Pidä hauskaa!"));
}

void TForm1::Label1Click() {
    MakePathControls();
    // The label's own text is the only record of the state. With "<" showing, foldOut is true, the
    // three controls appear and the text becomes ">"; the next click reverses it. Changing these
    // characters means changing the comparison too.
    const bool foldOut = Label1->text() == QStringLiteral("<");
    Label2->setVisible(foldOut);
    Edit1->setVisible(foldOut);
    Button3->setVisible(foldOut);
    Label1->setText(foldOut ? QStringLiteral(">") : QStringLiteral("<"));
}

void TForm1::Label3Click() {
    Windows().Form12->ShowModal();
}

void TForm1::Button3Click() {
    ShowMessage(
        QStringLiteral("Jos haluat peliin musiikkia, voit määrittää sen helposti tästä "
                       "painikkeesta. Jos valitset musiikin Musiikki CD:ltä, sinun täytyy selata "
                       "oikea kappale itse."));
    // Edit1 needs no null check: this handler is attached at the end of MakePathControls, after
    // the field is made.
    OpenDialog1->SetFileName(Edit1->text());
    // Cancelled, the path stays; a file typed there is still taken up now.
    if (OpenDialog1->Execute()) {
        Edit1->setText(OpenDialog1->FileName());
    }
    // A path that names no file stays visible in the field, but the player keeps its current file
    // and StoreMusicPath will not save it.
    if (!FileExists(Edit1->text())) {
        return;
    }
    MediaPlayer1->SetFileName(Edit1->text());
    MediaPlayer1->SetDeviceType(MediaPlayer::DeviceTypeFor(Edit1->text()));
    MediaPlayer1->Open();  // the next game starts it
}

WindowSet& TForm1::Windows() {
    // Used before its first frame was drawn, the menu first finishes the
    // start-up that waits for it.
    RunStepsAfterFirstFrame();
    // Does nothing when the queued steps have already created the windows; it covers the case
    // where none of them did.
    windows_.CreateRest();
    return windows_;
}

void TForm1::OpenGame(Form& game, const QString& instructions) {
    // The game appears before the menu hides, so the program is not left without a window in
    // between.
    game.Show();
    Hide();
    // A music file that cannot be opened ends the launch here, with the game
    // shown but without its instructions.
    RestartMusic();
    if (!instructions.isEmpty()) {
        ShowMessage(instructions);
    }
}

void TForm1::RestartMusic() {
    if (!FileExists(MusicPath())) {
        return;  // what plays goes on
    }
    // The device type stays as the start or "Selaa..." chose it.
    MediaPlayer1->SetFileName(MusicPath());
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}
