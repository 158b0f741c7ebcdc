// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <array>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "common/random.h"
#include "common/settingsstore.h"
#include "games/shoot/Unit7.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;
using namespace Qt::Literals::StringLiterals;

namespace {
// Tests of the Ammu shooting game, played through its real window on a virtual clock. A test
// builds a Game, which opens the window over a private store, scripts the random numbers that pick
// cross-hairs, presses "Uusi peli" and then moves the clock to exact milliseconds before clicking.
// Results are read back from labels, picture positions and the recorded messages. One menu form is
// shared by the whole run, while windows and stores last for one test, so the script of random
// numbers has to be cleared after each. The later tests cover picture files, the stored path and
// closing.
const QString kTimeUp = QStringLiteral("Aika loppui!");
const QString kDesignedPath = QStringLiteral("C:\\Kisakulma\\Ammu.bmp");
// Launches come every 1250 ms from the start of a game: 1250, 2500, 3750, 5000 and so on. A flight
// of 51 steps lasts 51 × 40 = 2040 ms, so a second cross-hair can take off before the first has
// landed.
constexpr int kLaunch = 1250;
constexpr int kStep = 40;
// The 63rd one-second tick. The clock counts down from 61, so it shows 60 at 1000 ms, 0 at 61000
// and -1 at 62000, and the game ends one tick later.
constexpr int kTimeOut = 63000;
const QPoint kBackground(230, 420);  // no control and no row of cross-hairs

// The text is compared whole, so the number of hits has to be the final one, including a hit by
// the hundredth shot.
QString ShotsOut(int hits) {
    return QStringLiteral("Panoksesi loppuivat juuri ja sait %1 osumaa.").arg(hits);
}

// Looks at the label's own palette, so it tells the warning colour apart without rendering
// anything.
bool IsRed(const QWidget* label) {
    return label->palette().color(QPalette::WindowText) == colors::Red;
}

// Encodes in memory with Qt's writer for the named format, so the picture tests need no binary
// files beside the source and can cut or recombine the bytes.
QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The format carries alpha, so filling with Qt::transparent gives truly clear pixels that an icon
// can keep.
QImage Filled(int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// An icon file of several pictures, in the given order.
QByteArray IconFile(const QList<QImage>& pictures) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. These are the reserved word and the type 1 for icons; the count of pictures
    // follows in the next two bytes.
    QByteArray directory("\0\0\1\0", 4);
    directory.append(2, '\0');
    qToLittleEndian<quint16>(quint16(pictures.size()), directory.data() + 4);
    QByteArray data;
    // Picture data begins after the 6-byte header and one 16-byte entry per picture: with three
    // pictures at 6 + 48 = 54.
    const int start = 6 + 16 * int(pictures.size());
    for (const QImage& picture : pictures) {
        // Each picture is first written as an icon file of its own, with its entry at bytes 6 to
        // 21 and its data from byte 22. Only the offset in the entry has to change, since size and
        // depth stay true.
        const QByteArray single = Encoded(picture, "ICO");
        QByteArray entry = single.mid(6, 16);
        // Bytes 12 to 15 of an entry hold where its data starts in the file. This must be worked
        // out before the data is appended, so that data.size() is still the length of the earlier
        // pictures alone.
        qToLittleEndian<quint32>(quint32(start + data.size()), entry.data() + 12);
        directory += entry;
        data += single.mid(22);
    }
    return directory + data;
}

// A bitmap header that claims width × height pixels of 24 bits, followed by
// only a few bytes of them.
QByteArray BitmapHeader(qint32 width, qint32 height) {
    // 14 bytes of file header and 40 of picture header, then 16 bytes of pixels. The total is 70
    // bytes whatever size is claimed, so a reader that believes the header would reserve memory
    // for pixels that never come.
    QByteArray bytes(54 + 16, '\0');
    auto* b = reinterpret_cast<uchar*>(bytes.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), b + 2);
    qToLittleEndian<quint32>(54, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    // Signed, as the format has it, which lets a test claim a width of INT_MIN.
    qToLittleEndian<qint32>(width, b + 18);
    qToLittleEndian<qint32>(height, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(24, b + 28);
    return bytes;
}

// The Ammu window opened from a menu, on virtual time, over a store of its own.
struct Game : testsupport::GameWindow<TForm7> {
    // storedPath, if any, is in the store before the window is created.
    explicit Game(Form& menu, const QString& storedPath = QString())
        : GameWindow(menu, [storedPath] {
              // Null means that no path was given. An empty but non-null string would still be
              // written to the store.
              if (!storedPath.isNull()) {
                  SettingsStore().WriteText(QStringLiteral("Ammu"), QStringLiteral("polku"),
                                            storedPath);
              }
          }) {}

    // Cross-hairs are numbered from 1 to 10 as in the form, while the random numbers count from 0:
    // a scripted 5 launches cross-hair 6.
    Image* CrossHair(int n) const {
        return std::array{form.Image1, form.Image2, form.Image3, form.Image4, form.Image5,
                          form.Image6, form.Image7, form.Image8, form.Image9, form.Image10}[n - 1];
    }
    // Where a cross-hair waits, outside the 465 pixels of the window. 1 to 5 wait on the left,
    // where -35 plus a width of 32 ends before 0, and fly right; 6 to 10 wait at 470 and fly left.
    static int Rest(int n) { return n <= 5 ? -35 : 470; }

    // Puts a file beside the test's own store and returns its full path, ready for Edit1. The file
    // is closed when the method returns, so the game finds all the bytes in it.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = store.FilePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // "Uusi peli": times count from here.
    void Start() {
        // The press comes first, so that time 0 is the moment the game's timers start.
        PressNewGame();
        CountFrom();
    }
    // Presses without moving time 0. Tests use it where the press may be refused and the running
    // game has to keep its old times.
    void PressNewGame() { QTest::mouseClick(form.Button2, Qt::LeftButton); }
    // The moment cross-hair n has taken `steps` steps after the launch at `launch`.
    void AtStep(int launch, int steps) { At(launch + qint64(steps) * kStep); }

    // A real click at a point of the window, which goes to whatever is shown there.
    void ClickAt(QPoint at) {
        // Sent to the native window and not to a widget, so Qt itself picks the receiver. A label
        // lying over a cross-hair takes the click just as it would from a player.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
        testsupport::Settle();
    }
    // On the part of cross-hair n that is inside the window.
    void Shoot(int n) { ClickAt(CrossHair(n)->geometry().intersected(form.rect()).center()); }
    // Each click is one shot during a game with shots left, and counts nothing otherwise.
    void Miss(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ClickAt(kBackground);
        }
    }

    // Shots fired, shots left and hits, in that order. The first two add up to 100: after 50
    // misses and one hit the list is 51, 49, 1.
    QStringList Counts() const {
        return {form.Label4->text(), form.Label5->text(), form.Label7->text()};
    }
    // The timer runs until the time is up or the window closes. Firing the last shot does not stop
    // it.
    bool Playing() const { return form.Timer12->Enabled(); }
};
}  // namespace

class ShootTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    // The menu is made once and stays for all tests, since each Game is opened from it and returns
    // to it when closed.
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    // Runs after every data row, also when a check failed and left the test early, so unused
    // numbers of one script never choose the cross-hairs of the next test.
    void cleanup() { ScriptRandom({}); }

    // Checks the window before any game. The pixels are picked one from each part of the drawn
    // picture, so a change of shape or colour shows up at a known place.
    void theWindowAndItsCrossHairs() {
        Game g(*menu);
        QCOMPARE(g.form.windowTitle(),
                 QStringLiteral("Ammu") + QString(56, u' ') + QStringLiteral("Kisakulman tekijät"));
        QCOMPARE(g.form.size(), QSize(465, 509));
        const QImage picture = g.form.Image1->Picture();
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY(g.form.Image1->Transparent());
        // The bottom-left corner gives the clear colour, which the top-left corner must share,
        // both being outside the disc.
        const QRgb clear = picture.pixel(0, 31);
        QCOMPARE(QColor(picture.pixel(0, 0)).rgb(), clear);      // outside the disc
        QCOMPARE(QColor(picture.pixel(16, 16)), colors::Black);  // the centre dot
        QCOMPARE(QColor(picture.pixel(1, 16)), colors::Red);     // the rim
        QCOMPARE(QColor(picture.pixel(6, 6)), colors::White);    // the disc
        QCOMPARE(QColor(picture.pixel(16, 4)), colors::Red);     // the dashed cross
        QCOMPARE(QColor(picture.pixel(16, 7)), colors::White);
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(g.CrossHair(n)->Picture(), picture);
            QVERIFY(g.CrossHair(n)->Transparent());
            QCOMPARE(g.CrossHair(n)->x(), Game::Rest(n));
            // "Pläts!" is drawn above every cross-hair.
            QVERIFY(g.form.children().indexOf(g.form.Label13) >
                    g.form.children().indexOf(g.CrossHair(n)));
        }
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{g.form.Label11, g.form.Label12, g.form.Label13,
                                             g.form.Edit1, g.form.Button3, g.form.Button4}) {
            QVERIFY(hidden->isHidden());
        }
        QVERIFY(IsRed(g.form.Label11));
        QCOMPARE(g.form.BitBtn1->Glyph().size(), QSize(11, 18));
        QCOMPARE(QColor(g.form.BitBtn1->Glyph().pixel(5, 1)), colors::Yellow);
        QCOMPARE(g.form.Edit1->text(), kDesignedPath);
    }

    // A button's access key clicks it after its brief pressed look.
    void accessKeysPressTheButtons() {
        Game g(*menu);
        auto press = [&g](Qt::Key key, const std::function<bool()>& done) {
            g.Press(key, Qt::AltModifier);
            // The click follows the key only after the pressed look, so the effect is awaited and
            // not checked at once. The wait fails if the effect never comes.
            return QTest::qWaitFor(done);
        };
        // The settings are opened first so that the new game started at the end has something to
        // close.
        QVERIFY(press(Qt::Key_A, [&g] { return !g.form.Edit1->isHidden(); }));
        // One press shows two messages in a row, so the wait is for the second.
        QVERIFY(press(Qt::Key_O, [&g] { return g.messages.texts.size() == 2; }));
        QCOMPARE(g.messages.texts[0],
                 QStringLiteral("Sinun pitää ampua torakoita tässä hienossa pelissä. Ruutuun "
                                "ilmestyy tähtäimiä joita napsauttamalla ammut. Torakoita et "
                                "tietenkään näe. Ja kahdesti voi ampua samaa torakkaa ,jos ei "
                                "torakoista paljon välitä. Aikaa on 1 MINUUTTI."));
        QCOMPARE(g.messages.texts[1],
                 QStringLiteral(" Mikäli et ole tyytyväinen tähtäimeen, voit käyttää jotain "
                                "muuta kuvaa, kirjoittamalla sen polun Asetuksiin, mutta kuvan "
                                "tyypin tulee olla joko bmp tai ico. Kuvan koon tulisi olla 32 "
                                "x 32. Isompi kuva ei näy kokonaan."));
        QVERIFY(press(Qt::Key_U, [&g] { return g.Playing(); }));
        QVERIFY(g.form.Edit1->isHidden());  // a new game closes the settings
    }

    // Both directions: a launch of a cross-hair in flight changes nothing, and
    // a flight takes 51 steps, after which it rests with its timer stopped.
    void aFlightCrossesTheWindowOnce_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("firstStepLeft");
        // The data gives the position after one step, from which the test derives direction and
        // length: -25 - (-35) = 10 to the right, 460 - 470 = -10 to the left.
        QTest::newRow("Image1 flies right") << 1 << -25;
        QTest::newRow("Image10 flies left") << 10 << 460;
    }
    void aFlightCrossesTheWindowOnce() {
        QFETCH(int, n);
        QFETCH(int, firstStepLeft);
        Game g(*menu);
        // The same cross-hair is scripted for both launches, at 1250 and 2500 ms. The second falls
        // between its steps 31 and 32, so a restart would show as a wrong position later.
        ScriptRandom({n - 1, n - 1});
        g.Start();
        Image* image = g.CrossHair(n);
        const int step = firstStepLeft - Game::Rest(n);
        g.AtStep(kLaunch, 1);
        QCOMPARE(image->x(), firstStepLeft);
        g.At(2 * kLaunch);  // launched again, in flight
        // At 3250 ms the right-flyer stands at -35 + 500 = 465, just past the window, and the
        // left-flyer at 470 - 500 = -30, with two pixels still showing. The next step puts either
        // back at its rest.
        g.AtStep(kLaunch, 50);
        QCOMPARE(image->x(), Game::Rest(n) + 50 * step);
        g.AtStep(kLaunch, 51);
        QCOMPARE(image->x(), Game::Rest(n));
        // One millisecond before the third launch, which the script does not cover and which could
        // move any cross-hair.
        g.At(3 * kLaunch - 1);
        QCOMPARE(image->x(), Game::Rest(n));
        for (int other = 1; other <= 10; ++other) {
            QCOMPARE(g.CrossHair(other)->x(), Game::Rest(other));
        }
    }

    // Shots 1 … 49 and 52 … 99 miss; 50 and 51 hit; the hundredth hits or misses.
    void aHundredShotsAndTheTimeOut_data() {
        QTest::addColumn<bool>("lastHits");
        QTest::addColumn<bool>("timeOutUnderTheMessage");
        QTest::newRow("last shot a miss") << false << false;
        QTest::newRow("last shot a hit") << true << false;
        QTest::newRow("time-out under the shots-out message") << true << true;
    }
    void aHundredShotsAndTheTimeOut() {
        QFETCH(bool, lastHits);
        QFETCH(bool, timeOutUnderTheMessage);
        Game g(*menu);
        const int hits = lastHits ? 3 : 2;
        if (timeOutUnderTheMessage) {
            // Called while a message is open. The clock runs on under the shots-out message until
            // the time-out has come too; the check of the text keeps the time-out message from
            // moving the clock again.
            g.whileOpen = [&g](const QString& text) {
                if (text == ShotsOut(3)) {
                    g.At(kTimeOut + 500);
                }
            };
        }
        // The launches at 1250, 2500 and 3750 ms, each shot at or passed over ten steps after
        // take-off.
        ScriptRandom({0, 5, 9});  // Image1, Image6, Image10
        g.Start();
        g.At(500);
        g.Miss(49);
        g.AtStep(kLaunch, 10);
        g.Shoot(1);
        g.AtStep(2 * kLaunch, 10);
        g.Shoot(6);
        // 49 misses and 2 hits make 51 shots. 38 more misses leave 11, the last number shown in
        // the normal colour; the next one turns the label red at 10.
        QCOMPARE(g.Counts(), (QStringList{"51", "49", "2"}));
        g.Miss(38);
        QCOMPARE(g.form.Label5->text(), QStringLiteral("11"));
        QVERIFY(!IsRed(g.form.Label5));
        g.Miss();
        QCOMPARE(g.form.Label5->text(), QStringLiteral("10"));
        QVERIFY(IsRed(g.form.Label5));
        g.Miss(9);
        // 99 shots are fired by now and no message may have come: only the hundredth ends the
        // shooting.
        QCOMPARE(g.messages.texts, QStringList());
        g.AtStep(3 * kLaunch, 10);
        if (lastHits) {
            g.Shoot(10);
        } else {
            g.Miss();
        }
        QCOMPARE(g.messages.texts.first(), ShotsOut(hits));
        QCOMPARE(g.Counts(), (QStringList{"100", "0", QString::number(hits)}));
        if (!timeOutUnderTheMessage) {
            // The warning colour stays after the last shot and is taken back by the time-out,
            // which is checked further down.
            QVERIFY(IsRed(g.form.Label5));
            // Nothing counts any more, though the cross-hairs fly on.
            ScriptRandom({3});
            g.AtStep(4 * kLaunch, 20);
            g.Shoot(4);
            g.Miss();
            QCOMPARE(g.Counts(), (QStringList{"100", "0", QString::number(hits)}));
            // Launched at 5000 ms and seen 20 steps later, at 165. A click on it counts no hit and
            // does not send it away, for the shots are spent.
            QCOMPARE(g.CrossHair(4)->x(), -35 + 20 * 10);
            g.At(kTimeOut - 1);
            QCOMPARE(g.messages.texts.size(), 1);
            g.At(kTimeOut);
        }
        QCOMPARE(g.messages.texts, (QStringList{ShotsOut(hits), kTimeUp}));
        // The time-out comes at its own moment even when another message is open, so the recorded
        // time is 63000 in every row.
        QCOMPARE(g.shownAt.last(), kTimeOut);
        QVERIFY(!IsRed(g.form.Label5));
        QVERIFY(!g.Playing());
        // The time-out clears the window: cross-hairs still in flight are taken out of it.
        for (int n = 1; n <= 10; ++n) {
            QVERIFY(!g.CrossHair(n)->geometry().intersects(g.form.rect()));
        }
        // Ended once: nothing more happens, and the background counts nothing.
        g.At(3 * kTimeOut);
        g.Miss();
        QCOMPARE(g.messages.texts.size(), 2);
        QCOMPARE(g.Counts(), (QStringList{"100", "0", QString::number(hits)}));
    }

    void theClockCountsFrom61() {
        Game g(*menu);
        g.Start();
        // Time, text and warning colour, in rising order because one game is played through them.
        // The text is still the old one until the first tick. Red starts at 9 here, while the
        // shots left turn red already at 10.
        const QList<std::tuple<int, QString, bool>> checks = {
            {999, "0", false},  {1000, "60", false}, {51000, "10", false},
            {52000, "9", true}, {61000, "0", true},  {62000, "-1", true}};
        for (const auto& [at, shown, red] : checks) {
            g.At(at);
            QCOMPARE(g.form.Label9->text(), shown);
            QCOMPARE(IsRed(g.form.Label9), red);
        }
        g.At(kTimeOut - 1);
        QCOMPARE(g.messages.texts, QStringList());
        g.At(kTimeOut);
        QCOMPARE(g.messages.texts, QStringList{kTimeUp});
        QCOMPARE(g.form.Label9->text(), QStringLiteral("0"));
        QVERIFY(!IsRed(g.form.Label9));
        // The next game keeps the last text until its first tick.
        g.Start();
        g.At(999);
        QCOMPARE(g.form.Label9->text(), QStringLiteral("0"));
    }

    void theBackgroundCountsOnlyDuringAGame() {
        Game g(*menu);
        g.Miss();
        QCOMPARE(g.Counts(), (QStringList{"0", "100", "0"}));
        g.Start();
        g.Miss();
        QCOMPARE(g.Counts(), (QStringList{"1", "99", "0"}));
        g.At(kTimeOut);
        g.Miss();
        QCOMPARE(g.Counts(), (QStringList{"1", "99", "0"}));
    }

    void aNewGameMidGameStartsOver() {
        Game g(*menu);
        ScriptRandom({0});
        g.Start();
        g.At(2000);
        // 750 ms after the launch 18 whole steps are done, the 19th being due at 2010, so the
        // cross-hair is at 145.
        QCOMPARE(g.form.Image1->x(), -35 + 18 * 10);
        g.Miss(3);
        // The new game starts exactly on a step of the flight. The next step is then 40 ms later,
        // which makes the position checked below predictable.
        g.AtStep(kLaunch, 19);
        g.Start();
        QCOMPARE(g.Counts(), (QStringList{"0", "100", "0"}));
        QCOMPARE(g.form.Image1->x(), -35);
        g.At(kStep);  // its timer kept its period and flies it on from the edge
        QCOMPARE(g.form.Image1->x(), -25);
        g.At(1000);
        QCOMPARE(g.form.Label9->text(), QStringLiteral("60"));
        // The seconds start afresh with the new game. Had the old ticks gone on, they would fall
        // at 990 and 1990 ms, and the clock would show 59 already here.
        g.At(1999);
        QCOMPARE(g.form.Label9->text(), QStringLiteral("60"));
        g.At(2000);
        QCOMPARE(g.form.Label9->text(), QStringLiteral("59"));
        g.At(kTimeOut - 1);
        QVERIFY(g.messages.texts.isEmpty());
        g.At(kTimeOut);
        QCOMPARE(g.messages.texts, QStringList{kTimeUp});
    }

    void theSettingsOpenOnlyBetweenGames() {
        Game g(*menu);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QVERIFY(!g.form.Label12->isHidden() && !g.form.Edit1->isHidden() &&
                !g.form.Button3->isHidden());
        QTest::mouseClick(g.form.Button3, Qt::LeftButton);
        QVERIFY(g.form.Label12->isHidden() && g.form.Edit1->isHidden() &&
                g.form.Button3->isHidden());
        g.Start();
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QVERIFY(g.form.Edit1->isHidden());
        // All hundred shots are used up, yet the settings stay closed, because the game lasts
        // until the time-out.
        g.Miss(100);  // out of shots, still playing
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QVERIFY(g.form.Edit1->isHidden());
        g.At(kTimeOut);
        QTest::mouseClick(g.form.Button1, Qt::LeftButton);
        QVERIFY(!g.form.Edit1->isHidden());
    }

    // Each edge, where only a sliver of the cross-hair is inside the window.
    void aSliverAtTheEdgeIsHit_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("shownWidth");
        // After one step the picture covers -25 to 6, so 7 pixels show. At step 49 it stands at
        // 455 and 465 - 455 = 10 show; the left-flyer shows 5 at 460, and 32 - 30 = 2 at its step
        // 50.
        QTest::newRow("right-flyer coming in") << 1 << 1 << 7;
        QTest::newRow("right-flyer going out") << 1 << 49 << 10;
        QTest::newRow("left-flyer coming in") << 10 << 1 << 5;
        QTest::newRow("left-flyer going out") << 10 << 50 << 2;
    }
    void aSliverAtTheEdgeIsHit() {
        QFETCH(int, n);
        QFETCH(int, steps);
        QFETCH(int, shownWidth);
        Game g(*menu);
        ScriptRandom({n - 1});
        g.Start();
        g.AtStep(kLaunch, steps);
        Image* image = g.CrossHair(n);
        QCOMPARE(image->geometry().intersected(g.form.rect()).width(), shownWidth);
        g.Shoot(n);
        QCOMPARE(g.Counts(), (QStringList{"1", "99", "1"}));
        // A hit sends the cross-hair out past the far edge, not straight to its rest. Its own next
        // step then finds the flight finished and parks it, as the last check shows.
        QCOMPARE(image->x(), n <= 5 ? 470 : -36);
        QVERIFY(!image->geometry().intersects(g.form.rect()));
        g.AtStep(kLaunch, steps + 1);
        QCOMPARE(image->x(), Game::Rest(n));
    }

    // The mark rises three times, 250 ms apart, and is gone at the fourth
    // tick; a new hit moves it and counts again, on the same ticks.
    void theHitMarkRisesAndVanishes() {
        Game g(*menu);
        ScriptRandom({3, 1});  // Image4 at 1250, Image2 at 2500
        g.Start();
        g.AtStep(kLaunch, 20);  // Image4 at Left 165, row 128
        g.Shoot(4);
        QVERIFY(!g.form.Label13->isHidden());
        // The mark appears at the top-left corner of the cross-hair that was hit, taken before
        // that is sent away.
        QCOMPARE(g.form.Label13->pos(), QPoint(165, 128));
        g.At(2800);
        // Hit at 2050 ms, so the ticks are at 2300, 2550 and 2800. Each moves the mark 5 right and
        // 5 up: 165 + 15 = 180 and 128 - 15 = 113.
        QCOMPARE(g.form.Label13->pos(), QPoint(180, 113));
        g.AtStep(2 * kLaunch, 10);  // 2900: Image2 at Left 65, row 288
        g.Shoot(2);
        QCOMPARE(g.form.Label13->pos(), QPoint(65, 288));
        // The ticks keep their rhythm from the first hit, so the next is at 3050 and not 250 ms
        // after the second hit at 2900. The count does start again: moves at 3050, 3300 and 3550,
        // then gone at 3800.
        g.At(3049);
        QCOMPARE(g.form.Label13->pos(), QPoint(65, 288));
        g.At(3050);
        QCOMPARE(g.form.Label13->pos(), QPoint(70, 283));
        g.At(3799);
        QCOMPARE(g.form.Label13->pos(), QPoint(80, 273));
        QVERIFY(!g.form.Label13->isHidden());
        g.At(3800);
        QVERIFY(g.form.Label13->isHidden());
        QCOMPARE(g.Counts(), (QStringList{"2", "98", "2"}));
    }

    // Real mouse events, each to what is shown where it lands.
    void aClickCountsWhereItLands_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("cross-hair") << "cross-hair" << QStringList{"1", "99", "1"};
        QTest::newRow("background") << "background" << QStringList{"1", "99", "0"};
        // A click on a label is no shot at all, so it costs nothing and the counts stay as at the
        // start.
        QTest::newRow("label") << "label" << QStringList{"0", "100", "0"};
        QTest::newRow("showing Pläts!") << "showing" << QStringList{"1", "99", "1"};
        QTest::newRow("hidden Pläts!") << "hidden" << QStringList{"1", "99", "0"};
    }
    void aClickCountsWhereItLands() {
        QFETCH(QString, target);
        QFETCH(QStringList, counts);
        Game g(*menu);
        ScriptRandom({2});
        g.Start();
        g.AtStep(kLaunch, 10);  // Image3 at Left 65, row 208
        if (target == "cross-hair") {
            g.Shoot(3);
        } else if (target == "background") {
            g.Miss();
        } else if (target == "label") {
            g.ClickAt(g.form.Label6->geometry().center());
        } else if (target == "showing") {
            g.Shoot(3);
            QVERIFY(!g.form.Label13->isHidden());
            // The hit cross-hair has already left, so the click meets only the mark and the single
            // hit stays the only shot.
            g.ClickAt(g.form.Label13->geometry().center());
        } else {
            QVERIFY(g.form.Label13->isHidden());
            // A hidden label takes no clicks. The same point is then plain background and counts
            // as a miss.
            g.ClickAt(g.form.Label13->geometry().center());
        }
        QCOMPARE(g.Counts(), counts);
    }

    // A person holds the button about 0.1 s while the cross-hair flies on:
    // the shot is decided where the button goes down, never at the release.
    void aShotCountsWhereTheButtonGoesDown_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<QStringList>("counts");
        // 100 ms are two steps, which carry a cross-hair 20 pixels on from 65 to 85, past the
        // pressed point at its centre near 80. Deciding at the release would thus turn the hit
        // into a miss.
        for (int hold : {0, 100, 300}) {
            const QByteArray ms = QByteArray::number(hold) + " ms";
            QTest::newRow("cross-hair, " + ms)
                << "cross-hair" << hold << QStringList{"1", "99", "1"};
            QTest::newRow("background, " + ms)
                << "background" << hold << QStringList{"1", "99", "0"};
            QTest::newRow("label, " + ms) << "label" << hold << QStringList{"0", "100", "0"};
        }
    }
    void aShotCountsWhereTheButtonGoesDown() {
        QFETCH(QString, target);
        QFETCH(int, holdMs);
        QFETCH(QStringList, counts);
        Game g(*menu);
        ScriptRandom({2});
        g.Start();
        g.AtStep(kLaunch, 10);  // Image3 at Left 65, row 208
        const QPoint at = target == "cross-hair"   ? g.form.Image3->geometry().center()
                          : target == "background" ? kBackground
                                                   : g.form.Label6->geometry().center();
        QWindow* window = g.form.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // Time passes between press and release, so steps of the flight fall due while the button
        // is down.
        g.clock.Advance(holdMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        testsupport::Settle();
        QCOMPARE(g.Counts(), counts);
    }

    // A fast player's two presses come as a double-click: both are shots.
    void bothPressesOfADoubleClickAreShots() {
        Game g(*menu);
        g.Start();
        QWindow* window = g.form.windowHandle();
        // A second press arrives as a double-click event, not as another press. A game listening
        // for presses alone would count one shot here.
        QTest::mouseDClick(window, Qt::LeftButton, {}, kBackground);
        QCOMPARE(g.Counts(), (QStringList{"2", "98", "0"}));
        QTest::mouseDClick(window, Qt::LeftButton, {}, g.form.Label6->geometry().center());
        QCOMPARE(g.Counts(), (QStringList{"2", "98", "0"}));
    }

    // Outcomes: "shown" (the picture is loaded), "ignored" (silently) or an
    // error message.
    void pictureFiles_data() {
        // The kind says what to create at the path, the bytes what to put in it. Colour, size and
        // transparency are looked at only for pictures that load; other rows carry fillers.
        QTest::addColumn<QString>("kind");  // "file", "folder", "unreadable", "pipe", "missing"
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");

        QImage quarters = Filled(64, 64, Qt::blue);
        // The painter is a temporary that ends with the statement, so the drawing is finished
        // before the picture is encoded. Only the top-left quarter is red, which tells cutting
        // from scaling: a scaled picture would end in blue.
        QPainter(&quarters).fillRect(0, 0, 32, 32, Qt::red);
        QImage ring = Filled(32, 32, Qt::transparent);
        QPainter(&ring).fillRect(8, 8, 16, 16, QColor(255, 0, 255));  // the usual clear colour
        const QByteArray bitmap = Encoded(Filled(40, 40, Qt::green), "BMP");

        QTest::newRow("bitmap") << "file" << Encoded(Filled(32, 32, Qt::green), "BMP") << "shown"
                                << QColor(Qt::green) << QSize(32, 32) << false;
        // The clear pixels of the ring come out black in a bitmap, and they are shown as black,
        // not as holes.
        QTest::newRow("bitmap with alpha is opaque") << "file" << Encoded(ring, "BMP") << "shown"
                                                     << QColor(Qt::black) << QSize(32, 32) << false;
        // No colour is given for the corner, since it is clear; the test skips that check for an
        // invalid colour.
        QTest::newRow("icon with transparency")
            << "file" << Encoded(ring, "ICO") << "shown" << QColor() << QSize(32, 32) << true;
        QTest::newRow("larger: its top-left") << "file" << Encoded(quarters, "BMP") << "shown"
                                              << QColor(Qt::red) << QSize(32, 32) << false;
        QTest::newRow("smaller: its own size")
            << "file" << Encoded(Filled(16, 8, Qt::red), "BMP") << "shown" << QColor(Qt::red)
            << QSize(16, 8) << false;
        // Each picture has its own colour, so the corner tells which was chosen. The right one is
        // in the middle, so neither taking the first nor the last would pass.
        QTest::newRow("icon: its 32 x 32 picture")
            << "file"
            << IconFile(
                   {Filled(16, 16, Qt::red), Filled(32, 32, Qt::green), Filled(48, 48, Qt::blue)})
            << "shown" << QColor(Qt::green) << QSize(32, 32) << false;
        QTest::newRow("icon without 32 x 32: the first")
            << "file" << IconFile({Filled(16, 16, Qt::red), Filled(48, 48, Qt::blue)}) << "shown"
            << QColor(Qt::red) << QSize(16, 16) << false;
        QTest::newRow("missing") << "missing" << QByteArray() << "ignored" << QColor() << QSize()
                                 << true;
        QTest::newRow("garbage") << "file" << QByteArray(500, 'x') << "error" << QColor() << QSize()
                                 << true;
        // The header is whole and promises 40 × 40 pixels, but the data breaks off.
        QTest::newRow("truncated bitmap")
            << "file" << bitmap.left(100) << "error" << QColor() << QSize() << true;
        QTest::newRow("truncated icon")
            << "file" << Encoded(Filled(32, 32, Qt::red), "ICO").left(300) << "error" << QColor()
            << QSize() << true;
        QTest::newRow("header of 100000 x 100000")
            << "file" << BitmapHeader(100000, 100000) << "error" << QColor() << QSize() << true;
        QTest::newRow("header of -2147483648 x 2147483647")
            << "file" << BitmapHeader(INT_MIN, INT_MAX) << "error" << QColor() << QSize() << true;
        // A complete and valid file, unlike the rows before it, so only its 1.1 million pixels can
        // be the reason for the error.
        QTest::newRow("whole, but beyond the memory limit")
            << "file" << Encoded(Filled(1100, 1000, Qt::gray), "BMP") << "error" << QColor()
            << QSize() << true;
        QTest::newRow("empty") << "file" << QByteArray() << "error" << QColor() << QSize() << true;
        QTest::newRow("folder") << "folder" << QByteArray() << "error" << QColor() << QSize()
                                << true;
        // The bytes are a good picture, so the error can come only from the refused reading.
        QTest::newRow("unreadable")
            << "unreadable" << bitmap << "error" << QColor() << QSize() << true;
        // Opening such a pipe for reading normally waits for a writer. A game that tried it would
        // hang the test instead of failing it.
        QTest::newRow("named pipe, which nobody writes")
            << "pipe" << QByteArray() << "error" << QColor() << QSize() << true;
    }
    void pictureFiles() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        QFETCH(QColor, topLeft);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        Game g(*menu);
        // The name has no extension, so the kind of picture has to be found from the bytes. For
        // "missing" nothing is created here.
        QString path = g.store.FilePath(QStringLiteral("kuva"));
        if (kind == "file" || kind == "unreadable") {
            g.Write(QStringLiteral("kuva"), bytes);
        } else if (kind == "folder") {
            QDir(g.store.Folder()).mkdir(QStringLiteral("kuva"));
        } else if (kind == "pipe") {
#ifdef Q_OS_UNIX
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
            QSKIP("no named pipes here");
#endif
        }
        if (kind == "unreadable") {
            QFile::setPermissions(path, {});
            // Some users, such as root, can read a file without any permissions; the row could not
            // show anything for them.
            if (QFile(path).open(QIODevice::ReadOnly)) {
                QSKIP("this user reads any file");
            }
        }
        const QImage builtIn = g.form.Image1->Picture();
        // Pressed during a game that started without a picture file.
        g.form.Edit1->setText(QStringLiteral("/ei/ole/tätä.bmp"));
        g.Start();
        // One shot makes the running game recognisable: 1, 99, 0 afterwards means it went on, 0,
        // 100, 0 that a new one began.
        g.Miss();
        g.At(5000);
        g.form.Edit1->setText(path);
        // Time 0 stays at the first start, because in the error rows that game must still end at
        // its own 63000 ms.
        g.PressNewGame();
        if (outcome == "error") {
            QCOMPARE(g.messages.texts.size(), 1);
            // The message names the path in quotes, so the player can see which file was meant.
            QVERIFY(g.messages.errors().first().contains(QLatin1Char('"') + path + '"'));
            // The game goes on as it was.
            QCOMPARE(g.Counts(), (QStringList{"1", "99", "0"}));
            QCOMPARE(g.form.Image1->Picture(), builtIn);
            g.At(kTimeOut - 1);
            QCOMPARE(g.messages.texts.size(), 1);
            g.At(kTimeOut);
            QCOMPARE(g.messages.texts.last(), kTimeUp);
            // Between games nothing starts.
            g.PressNewGame();
            // The path is tried again at each press, so the same error is reported a second time
            // and no game begins.
            QCOMPARE(g.messages.errors().size(), 2);
            QVERIFY(!g.Playing());
            return;
        }
        QVERIFY(g.messages.texts.isEmpty());
        QCOMPARE(g.Counts(), (QStringList{"0", "100", "0"}));
        if (outcome == "ignored") {
            QCOMPARE(g.form.Image1->Picture(), builtIn);
            return;
        }
        const QImage shown = g.form.Image1->Picture();
        QCOMPARE(shown.size(), size);
        QCOMPARE(g.form.Image1->Transparent(), transparent);
        if (topLeft.isValid()) {
            QCOMPARE(QColor(shown.pixel(0, 0)), topLeft);
            // Both far corners have the same colour in these rows. For the 64 × 64 picture this
            // proves that the top-left part was cut out, not the whole made smaller.
            QCOMPARE(QColor(shown.pixel(size.width() - 1, size.height() - 1)), topLeft);
        }
        // One file serves all ten cross-hairs, so each must have taken over both the picture and
        // its transparency.
        for (int n = 2; n <= 10; ++n) {
            QCOMPARE(g.CrossHair(n)->Picture(), shown);
            QCOMPARE(g.CrossHair(n)->Transparent(), transparent);
        }
        // As the player sees it: clear pixels show the window behind.
        g.form.Image1->move(100, 100);
        const QImage seen = g.form.grab(QRect(100, 100, 32, 32)).toImage();
        const QColor window = g.form.palette().color(QPalette::Window);
        QCOMPARE(QColor(seen.pixel(0, 0)) == window, transparent);
        if (transparent) {
            // The magenta square is still there: an icon's clear pixels come from its own mask,
            // and no colour is treated as clear.
            QCOMPARE(QColor(seen.pixel(16, 16)), QColor(255, 0, 255));
        }
        // A later path that names nothing leaves the picture.
        g.form.Edit1->setText(path + QStringLiteral(".ei"));
        g.Start();
        QCOMPARE(g.form.Image1->Picture(), shown);
    }

    // Qt's reader would take these names for pictures of a denser screen and
    // show them at half or a third of their size.
    void aPictureIsShownInPixelsWhateverItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("transparent");
        QImage ring = Filled(32, 32, Qt::transparent);
        QPainter(&ring).fillRect(4, 4, 24, 24, Qt::green);
        QTest::newRow("bitmap @2x")
            << u"tähtäin@2x.bmp"_s << Encoded(Filled(32, 32, Qt::green), "BMP") << false;
        QTest::newRow("icon @3x") << u"tähtäin@3x.ico"_s << Encoded(ring, "ICO") << true;
        QTest::newRow("no extension")
            << u"kuva@2x"_s << Encoded(Filled(32, 32, Qt::green), "BMP") << false;
    }
    void aPictureIsShownInPixelsWhateverItsName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, transparent);
        Game g(*menu);
        g.form.Edit1->setText(g.Write(name, bytes));
        g.PressNewGame();
        QVERIFY(g.messages.texts.isEmpty());
        // The size in screen pixels divided by the picture's own density. At a density of 2 it
        // would be 16 × 16 although all 32 × 32 pixels were read.
        QCOMPARE(g.form.Image1->Picture().deviceIndependentSize(), QSizeF(32, 32));
        QCOMPARE(g.form.Image1->Transparent(), transparent);
        // As the player sees it: the picture's last pixels are shown too.
        g.form.Image1->move(100, 100);
        const QImage seen = g.form.grab(QRect(100, 100, 32, 32)).toImage();
        // The last green pixel in either direction: the ring covers 4 to 27, the plain picture 0
        // to 31. Shown at half size the picture would end at 15 and this point would have the
        // window's colour.
        const int inner = transparent ? 27 : 31;
        QCOMPARE(QColor(seen.pixel(inner, inner)), QColor(Qt::green));
    }

    // "file", "folder", "pipe" or "missing": only a path naming an ordinary
    // file is taken at creation or stored at the close.
    void thePathIsKeptOnlyWhenItNamesAFile_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("stored and typed are files") << "file"
                                                    << "file";
        QTest::newRow("stored is gone, typed is a file") << "missing"
                                                         << "file";
        QTest::newRow("typed names nothing") << "file"
                                             << "missing";
        QTest::newRow("typed is a folder") << "file"
                                           << "folder";
        QTest::newRow("typed is a named pipe") << "file"
                                               << "pipe";
        QTest::newRow("stored is a folder") << "folder"
                                            << "file";
    }
    void thePathIsKeptOnlyWhenItNamesAFile() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        // A folder apart from the store's, declared before the window so that it outlasts it and
        // the files are still there at the close.
        QTemporaryDir files;
        const QByteArray bitmap = Encoded(Filled(32, 32, Qt::green), "BMP");
        // Creates what the kind asks for and returns the path in every case. "missing" creates
        // nothing, so its path simply names no file.
        auto make = [&](const QString& name, const QString& kind) {
            const QString path = files.filePath(name);
            if (kind == "file") {
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(bitmap);
            } else if (kind == "folder") {
                QDir().mkdir(path);
            } else if (kind == "pipe") {
#ifdef Q_OS_UNIX
                mkfifo(QFile::encodeName(path).constData(), 0600);
#endif
            }
            return path;
        };
        const QString storedPath = make(QStringLiteral("vanha.bmp"), stored);
        const QString typedPath = make(QStringLiteral("uusi.bmp"), typed);
        // The pipe is absent where the system has none or refused to make it. The row would then
        // only repeat the one for a missing file.
        if (typed == "pipe" && !QFileInfo::exists(typedPath)) {
            QSKIP("no named pipes here");
        }
        // Both files are made by now, because the stored path is judged when the window is
        // created.
        Game g(*menu, storedPath);
        // A stored path that names no ordinary file is passed over, and the field keeps the text
        // it was designed with.
        QCOMPARE(g.form.Edit1->text(), stored == "file" ? storedPath : kDesignedPath);
        g.form.Edit1->setText(typedPath);
        g.form.Close();
        QVERIFY(g.form.isHidden());
        // A typed path that is refused leaves the stored one in place instead of erasing it, and
        // the player is not told, as the empty list of messages shows.
        QCOMPARE(SettingsStore().ReadText(QStringLiteral("Ammu"), QStringLiteral("polku"), "-"),
                 typed == "file" ? typedPath : storedPath);
        QVERIFY(g.messages.texts.isEmpty());
    }

    // A store that refuses the path's write is reported once, and the game
    // stops and the window closes all the same.
    void aRefusedWriteNeverHoldsTheWindow() {
        Game g(*menu);
        // The path has to name a real file, since otherwise the close would not try to store it
        // and nothing could be refused.
        g.form.Edit1->setText(
            g.Write(QStringLiteral("oma.bmp"), Encoded(Filled(32, 32, Qt::green), "BMP")));
        ScriptRandom({0});
        g.Start();
        g.AtStep(kLaunch, 10);
        // Done only after the window was created and the game started, so that the refusal meets
        // the write at the close and nothing earlier.
        SettingsStore::SetLocation(g.store.Folder());  // a folder, not a file
        // The menu is hidden first, so that its being visible afterwards proves that the close
        // brought it back.
        menu->Hide();
        g.form.Close();
        QCOMPARE(g.messages.errors().size(), 1);
        QVERIFY(g.form.isHidden());
        QVERIFY(menu->isVisible());
        QVERIFY(!g.Playing());
        QCOMPARE(g.form.Image1->x(), -35);
        // Long after the time-out would have been due there is still only the error message, so no
        // timer of the closed game has ended it a second time.
        g.At(3 * kTimeOut);
        QCOMPARE(g.messages.texts.size(), 1);
    }

    // Closing in mid-flight parks the cross-hair at once and ends the game without a message. The
    // counts are left alone until the next new game sets them back.
    void closingStopsTheGame() {
        Game g(*menu);
        ScriptRandom({0});
        g.Start();
        g.AtStep(kLaunch, 10);
        g.Miss(2);
        g.form.Close();
        QVERIFY(!g.Playing());
        QCOMPARE(g.form.Image1->x(), -35);
        g.At(3 * kTimeOut);
        QVERIFY(g.messages.texts.isEmpty());
        QCOMPARE(g.form.Image1->x(), -35);
        g.Open(*menu);
        g.Miss();
        QCOMPARE(g.Counts(), (QStringList{"2", "98", "0"}));  // kept, but no game runs
    }
};

// Supplies main() with a QApplication, which the windows need, and runs the private slots of the
// class as tests.
QTEST_MAIN(ShootTest)
#include "test_shoot.moc"
