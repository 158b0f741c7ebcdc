// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls.h"
#include "toolkit/filedialog.h"
#include "toolkit/form.h"
#include "toolkit/mediaplayer.h"

class WindowSet;

// Ends the program the normal way, by closing the menu, when the session ends
// or a signal asks; a save request of the desktop stores what the menu's close
// would and leaves the program running.
void HandleSessionEnd();

// The main menu: one button per game, the background music with its player
// bar, the music path folded out by "<", and "?" for the About window.
class TForm1 : public toolkit::Form {
    Q_OBJECT
public:
    explicit TForm1(WindowSet& windows);

    // The game buttons; each shows its game in place of the menu.
    toolkit::Button* Button1;            // "5sek"
    toolkit::Button* Button2;            // "Värit"
    toolkit::Button* Button4;            // "Viivain"
    toolkit::Button* Button5;            // "Väistely"
    toolkit::Button* Button6;            // "Tähtäys"
    toolkit::Button* Button7;            // "Ammu"
    toolkit::Button* Button8;            // "Ristinolla": opens its name entry window first
    toolkit::Button* Button9;            // "Neljän suora"
    toolkit::MediaPlayer* MediaPlayer1;  // the background music and its button bar
    toolkit::Label* Label1;              // "<" / ">": folds the music path controls out and in
    toolkit::Label* Label2 = nullptr;    // "Musiikki tiedoston polku:"; folded in at start
    toolkit::Label* Label3;              // the yellow "?": opens the About window
    toolkit::Button* Button3 = nullptr;  // "Selaa...": picks the music file; folded in at start
    toolkit::Edit* Edit1 = nullptr;      // the music file's path; folded in at start
    toolkit::OpenDialog* OpenDialog1;    // the file dialog behind "Selaa..."

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Label1Click();
    void Label3Click();
    void Button3Click();

    // What the close stores, also when the desktop asks the program to save.
    void StoreMusicPath();
    // Whether the creation will open music, by the store and the files as they
    // are now: a look on any thread, before the menu exists.
    static bool OpensMusicAtStart();

private:
    // Label2, Button3 and Edit1, folded in; made once the menu has been drawn
    // or when first needed, whichever comes first.
    void MakePathControls();
    // Edit1's text, also before Edit1 is made.
    QString MusicPath() const;
    void SetMusicPath(const QString& path);
    // The last step of the creation: the music path's file is opened, not played.
    void PrepareMusic();
    // The program's windows, every one of them made by now.
    WindowSet& Windows();
    // Shows the game's window in place of the menu, then its instructions.
    void OpenGame(toolkit::Form& game, const QString& instructions = QString());
    // Plays the music in Edit1 from its beginning, when there is such a file.
    void RestartMusic();

    WindowSet& windows_;
    QString pathBeforeEdit1_ = QStringLiteral("C:\\Windows\\Työpöytä\\Musiikkia.MP3");
};
