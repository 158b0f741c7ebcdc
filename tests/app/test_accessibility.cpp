// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/Unit12.h"
#include "common/difficulty.h"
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
#include "toolkit/accessibility.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/keyedit.h"
#include "toolkit/mediaplayer.h"

namespace {

// Whether the player can click the object: a button presses (a disabled one
// too, once it is enabled), and our labels and pictures click where a
// handler is wired to them.
bool Clickable(QAccessibleInterface* control) {
    switch (control->role()) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
            return true;
        default:
            break;
    }
    return toolkit::TakesClicks(qobject_cast<QWidget*>(control->object()));
}

// A name still holding an access-key marker reads out as "&Ohje".
bool HasAccessKeyMarker(const QString& name) {
    return QString(name).remove(QStringLiteral("&&")).contains(u'&');
}

// Walks the window through the accessibility interface, as a screen reader
// does, and lists every control the player can focus or click whose name is
// missing or reads wrong, or that takes clicks but is no button to press. Hidden controls count:
// they show during play.
QStringList NamelessControls(QWidget* window) {
    QStringList offenders;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* control = parent->child(i);
            if (!control) {
                continue;
            }
            const QString name = control->text(QAccessible::Name);
            // A reader offers to press only what it is told is a button.
            const bool pressable = control->role() == QAccessible::Button ||
                                   control->role() == QAccessible::CheckBox ||
                                   control->role() == QAccessible::RadioButton;
            if ((control->state().focusable || Clickable(control)) &&
                (name.trimmed().isEmpty() || HasAccessKeyMarker(name) ||
                 (Clickable(control) && !pressable))) {
                const QRect at = control->rect();
                offenders << QStringLiteral("%1: %2 \"%3\" at %4,%5")
                                 .arg(window->windowTitle().simplified(),
                                      QString::fromLatin1(
                                          control->object()->metaObject()->className()),
                                      name)
                                 .arg(at.x() - window->geometry().x())
                                 .arg(at.y() - window->geometry().y());
            }
            walk(control);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return offenders;
}

QList<QWidget*> Windows(WindowSet& w) {
    return {w.Form1.get(), w.Form2.get(),  w.Form3.get(),  w.Form4.get(),
            w.Form5.get(), w.Form6.get(),  w.Form7.get(),  w.Form8.get(),
            w.Form9.get(), w.Form10.get(), w.Form11.get(), w.Form12.get()};
}

QString NameOf(QObject* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void everyControlThePlayerUsesHasAName() {
        WindowSetFixture f;
        f.Start();
        WindowSet& w = *f.windows;
        QStringList offenders;
        for (QWidget* window : Windows(w)) {
            offenders << NamelessControls(window);
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QStringLiteral("\n"))));

        // The walk reaches what it must judge: the bar's buttons, which take
        // no focus, and pictures the player clicks.
        QCOMPARE(NameOf(w.Form1->MediaPlayer1->ButtonOf(toolkit::MediaPlayer::Button::Eject)),
                 QStringLiteral("Poista levy"));
        QCOMPARE(NameOf(w.Form11->Image11), QStringLiteral("Sarake 7"));
        QCOMPARE(NameOf(w.Form7->BitBtn1), QStringLiteral("Ohje"));
    }

    // A reader lists the program's windows by their captions, as windows (not
    // as the "filler" of a plain widget), and walks into each.
    void everyWindowReadsAsAWindowByItsCaption() {
        WindowSetFixture f;
        f.Start();
        QAccessibleInterface* program =
            QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        for (QWidget* window : Windows(*f.windows)) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(window);
            QCOMPARE(read->role(), QAccessible::Window);
            QCOMPARE(read->text(QAccessible::Name), window->windowTitle());
            QCOMPARE(read->parent(), program);
            QVERIFY(read->childCount() > 0);
            QCOMPARE(read->child(0)->parent(), read);
        }
    }

    void theWalkFindsANamelessPictureOrButton() {
        toolkit::Form window(QStringLiteral("Koe"), 200, 100);
        auto* picture = new toolkit::Image(&window, 0, 0, 32, 32);
        picture->OnClick = [] {};
        new toolkit::Image(&window, 40, 0, 32, 32);  // only shows: needs no name
        auto* bar = new toolkit::MediaPlayer(&window, 80, 0, 120, 30);
        bar->setAccessibleName(QStringLiteral("Soitin"));
        bar->ButtonOf(toolkit::MediaPlayer::Button::Stop)->setAccessibleName(QString());
        new toolkit::Button(&window, QStringLiteral("&Ohje"), 0, 50, 75, 25);
        new toolkit::KeyEdit(&window, QStringLiteral("a"), 100, 50, 28);  // its key is no name

        const QStringList offenders = NamelessControls(&window);
        QCOMPARE(offenders.size(), 3);
        QVERIFY2(offenders[0].contains(QStringLiteral("toolkit::Image \"\" at 0,0")),
                 qPrintable(offenders[0]));
        QVERIFY2(offenders[1].contains(QStringLiteral("QToolButton")), qPrintable(offenders[1]));
        QVERIFY2(offenders[2].contains(QStringLiteral("toolkit::KeyEdit")),
                 qPrintable(offenders[2]));
    }

    // Names that tell what the control shows follow it.
    void theSelectorAndTheCellsAreNamedByWhatTheyShow() {
        WindowSetFixture f;
        f.Start();
        TForm3& colours = *f.windows->Form3;
        QCOMPARE(NameOf(colours.StaticText1), QStringLiteral("Vaikeustaso: Normaali"));
        QTest::mouseClick(colours.StaticText1, Qt::LeftButton);
        QCOMPARE(NameOf(colours.StaticText1), QStringLiteral("Vaikeustaso: Vaikea"));
        QCOMPARE(NameOf(colours.Image4), QStringLiteral("Vihreän valon nappi"));
        QCOMPARE(NameOf(colours.Edit5), QStringLiteral("Violetin valon näppäin"));

        TForm9& board = *f.windows->Form9;
        QCOMPARE(NameOf(board.Panel5), QStringLiteral("Ruutu 5: tyhjä"));
        board.Button1Click();  // two players: no computer move follows
        board.Button2Click();
        board.Panel5Click();
        QVERIFY(!board.Panel5->text().isEmpty());  // whose mark starts is drawn
        QCOMPARE(NameOf(board.Panel5), QStringLiteral("Ruutu 5: ") + board.Panel5->text());
        QCOMPARE(NameOf(board.Panel6), QStringLiteral("Ruutu 6: tyhjä"));
        board.Button2Click();
        QCOMPARE(NameOf(board.Panel5), QStringLiteral("Ruutu 5: tyhjä"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
