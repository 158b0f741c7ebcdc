#include <QDir>
#include <QFile>
#include <QTest>

#include "games/ruler/Unit4.h"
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
        TForm1& menu = f.Start();
        QCOMPARE(menu.Edit1->text(), kDefaultPath);
        QCOMPARE(SettingsStore().ReadText(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"),
                                          QString()),
                 QStringLiteral("1"));
        menu.Close();
        QCOMPARE(StoredPath(), QStringLiteral("(ei mitään)"));
        QCOMPARE(f.messages.texts, QStringList());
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
            menu.Edit1->setText(c.typed);
            menu.Close();
            QCOMPARE(StoredPath(), c.storedAfter);
        }
    }

    void anUnreadableStoreIsReportedAndTheMenuStillOpens() {
        WindowSetFixture f;
        SettingsStore::SetLocation(f.dir.path());  // a folder, not a file
        TForm1& menu = f.Start();
        QCOMPARE(f.messages.errors().size(), 1);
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
        QCOMPARE(f.messages.errors().size(), 1);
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
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
