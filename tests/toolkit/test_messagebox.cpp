// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box, as the player meets it: input begun before it opened,
// presses in its first moments, and the room its title needs.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "tests/support/testsupport.h"
#include "toolkit/form.h"
#include "toolkit/messages.h"
#include "toolkit/time/virtualclock.h"

using namespace toolkit;

namespace {
// Runs `inside` while a real box with `text` is open over a window, then
// closes the box if it is still open; true if `inside` found a box.
bool WhileOpen(const QString& text, const std::function<void(QMessageBox&)>& inside) {
    Form owner(QStringLiteral("Peli"), 300, 200);
    owner.Show();
    bool found = false;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        found = true;
        inside(*box);
        if (box && box->isVisible()) {
            box->done(0);
        }
    });
    ShowMessage(text);
    return found;
}
}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    // What the player does, "what@ms" after the box opened: a key ("space",
    // "enter") or the mouse on OK ("click"), each going "down", "up" or, for
    // a key held since before the box, "repeat".
    void onlyInputBegunOnceTheBoxIsReadableClosesIt_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("closesAt");  // -1: still open
        QTest::newRow("Space held from play: its repeats and its release")
            << "space-repeat@0 space-repeat@30 space-repeat@450 space-up@500" << -1;
        QTest::newRow("Enter held from play") << "enter-repeat@0 enter-repeat@450" << -1;
        QTest::newRow("a click begun on the game") << "click-up@50 click-up@500" << -1;
        QTest::newRow("Space tapped in the first 400 ms")
            << "space-down@120 space-up@200 space-down@399 space-up@450" << -1;
        QTest::newRow("Enter in the first 400 ms") << "enter-down@399 enter-up@420" << -1;
        QTest::newRow("a click in the first 400 ms")
            << "click-down@100 click-up@180 click-down@399 click-up@470" << -1;
        QTest::newRow("Enter at 400 ms") << "enter-down@400" << 400;
        QTest::newRow("Space at 400 ms") << "space-down@400 space-up@480" << 480;
        QTest::newRow("a click after 400 ms") << "click-down@600 click-up@700" << 700;
        QTest::newRow("a key held through the first 400 ms, then Enter")
            << "space-down@300 space-repeat@500 enter-down@550" << 550;
    }
    void onlyInputBegunOnceTheBoxIsReadableClosesIt() {
        QFETCH(QString, script);
        QFETCH(int, closesAt);
        VirtualClock clock;
        int closedAt = -1;
        QVERIFY(WhileOpen(QStringLiteral("Osuma!"), [&](QMessageBox& box) {
            QWindow* window = box.windowHandle();
            QAbstractButton* ok = box.buttons().constFirst();
            const QPoint onOk = ok->mapTo(&box, ok->rect().center());
            for (const QString& step : script.split(u' ')) {
                const QStringList what = step.section(u'@', 0, 0).split(u'-');
                clock.Advance(step.section(u'@', 1).toInt() - clock.Now());
                const QString& action = what[1];
                if (what[0] == u"click") {
                    if (action == u"down") {
                        QTest::mousePress(window, Qt::LeftButton, {}, onOk);
                    } else {
                        QTest::mouseRelease(window, Qt::LeftButton, {}, onOk);
                    }
                } else {
                    const bool space = what[0] == u"space";
                    QTest::simulateEvent(window, action != u"up",
                                         space ? Qt::Key_Space : Qt::Key_Return, Qt::NoModifier,
                                         space ? QStringLiteral(" ") : QStringLiteral("\r"),
                                         action == u"repeat");
                }
                if (!box.isVisible()) {
                    closedAt = int(clock.Now());
                    return;
                }
            }
        }));
        QCOMPARE(closedAt, closesAt);
    }

    // A screen reader presses the button as no key or click does: at once.
    void aScreenReaderPressesOkAtOnce() {
        VirtualClock clock;
        bool closed = false;
        QVERIFY(WhileOpen(QStringLiteral("Anna nimesi"), [&](QMessageBox& box) {
            QAccessibleInterface* ok =
                QAccessible::queryAccessibleInterface(box.buttons().constFirst());
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Qt shows the press for a moment of its own before the click.
            QTRY_VERIFY(!box.isVisible());
            closed = true;
        }));
        QVERIFY(closed);
        QCOMPARE(clock.Now(), 0);
    }

    // The window manager writes the title "Kisakulma" beside its icon and
    // buttons. A short text gets a box wide enough for all of it; a long one
    // is shown whole, wrapped as before.
    void theBoxLeavesRoomForItsTitleAndShowsItsWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Osuma!");
        QTest::newRow("shorter than the title") << QStringLiteral("?");
        QTest::newRow("one line") << QStringLiteral(
            "3 palloa karkasi ja peli loppui, mutta pääsit listalle!");
        QTest::newRow("a line to wrap") << QStringLiteral(
            "Ennätykset, normaali:      Väinö Vääräjalka-Kuusinen:1234!    "
            "Toinen Pelaaja:999!    (ei kukaan):0!");
    }
    void theBoxLeavesRoomForItsTitleAndShowsItsWholeText() {
        QFETCH(QString, text);
        QApplication::setApplicationDisplayName(QStringLiteral("Kisakulma"));
        QVERIFY(WhileOpen(text, [&](QMessageBox& box) {
            QFont bold = box.font();
            bold.setBold(true);
            const int title = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
            // An icon and three buttons take as much again as the title.
            QVERIFY2(box.width() >= 2 * title, qPrintable(QString::number(box.width())));
            auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            if (label->wordWrap()) {
                QVERIFY(label->heightForWidth(label->width()) <= label->height());
            } else {
                QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(text));
            }
        }));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "test_messagebox.moc"
