// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/soakwindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "app/Unit12.h"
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
#include "tests/app/windowsetfixture.h"
#include "toolkit/time/virtualclock.h"

using toolkit::Form;
using toolkit::Timer;

namespace {

// Places from, from + step, … to.
struct Run {
    // The step must not be zero, since On() divides by it. It may be negative for a path that runs
    // left or up, and a single fixed place is written with from equal to to.
    int from, to, step;
};
using Runs = std::vector<Run>;

// True when v lies on at least one run. Taking the smaller and larger end lets a run count down:
// on {324, -18, -18}, 306 gives -18 % -18 = 0 and passes, while 300 gives -24 % -18 = -6 and
// fails.
bool On(const Runs& runs, int v) {
    for (const Run& r : runs) {
        if (v >= qMin(r.from, r.to) && v <= qMax(r.from, r.to) && (v - r.from) % r.step == 0) {
            return true;
        }
    }
    return false;
}

// Every moving picture of the program and where it may ever stand, in play or
// parked: a group of pictures that share a path, each next one's path lying
// pitch pixels lower than the one before.
struct MovingPictures {
    // The N of TFormN, matched against the number handed to Check(). Several rows may share one.
    int window;
    const char* what;
    // Looked up from the set passed in at each check, so the table holds no pointers to widgets
    // and serves every fresh window set PlaySoak() builds.
    QList<QWidget*> (*pictures)(WindowSet&);
    Runs xs;
    Runs ys;  // of the first picture
    // Multiplied by the picture's index in the list, so the order of that list matters. A negative
    // pitch climbs: with -80 from 368 the five paths lie at 368, 288, 208, 128 and 48.
    int pitch;
};

// Built once, on the first call, and shared from then on; Check() copies what it has to shift.
const std::vector<MovingPictures>& Moving() {
    static const std::vector<MovingPictures> table = {
        {4,
         "the ruler",
         [](WindowSet& w) { return QList<QWidget*>{w.Form4->Image1}; },
         {{136, 136, 1}},
         {{-64, 476, 20}},
         0},
        {5,
         "the circle",
         [](WindowSet& w) { return QList<QWidget*>{w.Form5->Image1}; },
         {{0, 0, 1}},
         {{8, 328, 40}},
         0},
        {5,
         "the triangles",
         [](WindowSet& w) {
             // Image1 is left out because it is the circle, with a path of its own. The nine rows
             // start at 8 and lie 40 apart, so Image10 runs at 8 + 8 * 40 = 328, the lowest place
             // of the circle.
             TForm5& f = *w.Form5;
             return QList<QWidget*>{f.Image2, f.Image3, f.Image4, f.Image5, f.Image6,
                                    f.Image7, f.Image8, f.Image9, f.Image10};
         },
         {{324, -18, -18}},
         {{8, 8, 1}},
         40},
        {6,
         "the gun",
         [](WindowSet& w) { return QList<QWidget*>{w.Form6->Image1}; },
         {{0, 0, 1}},
         {{8, 328, 40}},
         0},
        {6,
         "the targets",
         [](WindowSet& w) {
             TForm6& f = *w.Form6;
             return QList<QWidget*>{f.Image2, f.Image3, f.Image4, f.Image5, f.Image6,
                                    f.Image7, f.Image8, f.Image9, f.Image10};
         },
         {{324, -18, -18}},
         {{8, 8, 1}},
         40},
        // A hit cross-hair waits one step at the far end of its path.
        {7,
         "the right-flying cross-hairs",
         [](WindowSet& w) {
             // The far end needs a run of its own because it is off the ten-pixel grid: 470 lies
             // 495 from -25, and 495 % 10 is 5.
             TForm7& f = *w.Form7;
             return QList<QWidget*>{f.Image1, f.Image2, f.Image3, f.Image4, f.Image5};
         },
         {{-35, -35, 1}, {-25, 465, 10}, {470, 470, 1}},
         {{368, 368, 1}},
         -80},
        {7,
         "the left-flying cross-hairs",
         [](WindowSet& w) {
             // The mirror of the row above: tens from 460 down to -30, with the ends 470 and -36
             // listed apart. Starting at 328 instead of 368 puts these paths midway between the
             // right-flying ones.
             TForm7& f = *w.Form7;
             return QList<QWidget*>{f.Image6, f.Image7, f.Image8, f.Image9, f.Image10};
         },
         {{470, 470, 1}, {460, -30, -10}, {-36, -36, 1}},
         {{328, 328, 1}},
         -80},
        {9,
         "the credit",
         [](WindowSet& w) { return QList<QWidget*>{w.Form9->Label3}; },
         {{240, 550, 5}},
         {{128, 128, 1}},
         0},
        {9,
         "the credit's name",
         [](WindowSet& w) { return QList<QWidget*>{w.Form9->Label4}; },
         {{420, 730, 5}},
         {{128, 128, 1}},
         0},
        {11,
         "the blue counter",
         [](WindowSet& w) { return QList<QWidget*>{w.Form11->Image2}; },
         {{0, 0, 1}, {130, 490, 60}},
         {{0, 370, 10}},
         0},
        {11,
         "the red counter",
         [](WindowSet& w) { return QList<QWidget*>{w.Form11->Image3}; },
         {{630, 630, 1}, {130, 490, 60}},
         {{0, 370, 10}},
         0},
    };
    return table;
}

// Text that is no whole number gives 0 and sets ok to false, so the caller has to look at ok
// before using the number.
int Number(const QLabel* label, bool* ok) {
    return label->text().toInt(ok);
}

// Counts and labels that must agree, where that is cheap to see.
QString InStep(int window, WindowSet& w) {
    // An empty string means that all agrees; any other text describes the fault.
    switch (window) {
        case 7: {
            // Shots used and shots left always make the hundred of a game.
            bool used = false, left = false, hit = false;
            const int u = Number(w.Form7->Label4, &used);
            const int l = Number(w.Form7->Label5, &left);
            const int h = Number(w.Form7->Label7, &hit);
            // The flags come first because an unreadable label counts as 0: a blank "used" beside
            // 100 left would still add up to 100. Hits can at most equal the shots used.
            if (!used || !left || !hit || u + l != 100 || h > u || h < 0) {
                return QStringLiteral("Ammu shows %1 shots used, %2 left and %3 hits")
                    .arg(w.Form7->Label4->text(), w.Form7->Label5->text(), w.Form7->Label7->text());
            }
            return {};
        }
        case 9: {
            TForm9& f = *w.Form9;
            // The path table tests each label alone, so it would accept 245 beside 420, where one
            // label lags a step. 180 is the distance between the starts of their paths, 420 - 240.
            if (f.Label4->x() != f.Label3->x() + 180) {
                return QStringLiteral("the credit's two labels part: %1 and %2")
                    .arg(f.Label3->x())
                    .arg(f.Label4->x());
            }
            return {};
        }
        case 11:
            if (w.Form11->Timer1->Enabled() && w.Form11->Timer2->Enabled()) {
                return QStringLiteral("two counters fall at once");
            }
            return {};
        default:
            return {};
    }
}

// Returns the first fault found, or an empty string. Pictures are judged whether visible or not,
// so a parked one must also stand at a listed place.
QString Check(int window, WindowSet& w) {
    for (const MovingPictures& group : Moving()) {
        if (group.window != window) {
            continue;
        }
        const QList<QWidget*> pictures = group.pictures(w);
        for (int i = 0; i < pictures.size(); ++i) {
            const QPoint at = pictures[i]->pos();
            // A copy, because the table is shared and constant. Moving both ends by the same
            // amount keeps the step grid: the third triangle's path goes from 8 to 8 + 2 * 40 =
            // 88.
            Runs ys = group.ys;
            for (Run& r : ys) {
                r.from += i * group.pitch;
                r.to += i * group.pitch;
            }
            // The two axes are tested apart, so any listed x goes with any listed y: a blue
            // counter at x 0 passes at each tenth pixel from 0 to 370.
            if (!On(group.xs, at.x()) || !On(ys, at.y())) {
                return QStringLiteral("%1, number %2 of them, stands off its path at %3,%4")
                    .arg(QLatin1String(group.what))
                    .arg(i + 1)
                    .arg(at.x())
                    .arg(at.y());
            }
        }
    }
    return InStep(window, w);
}

// Goes through real mouse events, so the control's own click handling runs. It returns only when
// the handler does, which for a modal window means after that window has closed.
void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// Describes one window for the driver: its form, the clicks that lead to it from the menu, the
// timers listed for its closing, and its check. The functions inside refer to w and its forms, so
// the window set must outlive the target.
testsupport::SoakTarget TargetFor(int window, WindowSet& w) {
    testsupport::SoakTarget t;
    TForm1& menu = *w.Form1;
    switch (window) {
        case 1:
            // The menu is already on screen after the start, so it gets no open step.
            t.form = &menu;
            break;
        case 2:
            t.form = w.Form2.get();
            t.open = [&menu] { Click(menu.Button1); };
            t.stoppedByClose = {w.Form2->Timer1, w.Form2->Timer2, w.Form2->Timer3};
            break;
        case 3:
            t.form = w.Form3.get();
            t.open = [&menu] { Click(menu.Button2); };
            // Its lamp timer may still put a lamp out once.
            t.stoppedByClose = {w.Form3->Timer1, w.Form3->Timer2};
            break;
        case 4:
            t.form = w.Form4.get();
            t.open = [&menu] { Click(menu.Button4); };
            t.stoppedByClose = {w.Form4->Timer1, w.Form4->Timer2};
            break;
        case 5: {
            TForm5& f = *w.Form5;
            t.form = &f;
            t.open = [&menu] { Click(menu.Button5); };
            t.stoppedByClose = {f.Timer1, f.Timer2, f.Timer3, f.Timer4,  f.Timer5,  f.Timer6,
                                f.Timer7, f.Timer8, f.Timer9, f.Timer10, f.Timer11, f.Timer12};
            break;
        }
        case 6: {
            TForm6& f = *w.Form6;
            t.form = &f;
            t.open = [&menu] { Click(menu.Button6); };
            t.stoppedByClose = {f.Timer1,  f.Timer2,  f.Timer3, f.Timer4, f.Timer5,
                                f.Timer6,  f.Timer7,  f.Timer8, f.Timer9, f.Timer10,
                                f.Timer11, f.Timer12, f.Timer13};
            break;
        }
        case 7: {
            TForm7& f = *w.Form7;
            t.form = &f;
            t.open = [&menu] { Click(menu.Button7); };
            // "Pläts!" is left to fade out.
            t.stoppedByClose = {f.Timer1,  f.Timer2,  f.Timer3, f.Timer4, f.Timer5,
                                f.Timer6,  f.Timer7,  f.Timer8, f.Timer9, f.Timer10,
                                f.Timer11, f.Timer12, f.Timer13};
            break;
        }
        case 8:
            t.form = w.Form8.get();
            t.open = [&menu] { Click(menu.Button8); };
            break;
        case 9:
            t.form = w.Form9.get();
            // There is no direct way in from the menu: the names window comes first, and its
            // Button1 leads on to the board. The clicks must keep this order.
            t.open = [&menu, &w] {
                Click(menu.Button8);
                Click(w.Form8->Button1);
            };
            break;
        case 10:
            t.form = w.Form10.get();
            t.open = [&menu, &w] {
                Click(menu.Button8);
                Click(w.Form8->Button1);
                Click(w.Form9->Button4);  // modal: played inside
            };
            break;
        case 11:
            t.form = w.Form11.get();
            t.open = [&menu] { Click(menu.Button9); };
            break;
        case 12:
            t.form = w.Form12.get();
            t.open = [&menu] { Click(menu.Label3); };  // modal: played inside
            t.stoppedByClose = {w.Form12->Timer1};
            break;
    }
    // The number is copied because the parameter is gone by the time the check runs; w is the
    // caller's and stays a reference.
    t.check = [window, &w] { return Check(window, w); };
    return t;
}

// Files a player might name: nothing in them that a game can use.
QStringList WriteSamples(const QDir& dir) {
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {
        {"tyhjä.bmp", {}},
        {"teksti.ico", "ei kuva"},
        {"katkennut.wav", "RIFF\x10\0\0\0WAVEfmt "},
        {"kappale.cda", "CDDA"},
    };
    QStringList paths;
    for (const auto& f : files) {
        QFile file(dir.filePath(QString::fromUtf8(f.name)));
        // A file that cannot be created is left out of the list instead of stopping the run.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(f.content);
            paths << file.fileName();
        }
    }
    // A folder with a picture's name: the path exists, yet it cannot be read as a file.
    dir.mkdir(QStringLiteral("kansio.bmp"));
    paths << dir.filePath(QStringLiteral("kansio.bmp"));
    // Listed but never created, to stand for a file that is missing. It comes after the written
    // .wav, which PlaySoak() relies on when it takes the first one.
    paths << dir.filePath(QStringLiteral("puuttuu.wav"));
    return paths;
}

}  // namespace

// The numbers select the case in TargetFor() and the rows in Moving(), so they must stay in step
// with both. The names are UTF-8 and are decoded as such in PlaySoak().
const std::vector<SoakWindow>& SoakWindows() {
    static const std::vector<SoakWindow> windows = {
        {"menu", 1},          {"5sek", 2},
        {"Värit", 3},         {"Viivain", 4},
        {"Väistely", 5},      {"Tähtäys", 6},
        {"Ammu", 7},          {"Ristinolla names", 8},
        {"Ristinolla", 9},    {"Ristinolla help", 10},
        {"Neljän suora", 11}, {"About", 12},
    };
    return windows;
}

testsupport::SoakFigures PlaySoak(const SoakWindow& window, unsigned seed, qint64 virtualMs) {
    // The clock first, so that no timer of the windows ever runs in real time.
    toolkit::VirtualClock clock;
    // Declared after the clock and so destroyed before it: the windows and their timers are gone
    // while the clock still stands.
    WindowSetFixture f;
    TForm1& menu = f.Start();
    // Every window seen once first, and the sound library loaded by a music
    // file that does not play, so that what a first time costs is not taken
    // for memory that grows with play.
    const QStringList samples = WriteSamples(QDir(f.dir.path()));
    // The first .wav in the list is the broken one that WriteSamples() wrote, ahead of the missing
    // one.
    menu.Edit1->setText(samples.filter(QStringLiteral(".wav")).value(0));
    // 1 is left out because the menu is already up and its target has no open step; 10 is not
    // opened in this round.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        if (n == 12) {
            // Must be queued before the click below, which does not return while the modal window
            // is open. The timer fires inside that window's own event loop and closes it.
            QTimer::singleShot(0, f.windows->Form12.get(), [&f] { f.windows->Form12->Close(); });
        }
        TargetFor(n, *f.windows).open();
        // The list is a snapshot, so closing windows during the loop does not disturb it. Opening
        // 9 passes through the names window, so more than one may need closing.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &menu && w->isVisible()) {
                // The cast is unchecked: it requires that each visible top-level widget other than
                // the menu is a Form.
                static_cast<Form*>(w)->Close();
            }
        }
    }
    // Wipes what the first round left behind, so that play starts with no music path and its
    // messages are not mixed with earlier ones.
    menu.Edit1->clear();
    f.messages.texts.clear();
    f.messages.kinds.clear();
    testsupport::SoakDriver driver(menu, f.messages, clock, f.StorePath());
    driver.SetSampleFiles(samples);
    // Built anew for the window under test; it points into f, which lives until Play() has
    // returned.
    testsupport::SoakTarget target = TargetFor(window.number, *f.windows);
    target.name = QString::fromUtf8(window.name);
    return driver.Play(target, seed, virtualMs);
}
