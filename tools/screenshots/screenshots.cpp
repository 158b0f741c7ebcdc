// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the README from the real windows: the program's own
// window set, offscreen, over a settings store of its own, on virtual time
// and fixed seeds, so that a second run gives the same pictures. Each game is
// opened from the menu and played with keys and clicks into the middle of a
// game, as a player would see it there.
//
//   kisakulma_screenshots FOLDER
//     writes FOLDER/NAME.png for the menu and each game, and a line for each
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTest>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/Unit1.h"
#include "app/windowset.h"
#include "common/flightrows.h"
#include "common/random.h"
#include "games/aim/Unit6.h"
#include "games/colors/Unit3.h"
#include "games/connectfour/Unit11.h"
#include "games/dodge/Unit5.h"
#include "games/fivesec/Unit2.h"
#include "games/ruler/Unit4.h"
#include "games/shoot/Unit7.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/support/testsupport.h"
#include "toolkit/time/virtualclock.h"

using toolkit::Form;

namespace {

toolkit::VirtualClock* clock_ = nullptr;

// A window that did not come to the moment its picture is meant to show.
void Expect(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

void Wait(int ms) {
    clock_->Advance(ms);
    testsupport::Settle();
}

// A click as a player gives it: the button held down a moment while the
// pictures move on.
void Click(QWidget* control, QPoint at = {}) {
    if (at.isNull()) {
        at = control->rect().center();
    }
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    Wait(80);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    testsupport::Settle();
}

// Whatever lies on top at a point of the window, as the mouse finds it: a
// control, or else the window's own background.
void ClickAt(Form& form, QPoint at) {
    QWidget* target = form.childAt(at);
    if (!target) {
        Click(&form, at);
        return;
    }
    Click(target, target->mapFrom(&form, at));
}

void Type(Form& form, const QString& key) {
    testsupport::TypeChar(&form, key[0]);
}

// Opens a game as the player does, by its button on the menu; the menu's
// instruction message is answered at once.
template <typename TForm>
TForm& Open(toolkit::Button* button, TForm& game, unsigned seed) {
    SeedRandom(seed);
    Click(button);
    Expect(game.isVisible(), "the menu's button did not open the game");
    return game;
}

// The menu as the program starts.
Form* Menu(WindowSet& w) {
    return w.Form1.get();
}

// Three heats played, the third just scored: the times, the errors and the
// wins stand under "Uusi erä".
Form* FiveSec(WindowSet& w) {
    TForm2& f = Open(w.Form1->Button1, *w.Form2, 1);
    const QString one = f.Edit1->text();
    const QString two = f.Edit2->text();
    // After "NYT", when each player presses.
    const std::array<std::array<int, 2>, 3> heats = {{{4930, 5270}, {5640, 5120}, {4960, 4710}}};
    for (const auto& heat : heats) {
        Click(f.Button1);
        Wait(4000);
        const bool oneFirst = heat[0] < heat[1];
        Wait(qMin(heat[0], heat[1]));
        Type(f, oneFirst ? one : two);
        Wait(qAbs(heat[0] - heat[1]));
        Type(f, oneFirst ? two : one);
        Wait(300);
        Expect(f.Button1->isVisible(), "a heat of 5sek did not end");
    }
    Expect(f.Label6->text() == QStringLiteral("2") && f.Label7->text() == QStringLiteral("1"),
           "5sek did not count the wins of the heats played");
    return &f;
}

// A few lamps answered and the next one lit.
Form* Colors(WindowSet& w) {
    TForm3& f = Open(w.Form1->Button2, *w.Form3, 2);
    const std::array<toolkit::Image*, 5> lamps = {f.Image6, f.Image7, f.Image8, f.Image9,
                                                  f.Image10};
    const std::array<toolkit::KeyEdit*, 5> keys = {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5};
    const auto lit = [&]() -> int {
        for (int k = 0; k < 5; ++k) {
            if (lamps[k]->isVisible()) {
                return k;
            }
        }
        return -1;
    };
    Click(f.Button1);
    Wait(4000);
    int answered = 0;
    for (int ms = 0; ms < 20000 && answered < 7; ms += 10) {
        Wait(10);
        const int k = lit();
        if (k >= 0) {
            Wait(150);  // a player's reaction
            Type(f, keys[k]->text());
            ++answered;
            while (lit() >= 0) {
                Wait(10);
            }
        }
    }
    while (lit() < 0) {
        Wait(10);
    }
    Wait(100);
    Expect(f.Timer1->Enabled() && f.Label1->text() == QStringLiteral("7"),
           "Värit's lamps were not answered");
    return &f;
}

// The ruler on its way down past the lines.
Form* Ruler(WindowSet& w) {
    TForm4& f = Open(w.Form1->Button4, *w.Form4, 3);
    Click(f.Button1);
    while (!f.Timer2->Enabled()) {
        Wait(10);
    }
    Wait(250);
    Expect(f.Timer2->Enabled(), "the ruler did not fall");
    return &f;
}

// The player in a rows game: which row the flying picture of each row has
// come to, and the keys that move the player.
struct RowsPlay {
    std::array<toolkit::Image*, rows::Rows> flyers;
    toolkit::Image* player;
    QString up, down;

    int Left(int row) const { return flyers[row - 1]->x(); }
    int PlayerRow() const { return rows::RowAt(player->y()); }
};

// Väistely and Tähtäys name their rows' pictures and keys alike.
template <typename TForm>
RowsPlay RowsOf(const TForm& f) {
    return {
        {f.Image2, f.Image3, f.Image4, f.Image5, f.Image6, f.Image7, f.Image8, f.Image9, f.Image10},
        f.Image1,
        f.Edit1->text(),
        f.Edit2->text()};
}

// Seconds of Väistely with the circle stepping out of the way of the
// triangle that comes at it.
Form* Dodge(WindowSet& w) {
    TForm5& f = Open(w.Form1->Button5, *w.Form5, 4);
    const RowsPlay p = RowsOf(f);
    Click(f.Button1);
    Wait(4000);
    // How far the triangle of a row still has to fly before it meets the circle.
    const auto room = [&](int row) {
        return row < 1 || row > rows::Rows ? -1 : p.Left(row) - rows::MeetingLeft;
    };
    for (int ms = 0; ms < 7600; ms += 10) {
        const int row = p.PlayerRow();
        if (room(row) <= 3 * rows::Step) {
            const int up = room(row - 1);
            const int down = room(row + 1);
            if (qMax(up, down) > 3 * rows::Step) {
                Type(f, up >= down ? p.up : p.down);
            }
        }
        Wait(10);
        Expect(f.Timer12->Enabled(), "a triangle hit the circle in Väistely");
    }
    return &f;
}

// Tähtäys with the gun going after the target nearest its escape, the moment
// after a shot: the beam and "PUM!" show.
Form* Aim(WindowSet& w) {
    TForm6& f = Open(w.Form1->Button6, *w.Form6, 5);
    const RowsPlay p = RowsOf(f);
    const QString shoot = f.Edit3->text();
    Click(f.Button1);
    Wait(4000);
    // A target is let come a while: a beam across the whole window shows little.
    const int inRange = 140;
    for (int ms = 0;; ms += 40) {
        Expect(ms < 30000, "Tähtäys found no shot to show");
        int target = 0;
        for (int row = 1; row <= rows::Rows; ++row) {
            if (p.Left(row) < rows::Parked && (target == 0 || p.Left(row) < p.Left(target))) {
                target = row;
            }
        }
        if (target != 0 && target == p.PlayerRow()) {
            if (p.Left(target) <= inRange) {
                Type(f, shoot);
                if (ms >= 9000) {
                    break;
                }
            }
        } else if (target != 0) {
            Type(f, target < p.PlayerRow() ? p.up : p.down);
        }
        Wait(40);
        Expect(f.Timer12->Enabled(), "Tähtäys ended before its picture");
    }
    Expect(f.Label3->isVisible() && f.Label6->isVisible(), "Tähtäys shows no shot");
    return &f;
}

// A flying picture wholly in the window, a little way in from its edges.
bool InView(const Form& form, const QWidget* picture) {
    return picture->isVisible() &&
           form.rect().adjusted(20, 0, -20, 0).contains(picture->geometry());
}

// Ammu half-way through its minute, just after a hit: "Pläts!" rises.
Form* Shoot(WindowSet& w) {
    TForm7& f = Open(w.Form1->Button7, *w.Form7, 6);
    const std::array<toolkit::Image*, TForm7::CrossHairs> crossHairs = {
        f.Image1, f.Image2, f.Image3, f.Image4, f.Image5,
        f.Image6, f.Image7, f.Image8, f.Image9, f.Image10};
    Click(f.Button2);
    int hits = 0;
    for (int ms = 0; ms < 30000; ms += 20) {
        Wait(20);
        if (ms % 3000 != 0) {
            continue;
        }
        for (toolkit::Image* crossHair : crossHairs) {
            if (InView(f, crossHair)) {
                ClickAt(f, crossHair->geometry().center());
                ++hits;
                break;
            }
        }
        if (ms == 12000) {
            ClickAt(f, {230, 420});  // a miss, on the background
        }
    }
    // The last shot where two are in view, so that the picture shows one
    // flying on.
    const auto inView = [&] {
        std::vector<toolkit::Image*> seen;
        for (toolkit::Image* crossHair : crossHairs) {
            if (InView(f, crossHair)) {
                seen.push_back(crossHair);
            }
        }
        return seen;
    };
    while (inView().size() < 2) {
        Wait(20);
        Expect(f.Timer12->Enabled(), "Ammu's time ran out");
    }
    ClickAt(f, inView().front()->geometry().center());
    Expect(f.Timer12->Enabled() && f.Label13->isVisible() && hits > 3, "Ammu shows no hit in play");
    return &f;
}

// Ristinolla against the computer, four marks on the board.
Form* TicTacToe(WindowSet& w) {
    TForm8& names = Open(w.Form1->Button8, *w.Form8, 7);
    Click(names.Button1);
    TForm9& f = *w.Form9;
    Expect(f.isVisible(), "the name window did not open Ristinolla");
    Click(f.Button2);
    Wait(2500);
    const auto marks = [&] {
        int n = 0;
        for (toolkit::Panel* cell : {f.Panel1, f.Panel2, f.Panel3, f.Panel4, f.Panel5, f.Panel6,
                                     f.Panel7, f.Panel8, f.Panel9}) {
            n += !cell->text().isEmpty();
        }
        return n;
    };
    for (toolkit::Panel* cell : {f.Panel5, f.Panel1, f.Panel9, f.Panel3}) {
        if (marks() >= 4) {
            break;
        }
        if (cell->text().isEmpty()) {
            Click(cell);
            Wait(600);
        }
    }
    Expect(marks() >= 4 && f.Button2->isHidden(), "Ristinolla is not in the middle of a game");
    return &f;
}

// Two players' counters on the board, and the next one dropped.
Form* ConnectFour(WindowSet& w) {
    TForm11& f = Open(w.Form1->Button9, *w.Form11, 8);
    Click(f.Button1);
    Click(f.Button4);
    const QString columns = QStringLiteral("4435342256");
    for (const QChar c : columns) {
        while (f.Timer1->Enabled() || f.Timer2->Enabled()) {
            Wait(10);
        }
        Wait(300);
        ClickAt(f, {70 + 60 * c.digitValue() + 25, 20});
    }
    // The board's face covers a falling counter: it is seen above the board,
    // as it sets off.
    Expect(f.Timer1->Enabled() || f.Timer2->Enabled(), "no counter falls in Neljän suora");
    return &f;
}

struct Shot {
    const char* file;
    const char* what;
    Form* (*play)(WindowSet&);
};

const std::vector<Shot> kShots = {
    {"menu", "the menu", Menu},
    {"5sek", "5sek after three heats", FiveSec},
    {"varit", "Värit with a lamp lit", Colors},
    {"viivain", "Viivain with the ruler falling", Ruler},
    {"vaistely", "Väistely in play", Dodge},
    {"tahtays", "Tähtäys at a shot", Aim},
    {"ammu", "Ammu at a hit", Shoot},
    {"ristinolla", "Ristinolla against the computer", TicTacToe},
    {"neljan-suora", "Neljän suora for two players, a counter dropped", ConnectFour},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Drawn in memory, never on a display, so that no window manager moves,
    // frames or covers a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kisakulma"));
    testsupport::InitApplication();
    // A Finnish player's numbers: 5sek's times with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make %s\n", argv[0], argv[1]);
        return 1;
    }

    testsupport::TemporaryStore store;
    testsupport::MessageRecorder messages;
    toolkit::VirtualClock clock;
    clock_ = &clock;
    HoldSeed(true);
    WindowSet windows(WindowSet::ShowMenu::AsSoonAsCreated);
    testsupport::Settle();
    windows.CreateRest();  // should the menu's first frame not have come yet

    for (const Shot& shot : kShots) {
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QLatin1String(shot.file));
        try {
            Form* form = shot.play(windows);
            testsupport::Settle();
            if (!form->grab().save(file, "PNG")) {
                throw std::runtime_error("the picture could not be written");
            }
            std::printf("%s: %s, %d × %d\n", qPrintable(file), shot.what, form->width(),
                        form->height());
            if (form != windows.Form1.get()) {
                form->Close();
                testsupport::Settle();
            }
            Expect(windows.Form1->isVisible(), "the menu did not come back");
            Expect(messages.errors().isEmpty(), "the program reported an error");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], shot.what, e.what());
            for (const QString& error : messages.errors()) {
                std::fprintf(stderr, "  %s\n", qPrintable(error));
            }
            return 1;
        }
    }
    return 0;
}
