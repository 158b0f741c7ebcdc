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
    // AsSoonAsCreated shows the menu before the other windows are created, so
    // that the window system maps and frames it while they are built. No event
    // is handled before all twelve exist: the menu is painted, and takes
    // input, once the program's event loop runs.
    enum class ShowMenu { Later, AsSoonAsCreated };

    explicit WindowSet(ShowMenu showMenu = ShowMenu::Later);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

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
};
