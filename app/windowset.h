// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;

// The program's twelve windows. They are created at start in this order, the
// menu first so that it is the main window, and live until the program ends;
// they are only ever shown and hidden.
class WindowSet {
public:
    // Later creates all twelve at once and shows none. AsSoonAsCreated shows
    // the menu as soon as it exists, and the rest of the start-up waits for
    // its first frame: the music is prepared and the other eleven windows are
    // created right after it, in the order a start without that wait has, so
    // that the player sees the menu sooner. Whatever needs another window
    // before then (a menu button, "?", the end of the session) has the rest
    // of the start-up done on the spot, so that no input, timer or session
    // event reaches a window that does not exist yet.
    enum class ShowMenu { Later, AsSoonAsCreated };

    explicit WindowSet(ShowMenu showMenu = ShowMenu::Later);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Whether the menu is shown before the others exist.
    bool MenuFirst() const { return menuFirst_; }
    // Creates the windows not created yet, in their order; afterwards all
    // twelve exist.
    void CreateRest();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm7> Form7;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm9> Form9;
    std::unique_ptr<TForm10> Form10;
    std::unique_ptr<TForm11> Form11;
    std::unique_ptr<TForm12> Form12;

private:
    bool menuFirst_;
    bool creating_ = false;
};
