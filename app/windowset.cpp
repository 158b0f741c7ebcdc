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

WindowSet::WindowSet(ShowMenu showMenu) {
    // Once, before any window: a game played before its window first seeds
    // (Ristinolla's computer before the first "Uusi peli") must not replay
    // the same moves at every start.
    Randomize();
    const QIcon kisakulma = icons::AsIcon(icons::Kisakulma);
    const QIcon ticTacToe = icons::AsIcon(icons::TicTacToe);
    Form1 = Create<TForm1>(kisakulma, *this);
    if (showMenu == ShowMenu::AsSoonAsCreated && !toolkit::Terminated()) {
        Form1->Show();
    }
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
}

WindowSet::~WindowSet() = default;
