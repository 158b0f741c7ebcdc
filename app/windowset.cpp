// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"

#include "app/Unit1.h"
#include "app/Unit12.h"
#include "app/icons.h"
#include "common/random.h"
#include "games/aim/Unit6.h"
#include "games/colors/Unit3.h"
#include "games/connectfour/Unit11.h"
#include "games/dodge/Unit5.h"
#include "games/fivesec/Unit2.h"
#include "games/ruler/Unit4.h"
#include "games/shoot/Unit7.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "toolkit/session/application.h"

namespace {
// Creates one window and runs its creation handler before the next exists.
template <typename T, typename... Args>
std::unique_ptr<T> Create(const QIcon& icon, Args&... args) {
    auto form = std::make_unique<T>(args...);
    form->setWindowIcon(icon);
    form->RunCreate();
    return form;
}
}  // namespace

WindowSet::WindowSet(ShowMenu showMenu) : menuFirst_(showMenu == ShowMenu::AsSoonAsCreated) {
    // Once, before any window: a game played before its window first seeds
    // (Ristinolla's computer before the first "Uusi peli") must not replay
    // the same moves at every start.
    Randomize();
    Form1 = Create<TForm1>(icons::AsIcon(icons::Kisakulma), *this);
    if (!menuFirst_) {
        CreateRest();
        return;
    }
    if (!toolkit::Terminated()) {
        Form1->Show();
    }
    // The menu's creation asks for the rest itself once the music is
    // prepared; this is for a creation that failed before it got there.
    Form1->AfterFirstFrame([this] { CreateRest(); });
}

void WindowSet::CreateRest() {
    // A message box of a window's creation runs events: nothing it lets
    // through may start the same windows again.
    if (Form12 || creating_) {
        return;
    }
    creating_ = true;
    const QIcon kisakulma = icons::AsIcon(icons::Kisakulma);
    const QIcon ticTacToe = icons::AsIcon(icons::TicTacToe);
    Form2 = Create<TForm2>(kisakulma);
    Form3 = Create<TForm3>(kisakulma);
    Form4 = Create<TForm4>(kisakulma);
    Form5 = Create<TForm5>(kisakulma);
    Form6 = Create<TForm6>(kisakulma);
    Form7 = Create<TForm7>(icons::AsIcon(icons::Shoot));
    Form8 = Create<TForm8>(ticTacToe);
    Form9 = Create<TForm9>(ticTacToe, *Form8);
    Form8->SetGameWindow(*Form9);
    Form10 = Create<TForm10>(icons::AsIcon(icons::Help));
    Form9->SetHelpWindow(*Form10);
    Form11 = Create<TForm11>(kisakulma);
    Form12 = Create<TForm12>(kisakulma);
    creating_ = false;
}

// Defined here, where the window classes are complete, as unique_ptr needs to delete them. Members
// are destroyed in reverse order, so Form9 goes before the Form8 it was given.
WindowSet::~WindowSet() = default;
