// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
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

namespace {
const QString kDefaultPath = QStringLiteral("C:\\Windows\\Kisakulma\\Musiikkia.MP3");

QString MakeFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

QString StoredPath() {
    return SettingsStore().ReadText(QStringLiteral("Musiikki"), QStringLiteral("polku"),
                                    QStringLiteral("(ei mitään)"));
}
}  // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void aFirstRunShowsTheDefaultPathMarksTheRunAndStoresNoPath() {
        WindowSetFixture f;
        TForm1& menu = f.StartUndrawn();
        // The marker's write waits for the disk: it comes once the menu is drawn.
        const auto marker = [] {
            return SettingsStore().ReadText(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"),
                                            QString());
        };
        QCOMPARE(marker(), QString());
        QTRY_COMPARE(marker(), QStringLiteral("1"));
        QCOMPARE(menu.Edit1->text(), kDefaultPath);
        menu.Close();
        QCOMPARE(StoredPath(), QStringLiteral("(ei mitään)"));
        QCOMPARE(f.messages.texts, QStringList());
    }

    // The menu is shown, and can be used, before the other windows exist:
    // they are made once it is drawn. Whatever the player does with it in the
    // first moments, queued as the player's input is, finds every window
    // there, made on the spot, and does what it does later.
    void theMenuUsedBeforeTheOtherWindowsExistMakesThemOnTheSpot_data() {
        QTest::addColumn<QString>("use");  // a caption on the menu, or none: the session's end
        QTest::addColumn<int>("window");   // the window then open, 2 … 12; 1: the path folded out
        QTest::addColumn<int>("messages");
        QTest::newRow("5sek") << QStringLiteral("5sek") << 2 << 1;
        QTest::newRow("Värit") << QStringLiteral("Värit") << 3 << 1;
        QTest::newRow("Viivain") << QStringLiteral("Viivain") << 4 << 1;
        QTest::newRow("Väistely") << QStringLiteral("Väistely") << 5 << 1;
        QTest::newRow("Tähtäys") << QStringLiteral("Tähtäys") << 6 << 1;
        QTest::newRow("Ammu") << QStringLiteral("Ammu") << 7 << 1;
        QTest::newRow("Ristinolla") << QStringLiteral("Ristinolla") << 8 << 0;
        QTest::newRow("Neljän suora") << QStringLiteral("Neljän suora") << 11 << 1;
        QTest::newRow("?") << QStringLiteral("?") << 12 << 0;
        QTest::newRow("<") << QStringLiteral("<") << 1 << 0;
        QTest::newRow("the session's end") << QString() << 0 << 0;
    }
    void theMenuUsedBeforeTheOtherWindowsExistMakesThemOnTheSpot() {
        QFETCH(QString, use);
        QFETCH(int, window);
        QFETCH(int, messages);
        WindowSetFixture f;
        HandleSessionEnd();
        TForm1& menu = f.StartUndrawn();
        QVERIFY(menu.isVisible());
        QVERIFY(!f.windows->Form2);
        QVERIFY(!f.windows->Form12);

        QWidget* target = &menu;
        for (auto* control : menu.findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const auto* label = qobject_cast<QLabel*>(control);
            if ((button && button->text() == use) || (label && label->text() == use)) {
                target = control;
            }
        }
        toolkit::Form* shown = nullptr;
        if (use.isEmpty()) {
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        } else {
            QVERIFY(target != &menu);
            const QPointF at = QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(at);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QCoreApplication::postEvent(
                    target, new QMouseEvent(
                                type, at, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
            }
            // The About window is modal: looked at, then closed, from inside.
            QTimer::singleShot(0, [&] {
                if (auto* about = f.windows->Form12.get(); about && about->isVisible()) {
                    shown = about;
                    about->Close();
                }
            });
        }
        QVERIFY(QTest::qWaitFor([&] {
            return toolkit::Terminated() || shown || !menu.isVisible() ||
                   menu.Label1->text() == QStringLiteral(">");
        }));

        const QList<toolkit::Form*> all = {
            f.windows->Form2.get(),  f.windows->Form3.get(), f.windows->Form4.get(),
            f.windows->Form5.get(),  f.windows->Form6.get(), f.windows->Form7.get(),
            f.windows->Form8.get(),  f.windows->Form9.get(), f.windows->Form10.get(),
            f.windows->Form11.get(), f.windows->Form12.get()};
        QVERIFY(window == 1 || !all.contains(nullptr));  // folding out needs no window
        if (window == 1) {                               // the path controls folded out
            QVERIFY(menu.Edit1->isVisible());
            QCOMPARE(menu.Edit1->text(), kDefaultPath);
            QVERIFY(menu.Button3->isVisible());
            QVERIFY(menu.Label2->isVisible());
        } else if (window == 12) {
            QCOMPARE(shown, all[10]);
            QVERIFY(menu.isVisible());
        } else if (window > 0) {
            QVERIFY(all[window - 2]->isVisible());
            QVERIFY(!menu.isVisible());
        } else {
            QVERIFY(toolkit::Terminated());
        }
        QCOMPARE(f.messages.texts.size(), messages);
        QCOMPARE(f.messages.errors(), QStringList());
    }

    void thePathIsStoredAtCloseOnlyWhenAFileIsThere() {
        WindowSetFixture f;
        const QString first = MakeFile(f.dir, QStringLiteral("Željko 張偉 ä.mp3"));
        const QString second = MakeFile(f.dir, QStringLiteral("toinen.wav"));
        SettingsStore().WriteText(QStringLiteral("Musiikki"), QStringLiteral("polku"), first);

        struct Case {
            QString typed;
            QString storedAfter;
        };
        const Case cases[] = {
            {f.dir.filePath(QStringLiteral("puuttuu.mp3")), first},  // no file: kept as it was
            {f.dir.path(), first},                                   // a folder is no file
            {QString(), first},
            {second, second},
        };
        for (const Case& c : cases) {
            TForm1& menu = f.Start();
            QCOMPARE(menu.Edit1->text(), StoredPath());
            QCOMPARE(toolkit::Form::MainForm(), &menu);
            menu.Edit1->setText(c.typed);
            menu.Close();
            QVERIFY(toolkit::Terminated());
            QCOMPARE(StoredPath(), c.storedAfter);
        }
    }

    void anUnreadableStoreIsReportedAndTheMenuStillOpens() {
        WindowSetFixture f;
        SettingsStore::SetLocation(f.dir.path());  // a folder, not a file
        TForm1& menu = f.Start();
        // The menu's creation and then the Ammu window's, each reading the store.
        QCOMPARE(f.messages.errors().size(), 2);
        QVERIFY(f.messages.errors().first().contains(QDir::toNativeSeparators(f.dir.path())));
        QVERIFY(menu.isVisible());
        // The rest of the creation handler was skipped: the designed text stays.
        QCOMPARE(menu.Edit1->text(), QStringLiteral("C:\\Windows\\Työpöytä\\Musiikkia.MP3"));
    }

    void anUnwritableStoreIsReportedAndTheProgramGoesOn() {
        WindowSetFixture f;
        // A folder that cannot be made: its parent is a regular file.
        const QString blocker = MakeFile(f.dir, QStringLiteral("tiedosto"));
        SettingsStore::SetLocation(blocker + QStringLiteral("/Kisakulma (voi poistaa).ini"));

        TForm1& menu = f.Start();
        QTRY_COMPARE(f.messages.errors().size(), 1);
        QVERIFY(f.messages.errors().first().contains(blocker));
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Edit1->text(), kDefaultPath);  // read before the write failed

        QTest::mouseClick(menu.Button4, Qt::LeftButton);  // the menu works
        QVERIFY(f.windows->Form4->isVisible());
        f.windows->Form4->Close();

        menu.Edit1->setText(blocker);  // a file exists there, so close tries to store it
        menu.Close();
        QCOMPARE(f.messages.errors().size(), 2);
        QVERIFY(toolkit::Terminated());  // the player can still leave
    }

    void aSaveRequestStoresThePathAndTheProgramGoesOn() {
        WindowSetFixture f;
        HandleSessionEnd();
        TForm1& menu = f.Start();
        QTest::mouseClick(menu.Button4, Qt::LeftButton);  // a game is open
        const QString song = MakeFile(f.dir, QStringLiteral("laulu.mp3"));
        menu.Edit1->setText(song);
        int asked = 0;
        auto mayInteract = [&asked](bool allowed) {
            return [&asked, allowed] {
                ++asked;
                return allowed;
            };
        };
        toolkit::SaveSession(mayInteract(true));
        QCOMPARE(StoredPath(), song);
        QCOMPARE(asked, 0);  // nothing to show, so no need to ask
        QVERIFY(!toolkit::Terminated());
        QVERIFY(f.windows->Form4->isVisible());

        // A refused write: its error is shown only where the desktop allows a box.
        SettingsStore::SetLocation(f.dir.path());  // a folder, not a file
        toolkit::SaveSession(mayInteract(false));
        QCOMPARE(asked, 1);
        QCOMPARE(f.messages.errors(), QStringList());
        toolkit::SaveSession(mayInteract(true));
        QCOMPARE(f.messages.errors().size(), 1);
        QVERIFY(!toolkit::Terminated());
    }

    void theEndOfTheSessionClosesOnlyTheMenu() {
        WindowSetFixture f;
        HandleSessionEnd();
        TForm1& menu = f.Start();
        QTest::mouseClick(menu.Button4, Qt::LeftButton);
        QVERIFY(f.windows->Form4->isVisible());
        const QString song = MakeFile(f.dir, QStringLiteral("laulu.mp3"));
        menu.Edit1->setText(song);

        // How Qt passes on the session manager's last word.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QVERIFY(toolkit::Terminated());
        QCOMPARE(StoredPath(), song);
        // The game's close handler, which would show the menu, never ran.
        QVERIFY(f.windows->Form4->isVisible());
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
