// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QScopeGuard>
#include <QTest>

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
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/memo.h"

using toolkit::Form;
namespace colors = toolkit::colors;

namespace {
// A dark desktop as it reaches the program: the application's palette and,
// as some desktops hand them, palettes of their own for kinds of control.
const QColor kText(239, 240, 241);
const QColor kWindow(49, 54, 59);
const QColor kLight(70, 76, 82);
const QColor kDark(28, 31, 34);
const QColor kMid(40, 44, 48);
const QColor kBase(35, 38, 41);
const QColor kHighlight(61, 174, 233);

// The constructor's order is window text, button, light, dark, mid, text, bright text, base,
// window, so kWindow serves as both button and window colour. Bright text is white, the one colour
// here without a constant of its own.
QPalette DarkPalette() {
    QPalette dark(kText, kWindow, kLight, kDark, kMid, kText, Qt::white, kBase, kWindow);
    dark.setColor(QPalette::ButtonText, kText);
    dark.setColor(QPalette::Highlight, kHighlight);
    return dark;
}

// Matches exact colours only. White is left out although the dark palette uses it, because the
// light design has white too, in the help window's text box.
bool IsDesktopColour(const QColor& c) {
    return QList<QColor>{kText, kWindow, kLight, kDark, kMid, kBase, kHighlight}.contains(c);
}

// Has to equal the Window colour of toolkit::LightPalette(): one test compares a window of this
// face with that palette, others compare it with this constant.
const QColor kFace(239, 239, 239);

struct Window {
    Form* form;
    QColor background;  // as designed
};

// The pointers are borrowed from the set, so the fixture must outlive the list, and all the
// windows must exist before the call.
QList<Window> Windows(WindowSet& w) {
    return {
        {w.Form1.get(), kFace},  {w.Form2.get(), kFace},          {w.Form3.get(), kFace},
        {w.Form4.get(), kFace},  {w.Form5.get(), kFace},          {w.Form6.get(), kFace},
        {w.Form7.get(), kFace},  {w.Form8.get(), kFace},          {w.Form9.get(), kFace},
        {w.Form10.get(), kFace}, {w.Form11.get(), colors::Green}, {w.Form12.get(), colors::Green}};
}
}  // namespace

// The palettes set in initTestCase belong to the whole process, so a test that changes them has to
// put them back for those that follow.
class DarkDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        // Before any window is made, as a desktop theme is there from the start.
        QApplication::setPalette(DarkPalette());
        // A palette set for a class wins over the general one in widgets of that class and its
        // subclasses, so a window's light palette alone might not reach these controls.
        for (const char* kind : {"QPushButton", "QLabel", "QLineEdit", "QAbstractButton"}) {
            QApplication::setPalette(DarkPalette(), kind);
        }
    }

    // A window's palette must equal the light one role by role. Its controls may have colours of
    // their own, so they are only checked for the absence of desktop colours.
    void everyWindowKeepsItsOwnLightFace() {
        WindowSetFixture f;
        f.Start();
        const QPalette light = toolkit::LightPalette();
        for (const Window& w : Windows(*f.windows)) {
            const QString name = w.form->windowTitle().simplified();
            const bool ownBackground = w.background != kFace;
            for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                for (int role = 0; role < QPalette::NColorRoles; ++role) {
                    // NoRole lies inside the counted range but stands for no colour. A green
                    // window differs from the light palette in its Window role alone; the other
                    // roles must still match.
                    if (role == QPalette::NoRole || (ownBackground && role == QPalette::Window)) {
                        continue;
                    }
                    const auto g = QPalette::ColorGroup(group);
                    const auto r = QPalette::ColorRole(role);
                    QVERIFY2(
                        w.form->palette().color(g, r) == light.color(g, r),
                        qPrintable(
                            QStringLiteral("%1: group %2 role %3").arg(name).arg(group).arg(role)));
                }
            }
            // No control, hidden ones included, takes a colour of the desktop's.
            for (QWidget* control : w.form->findChildren<QWidget*>()) {
                if (control->isWindow()) {
                    continue;  // a dialog of the window may follow the desktop
                }
                // Without a group, color() reads the control's current one, so a disabled control
                // is judged by its disabled colours.
                for (int role = 0; role < QPalette::NColorRoles; ++role) {
                    const QColor c = control->palette().color(QPalette::ColorRole(role));
                    QVERIFY2(!IsDesktopColour(c),
                             qPrintable(QStringLiteral("%1: %2 role %3")
                                            .arg(name, QString::fromLatin1(
                                                           control->metaObject()->className()))
                                            .arg(role)));
                }
            }
        }
    }

    // As the player sees them: every bare pixel of every window is its
    // designed background.
    void theBackgroundIsTheDesignedOneOnScreen() {
        WindowSetFixture f;
        f.Start();
        for (const Window& w : Windows(*f.windows)) {
            const QImage seen = w.form->grab().toImage();
            QRegion controls;
            // Only direct children have their geometry in the form's coordinates, and deeper ones
            // are clipped to them anyway. isHidden() is asked because isVisible() is false for
            // every control of a window that is not shown.
            for (QWidget* control : w.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!control->isHidden() && !control->isWindow()) {
                    controls += control->geometry();
                }
            }
            int bare = 0;
            // Every fifth pixel each way is sampled: a 200 by 100 window gives 40 times 20, or 800
            // points, less those under controls.
            for (int y = 0; y < w.form->height(); y += 5) {
                for (int x = 0; x < w.form->width(); x += 5) {
                    if (controls.contains(QPoint(x, y))) {
                        continue;
                    }
                    ++bare;
                    QVERIFY2(QColor(seen.pixel(x, y)) == w.background,
                             qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                            .arg(w.form->windowTitle().simplified())
                                            .arg(x)
                                            .arg(y)
                                            .arg(QColor(seen.pixel(x, y)).name())));
                }
            }
            // The help window is all text box.
            if (w.form != f.windows->Form10.get()) {
                // Without a minimum, a window whose controls covered every sampled point would
                // pass with nothing compared.
                QVERIFY2(bare > 100, qPrintable(w.form->windowTitle()));
            }
        }
        // The text box is white below the text, as designed.
        const QImage help = f.windows->Form10->Memo1->viewport()->grab().toImage();
        // Sampled halfway across and five pixels above the bottom, so the text must end higher
        // than that. Grabbing the viewport leaves out the memo's frame and scroll bars.
        QCOMPARE(QColor(help.pixel(help.width() / 2, help.height() - 5)), QColor(Qt::white));
    }

    // The desktop switches its theme while the program runs.
    void aThemeChangedWhileRunningDoesNotReachTheWindows() {
        WindowSetFixture f;
        f.Start();
        QPalette other = DarkPalette();
        other.setColor(QPalette::Window, QColor(20, 20, 20));
        QApplication::setPalette(other);
        // A failing QCOMPARE returns from the test at once; the guard restores the palette on that
        // path too.
        const auto restore = qScopeGuard([] { QApplication::setPalette(DarkPalette()); });
        testsupport::Settle();
        for (const Window& w : Windows(*f.windows)) {
            QCOMPARE(w.form->palette().color(QPalette::Window), w.background);
            QCOMPARE(w.form->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        // The palettes were compared above; this checks what is really painted after the change.
        const QImage seen = f.windows->Form1->grab().toImage();
        QCOMPARE(QColor(seen.pixel(300, 110)), kFace);  // between the buttons and the bar
    }

    void theLevelSelectorReadsBlueOnTheLightFace() {
        WindowSetFixture f;
        TForm1& menu = f.Start();
        // Each menu button is paired with the selector in the window it opens.
        const QList<std::pair<toolkit::Button*, toolkit::StaticText*>> games = {
            {menu.Button2, f.windows->Form3->StaticText1},
            {menu.Button5, f.windows->Form5->StaticText1},
            {menu.Button6, f.windows->Form6->StaticText1},
        };
        for (const auto& [button, selector] : games) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(selector->isVisible());
            QCOMPARE(selector->text(), QStringLiteral("Normaali"));
            const QImage seen = selector->grab().toImage();
            int blue = 0;
            int face = 0;
            for (int y = 0; y < seen.height(); ++y) {
                for (int x = 0; x < seen.width(); ++x) {
                    const QColor c(seen.pixel(x, y));
                    // Each comparison adds 0 or 1. Smoothed edge pixels, blends of blue and face,
                    // count as neither.
                    blue += c == colors::Blue;
                    face += c == kFace;
                    QVERIFY2(!IsDesktopColour(c), qPrintable(c.name()));
                }
            }
            // The caption's strokes in full blue, most of the box the face.
            QVERIFY2(blue >= 20, qPrintable(QString::number(blue)));
            // A selector of 100 by 20 has 2000 pixels, so more than 1000 must be exactly the face
            // colour.
            QVERIFY2(face > seen.width() * seen.height() / 2, qPrintable(QString::number(face)));
            // The game is closed before the next round, which clicks the menu again.
            selector->window()->close();
        }
    }
};

// The generated main() runs initTestCase first, so its palettes are in place before any fixture
// makes a window.
QTEST_MAIN(DarkDesktopTest)
#include "test_darkdesktop.moc"
