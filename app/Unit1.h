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

    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button4;
    toolkit::Button* Button5;
    toolkit::Button* Button6;
    toolkit::Button* Button7;
    toolkit::Button* Button8;
    toolkit::Button* Button9;
    toolkit::MediaPlayer* MediaPlayer1;
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Button* Button3;
    toolkit::Edit* Edit1;
    toolkit::OpenDialog* OpenDialog1;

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

private:
    // Shows the game's window in place of the menu, then its instructions.
    void OpenGame(toolkit::Form& game, const QString& instructions = QString());
    // Plays the music in Edit1 from its beginning, when there is such a file.
    void RestartMusic();

    WindowSet& windows_;
};
