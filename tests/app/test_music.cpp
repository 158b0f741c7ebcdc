// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "games/dodge/Unit5.h"
#include "games/ruler/Unit4.h"
#include "tests/app/windowsetfixture.h"
#include "tests/support/soundfiles.h"

using namespace Qt::Literals::StringLiterals;
using toolkit::MediaPlayer;
using Mode = MediaPlayer::Mode;
using Device = MediaPlayer::Device;

// Runs the whole program from a temporary store and checks what its music player has open and
// whether it plays. A test builds a MusicFixture, stores a path and starts the windows, then acts
// through real clicks, keys and text edits. The path flows from the store or the Browse dialog
// into Edit1 and the player, and a game launch reads it again. Results are read from the player's
// name, device type and mode, and from the recorded messages. The order matters: the stored path
// must be written before the windows are created, and the player exists only after that.
Q_DECLARE_METATYPE(MediaPlayer::Device)
Q_DECLARE_METATYPE(MediaPlayer::Mode)

namespace {
// The name the player holds when the stored path is empty or names no file. The tests compare it
// literally, backslashes included.
const QString kInitialFileName = u"C:\\Windows\\Työpöytä\\Musiikkia.MP3"_s;
// The instructions of the game that LaunchGame opens by default. Finding this text among the
// messages shows that a launch got past the music to the instructions.
const QString kRulerMessage = u"Nappaa viivain kun se pudotetaan!"_s;
const QString kBrowseMessage =
    u"Jos haluat peliin musiikkia, voit määrittää sen helposti tästä painikkeesta. Jos valitset "
    u"musiikin Musiikki CD:ltä, sinun täytyy selata oikea kappale itse."_s;

const QString kCannotPlay = u"Musiikkia ei voitu soittaa tiedostosta \"%1\".\n"_s;

// Whether this thread may open the file for reading.
bool Readable(const QString& path) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (f) {
        std::fclose(f);
    }
    return f != nullptr;
}

// While it lives, this thread opens files as an ordinary user would, even as
// root: without the capabilities that let root past a file's permissions.
// They come back afterwards.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
#ifdef Q_OS_LINUX
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            dropped[capability / 32].effective &= ~(1u << capability % 32);
        }
        dropped_ = syscall(SYS_capset, &header_, dropped) == 0;
#endif
    }
    ~WithoutPermissionOverride() {
#ifdef Q_OS_LINUX
        if (dropped_) {
            syscall(SYS_capset, &header_, saved_);
        }
#endif
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
#endif
};

// A Sun audio file of a second of 8 kHz 16-bit mono silence.
QByteArray SunAudio() {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(".snd", 4);
    out << quint32(24) << quint32(16000) << quint32(3) << quint32(8000) << quint32(1);
    return bytes + QByteArray(16000, '\0');
}

// A Creative voice file: its header, then one block of 8-bit samples.
QByteArray CreativeVoice() {
    QByteArray bytes("Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11", 26);
    // Sound data of 8002 bytes: the rate (10 kHz), unpacked, then 8000 samples.
    bytes += QByteArray("\x01\x42\x1f\x00\x9c\x00", 6);
    return bytes + QByteArray(8000, '\x80') + QByteArray(1, '\0');
}

// The program over a store of its own, with music files beside it: a WAV of
// two seconds, a .cda file for track 1 of a disc image, and a file that no
// device can play.
struct MusicFixture : WindowSetFixture {
    // These initialisers use dir, which is ready because the base class is constructed before the
    // members of this struct.
    QString wav = dir.filePath(u"laulu.wav"_s);
    QString cda = dir.filePath(u"Track01.cda"_s);
    QString garbage = dir.filePath(u"roskaa.mp3"_s);

    // Only writes the files and mounts the disc image. No window exists until StartWith, so a test
    // can still change the store or the directory first.
    MusicFixture() {
        testsupport::WriteWav(wav, 2000, 3000);
        testsupport::WriteFile(cda, testsupport::CdaFile(1));
        testsupport::WriteFile(garbage, QByteArray(4000, 'x'));
        const QString cue = dir.filePath(u"levy.cue"_s);
        testsupport::WriteCdImage(cue, {150});
        MediaPlayer::SetCdDrive(cue);
    }
    // The dialog handler and the CD drive are static state that outlives a fixture. Without the
    // reset, the next test would inherit a handler whose captured locals are gone and a disc image
    // whose directory has been removed. This body runs before the base class deletes that
    // directory.
    ~MusicFixture() {
        toolkit::SetOpenDialogHandler({});
        MediaPlayer::SetCdDrive(QString());
    }

    // Puts the path where the program looks for it at start, then starts it. An empty path writes
    // nothing, so the program meets a store without the entry rather than one with an empty value.
    TForm1& StartWith(const QString& storedPath) {
        if (!storedPath.isEmpty()) {
            SettingsStore().WriteText(u"Musiikki"_s, u"polku"_s, storedPath);
        }
        return Start();
    }
    // Looks the player up through the current windows at each call, so it needs a StartWith or
    // Start before it.
    MediaPlayer& Player() const { return *windows->Form1->MediaPlayer1; }
    // Opens "Viivain" from the menu, or "Väistely" when told.
    void LaunchGame(bool other = false) {
        QTest::mouseClick(other ? windows->Form1->Button5 : windows->Form1->Button4,
                          Qt::LeftButton);
    }
};
}  // namespace

class MusicTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Selects SDL's dummy audio driver, so the tests need no sound hardware. SDL reads the
        // variable when its audio is initialised, so it has to be set before anything opens the
        // player.
        qputenv("SDL_AUDIODRIVER", "dummy");
        testsupport::InitApplication();
    }

    void theMusicIsOpenedNotPlayedAtStart_data() {
        QTest::addColumn<QString>("stored");  // a file of the fixture, or none
        QTest::addColumn<Device>("type");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("no file") << QString() << Device::Automatic << Mode::NotOpen;
        QTest::newRow("missing file") << u"puuttuu.wav"_s << Device::Automatic << Mode::NotOpen;
        QTest::newRow("sound file") << u"laulu.wav"_s << Device::Automatic << Mode::Stopped;
        QTest::newRow("cd track") << u"Track01.cda"_s << Device::CdAudio << Mode::Stopped;
    }
    void theMusicIsOpenedNotPlayedAtStart() {
        QFETCH(QString, stored);
        QFETCH(Device, type);
        QFETCH(Mode, mode);
        MusicFixture f;
        const QString path = stored.isEmpty() ? QString() : f.dir.filePath(stored);
        TForm1& menu = f.StartWith(path);
        const bool opened = mode != Mode::NotOpen;
        // The early look that has the sound library loaded beside the start.
        QCOMPARE(TForm1::OpensMusicAtStart(), opened);
        QCOMPARE(f.Player().FileName(), opened ? path : kInitialFileName);
        QCOMPARE(f.Player().DeviceType(), type);
        QCOMPARE(f.Player().GetMode(), mode);

        // Without a file the program goes on silently, with nothing to say.
        f.LaunchGame();
        QCOMPARE(f.Player().GetMode(), opened ? Mode::Playing : Mode::NotOpen);
        f.windows->Form4->Close();
        menu.Close();
        QCOMPARE(f.messages.texts, QStringList{kRulerMessage});
        QVERIFY(f.Player().GetMode() != Mode::Playing);  // closing the menu stops it
    }

    void withoutAFileAtThePathTheInitialFileIsOpenedForThePlayButton() {
        MusicFixture f;
        // The initial name is relative where backslashes are no separators.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.dir.path()));
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        // Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz), about two seconds.
        QByteArray frame(417, '\0');
        frame.replace(0, 4, QByteArray("\xFF\xFB\x90\x64", 4));
        testsupport::WriteFile(f.dir.filePath(kInitialFileName), frame.repeated(80));
        TForm1& menu = f.StartWith(f.dir.filePath(u"puuttuu.wav"_s));
        QVERIFY(TForm1::OpensMusicAtStart());
        QCOMPARE(f.Player().FileName(), kInitialFileName);
        QCOMPARE(f.Player().DeviceType(), Device::Automatic);
        QCOMPARE(f.Player().GetMode(), Mode::Stopped);
        f.LaunchGame();  // a launch goes by the path, which names no file
        QCOMPARE(f.Player().GetMode(), Mode::Stopped);
        f.windows->Form4->Close();
        QTest::mouseClick(f.Player().ButtonOf(MediaPlayer::Button::Play), Qt::LeftButton);
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        QCOMPARE(f.messages.errors(), QStringList());
        menu.Close();
    }

    // The music is opened as the menu's creation ends, before the menu is
    // shown; the run marker is written once the menu is drawn: a start that
    // fails at both tells the first before the menu appears, then the other.
    void theMusicsErrorAtStartComesBeforeTheMenuAndTheRunMarkersError() {
        MusicFixture f;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.dir.path()));
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        testsupport::WriteFile(f.dir.filePath(kInitialFileName), QByteArray(4000, 'x'));
        // A store that reads as empty but takes no write: its folder is a file.
        const QString blocker = f.dir.filePath(u"tiedosto"_s);
        testsupport::WriteFile(blocker, QByteArray("x"));
        SettingsStore::SetLocation(blocker + u"/Kisakulma (voi poistaa).ini"_s);
        QList<bool> menuShown;
        f.messages.whileOpen = [&menuShown](const QString&) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            menuShown << std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
                return qobject_cast<TForm1*>(window) && window->isVisible();
            });
        };
        TForm1& menu = f.StartUndrawn();
        QVERIFY(menu.isVisible());
        QCOMPARE(f.messages.errors().size(), 1);
        QVERIFY(f.messages.errors()[0].startsWith(kCannotPlay.arg(kInitialFileName)));
        QTRY_COMPARE(f.messages.errors().size(), 2);
        QVERIFY(f.messages.errors()[1].contains(blocker));
        QCOMPARE(menuShown, QList<bool>({false, true}));
        QCOMPARE(f.Player().GetMode(), Mode::NotOpen);
    }

    // The device type is chosen at start and by "Selaa..." only.
    void aPathTypedByHandKeepsTheDeviceTypeChosenBefore_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("browsed");  // none: no browse
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Device>("type");
        QTest::newRow("sound file at start, a track typed")
            << u"laulu.wav"_s << QString() << u"Track01.cda"_s << Device::Automatic;
        QTest::newRow("a track at start, a sound file typed")
            << u"Track01.cda"_s << QString() << u"laulu.wav"_s << Device::CdAudio;
        QTest::newRow("a track browsed, a sound file typed")
            << u"laulu.wav"_s << u"Track01.cda"_s << u"laulu.wav"_s << Device::CdAudio;
    }
    // Typing changes only the text of Edit1. The launch then opens the new path with the device
    // type already in force, so Track01.cda typed after a sound file is opened as Automatic,
    // although the same file stored at start gives CdAudio.
    void aPathTypedByHandKeepsTheDeviceTypeChosenBefore() {
        QFETCH(QString, stored);
        QFETCH(QString, browsed);
        QFETCH(QString, typed);
        QFETCH(Device, type);
        MusicFixture f;
        TForm1& menu = f.StartWith(f.dir.filePath(stored));
        if (!browsed.isEmpty()) {
            // The handler stands in for the user: it fills in a name, and returning true means the
            // dialog was accepted. It runs inside the click on Button3 below, so it must be
            // installed first.
            toolkit::SetOpenDialogHandler([&](toolkit::OpenDialog& dialog) {
                dialog.SetFileName(f.dir.filePath(browsed));
                return true;
            });
            // Button3 is hidden until this label folds the music path out.
            QTest::mouseClick(menu.Label1, Qt::LeftButton);
            QTest::mouseClick(menu.Button3, Qt::LeftButton);
        }
        menu.Edit1->setText(f.dir.filePath(typed));
        f.LaunchGame();
        QCOMPARE(f.Player().FileName(), f.dir.filePath(typed));
        QCOMPARE(f.Player().DeviceType(), type);
    }

    void everyGameLaunchPlaysTheMusicFromItsBeginning() {
        MusicFixture f;
        TForm1& menu = f.StartWith(f.wav);
        f.LaunchGame();
        QVERIFY(f.windows->Form4->isVisible());
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        // Playback runs in real time, so this waits until the position is clearly past the start.
        // Otherwise the comparison after the second launch would have nothing to tell apart.
        QTRY_VERIFY(f.Player().Position() > 100);

        f.windows->Form4->Close();  // leaves the music alone
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        const int before = f.Player().Position();
        QVERIFY(before > 100);
        f.LaunchGame(true);
        QVERIFY(f.windows->Form5->isVisible());
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        // Playing alone would not prove a restart. If the music stood at 150 when the first window
        // closed, playing on could only give 150 or more, so a smaller position means it began
        // again.
        QVERIFY(f.Player().Position() < before);

        // A path typed by hand that names no file: the music plays on.
        f.windows->Form5->Close();
        menu.Edit1->setText(f.dir.filePath(u"puuttuu.wav"_s));
        f.LaunchGame();
        // The missing path is neither handed to the player nor reported: the old file stays open
        // and keeps playing.
        QCOMPARE(f.Player().FileName(), f.wav);
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        QCOMPARE(f.messages.errors(), QStringList());
    }

    void aMusicFileThatCannotBeOpenedEndsTheLaunchBeforeTheInstructions() {
        MusicFixture f;
        TForm1& menu = f.StartWith(f.wav);
        menu.Edit1->setText(f.garbage);
        f.LaunchGame();
        // The windows have already been switched when opening the file fails. The player is left
        // in the game window, with the error but without the instructions.
        QVERIFY(f.windows->Form4->isVisible());
        QVERIFY(!menu.isVisible());
        QCOMPARE(f.messages.errors().size(), 1);
        QVERIFY(!f.messages.texts.contains(kRulerMessage));
        // The wav that was open before is gone too: a failed open leaves nothing to fall back on.
        QCOMPARE(f.Player().GetMode(), Mode::NotOpen);

        f.windows->Form4->Close();
        menu.Close();  // nothing open to stop, nothing more to say
        // The one message is the error counted above, so neither close has added another.
        QCOMPARE(f.messages.texts.size(), 1);
    }

    // Each way the music fails, as the player reads it: the file named and
    // why, in the program's words, at start and again at the game launch in
    // place of the game's instructions. A file that went missing after the
    // start fails when the player's Play button loads it again.
    void everyMusicFailureIsToldInFinnishNamingTheFile_data() {
        QTest::addColumn<QString>("name");      // in the fixture's folder; stored as the path
        QTest::addColumn<QByteArray>("bytes");  // null: the fixture's own file of that name
        QTest::addColumn<QString>("how");       // what else makes it fail
        QTest::addColumn<QString>("reason");
        const QByteArray own;
        const QString none;
        const QString noOutput = u"Äänilaite ei avaudu."_s;
        const QString unknownFormat = u"Tiedostomuotoa ei tueta."_s;
        const QString damaged = u"Tiedosto on vioittunut."_s;
        QTest::newRow("no sound driver") << u"laulu.wav"_s << own << u"no driver"_s << noOutput;
        QTest::newRow("the sound device does not open")
            << u"laulu.wav"_s << own << u"device fails"_s << noOutput;
        QTest::newRow("Sun audio") << u"kuulutus.au"_s << SunAudio() << none << unknownFormat;
        QTest::newRow("Creative voice")
            << u"ääni.voc"_s << CreativeVoice() << none << unknownFormat;
        QTest::newRow("unknown kind of file")
            << u"muistio.txt"_s << QByteArray("Ostoslista\n") << none << unknownFormat;
        QTest::newRow("text named as MP3")
            << u"laulu.mp3"_s << QByteArray("Tämä ei ole musiikkia.\n").repeated(40) << none
            << damaged;
        QTest::newRow("WAV cut short")
            << u"katkennut.wav"_s << QByteArray("RIFF\x24\x10\0\0WAVEfmt ", 16) << none << damaged;
        QTest::newRow("MP3 under another name")
            << u"laulu.dat"_s << QByteArray("ID3\x03\0\0\0\0\x0f\x76", 10) << none << damaged;
        QTest::newRow("no permission to read")
            << u"lukukielto.oga"_s << QByteArray("OggS") << u"mode 000"_s
            << u"Tiedoston lukemiseen ei ole oikeutta."_s;
        QTest::newRow("missing since the start")
            << u"laulu.wav"_s << own << u"removed"_s << u"Tiedostoa ei löydy."_s;
        QTest::newRow("no CD drive")
            << u"Track01.cda"_s << own << u"no drive"_s << u"CD-asemaa ei löydy."_s;
        QTest::newRow("no disc") << u"Track01.cda"_s << own << u"empty drive"_s
                                 << u"CD-asemassa ei ole levyä."_s;
        QTest::newRow("no such track") << u"Track05.cda"_s << testsupport::CdaFile(5) << none
                                       << u"Levyllä ei ole ääniraitaa 5."_s;
        QTest::newRow("a .cda file that tells no track")
            << u"levy.cda"_s << QByteArray("roskaa") << none
            << u"Tiedostosta ei selviä CD:n raita."_s;
    }
    void everyMusicFailureIsToldInFinnishNamingTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, how);
        QFETCH(QString, reason);
        MusicFixture f;
        const QString path = f.dir.filePath(name);
        if (!bytes.isNull()) {
            testsupport::WriteFile(path, bytes);
        }
        const auto restore = qScopeGuard([] {
            qputenv("SDL_AUDIODRIVER", "dummy");
            qunsetenv("SDL_DISKAUDIOFILE");
        });
        if (how == u"no driver"_s) {
            qputenv("SDL_AUDIODRIVER", "ei-ole");
        } else if (how == u"device fails"_s) {
            qputenv("SDL_AUDIODRIVER", "disk");
            qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(f.dir.filePath(u"ei-ole/ulos.raw"_s)));
        } else if (how == u"no drive"_s) {
            MediaPlayer::SetCdDrive(f.dir.filePath(u"ei-asemaa.cue"_s));
        } else if (how == u"empty drive"_s) {
            // A disc image without a track, as a drive with no disc in it reads.
            // (A FILE line without a TRACK would leak inside libcdio.)
            testsupport::WriteFile(f.dir.filePath(u"tyhjä.cue"_s), QByteArray());
            testsupport::WriteFile(f.dir.filePath(u"tyhjä.bin"_s), QByteArray());
            MediaPlayer::SetCdDrive(f.dir.filePath(u"tyhjä.cue"_s));
        }
        std::optional<WithoutPermissionOverride> asUser;
        if (how == u"mode 000"_s) {
            QVERIFY(QFile::setPermissions(path, {}));
            asUser.emplace();
            if (Readable(path)) {
                QSKIP("This user reads the file in spite of its permissions.");
            }
        }
        const QString text = kCannotPlay.arg(path) + reason;

        TForm1& menu = f.StartWith(path);
        if (how == u"removed"_s) {
            QCOMPARE(f.messages.texts, QStringList());
            QVERIFY(QFile::remove(path));
            QTest::mouseClick(f.Player().ButtonOf(MediaPlayer::Button::Play), Qt::LeftButton);
            QCOMPARE(f.messages.texts, QStringList{text});
            return;
        }
        QCOMPARE(f.messages.errors(), QStringList{text});
        f.LaunchGame();
        QVERIFY(f.windows->Form4->isVisible());
        QCOMPARE(f.messages.texts, QStringList({text, text}));
        QCOMPARE(f.messages.errors().size(), 2);
        QCOMPARE(f.Player().GetMode(), Mode::NotOpen);
        f.windows->Form4->Close();
        menu.Close();
    }

    void browsingOpensTheChosenFile_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<Device>("type");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("errors");
        QTest::newRow("sound file") << u"laulu.wav"_s << Device::Automatic << Mode::Stopped << 0;
        QTest::newRow("cd track") << u"Track01.cda"_s << Device::CdAudio << Mode::Stopped << 0;
        // A file that cannot be opened still becomes the chosen path: the checks below expect its
        // name in both Edit1 and the player, with one error and the mode NotOpen.
        QTest::newRow("unplayable") << u"roskaa.mp3"_s << Device::Automatic << Mode::NotOpen << 1;
    }
    void browsingOpensTheChosenFile() {
        QFETCH(QString, chosen);
        QFETCH(Device, type);
        QFETCH(Mode, mode);
        QFETCH(int, errors);
        MusicFixture f;
        TForm1& menu = f.StartWith(QString());
        // Taken before the browse, which overwrites Edit1. The dialog has to open at this earlier
        // text.
        const QString startedAt = menu.Edit1->text();
        QString dialogStart;
        QString filter;
        toolkit::SetOpenDialogHandler([&](toolkit::OpenDialog& dialog) {
            dialogStart = dialog.FileName();
            filter = dialog.Filter();
            dialog.SetFileName(f.dir.filePath(chosen));
            return true;
        });
        QTest::mouseClick(menu.Label1, Qt::LeftButton);
        QTest::mouseClick(menu.Button3, Qt::LeftButton);

        // Only the first message is compared, because the unplayable row adds its error after this
        // one. The hint therefore comes before the file is opened.
        QCOMPARE(f.messages.texts.first(), kBrowseMessage);
        QCOMPARE(f.messages.errors().size(), errors);
        QCOMPARE(dialogStart, startedAt);
        QCOMPARE(filter, u"CD, MP3 ja Aaltoääni|*.MP3; *.wav; *.cda|Kaikki tiedostot|*.*"_s);
        QCOMPARE(menu.Edit1->text(), f.dir.filePath(chosen));
        QCOMPARE(f.Player().FileName(), f.dir.filePath(chosen));
        QCOMPARE(f.Player().DeviceType(), type);
        QCOMPARE(f.Player().GetMode(), mode);  // opened, never played
    }

    // Cancelled, the browse still takes up a file named in the field: it
    // becomes the player's, by the "cda" rule, and is opened, not played.
    void cancellingTheBrowseTakesUpThePathInTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Device>("type");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("errors");
        QTest::newRow("a track") << u"Track01.cda"_s << u"Track01.cda"_s << Device::CdAudio
                                 << Mode::Stopped << 0;
        QTest::newRow("unplayable")
            << u"roskaa.mp3"_s << u"roskaa.mp3"_s << Device::Automatic << Mode::NotOpen << 1;
        QTest::newRow("no file: what plays goes on")
            << u"puuttuu.wav"_s << u"laulu.wav"_s << Device::Automatic << Mode::Playing << 0;
    }
    void cancellingTheBrowseTakesUpThePathInTheField() {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        QFETCH(Device, type);
        QFETCH(Mode, mode);
        QFETCH(int, errors);
        MusicFixture f;
        TForm1& menu = f.StartWith(f.wav);
        f.LaunchGame();
        f.windows->Form4->Close();
        menu.Edit1->setText(f.dir.filePath(typed));  // typed by hand, not yet used
        toolkit::SetOpenDialogHandler([&](toolkit::OpenDialog& dialog) {
            dialog.SetFileName(f.garbage);  // as if browsed, then cancelled
            return false;
        });
        QTest::mouseClick(menu.Label1, Qt::LeftButton);
        QTest::mouseClick(menu.Button3, Qt::LeftButton);
        QCOMPARE(menu.Edit1->text(), f.dir.filePath(typed));
        QCOMPARE(f.Player().FileName(), f.dir.filePath(fileName));
        QCOMPARE(f.Player().DeviceType(), type);
        QCOMPARE(f.Player().GetMode(), mode);
        QCOMPARE(f.messages.texts.mid(0, 2), QStringList({kRulerMessage, kBrowseMessage}));
        QCOMPARE(f.messages.errors().size(), errors);
    }

    void thePlayerBarIsTheTabStopAfterThePath() {
        MusicFixture f;
        TForm1& menu = f.StartWith(f.wav);
        // The path row starts folded, and hidden widgets are passed over by Tab, so it must be
        // opened before the focus can move through it.
        QTest::mouseClick(menu.Label1, Qt::LeftButton);
        menu.Edit1->setFocus();
        testsupport::PressKey(&menu, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), menu.MediaPlayer1);
        testsupport::PressKey(&menu, Qt::Key_Space);  // presses Play
        QCOMPARE(f.Player().GetMode(), Mode::Playing);
        testsupport::PressKey(&menu, Qt::Key_Tab);
        // A single Tab leaves the player, so the whole bar is one stop and its buttons are not
        // visited one by one.
        QCOMPARE(QApplication::focusWidget(), menu.Button3);
    }
};

QTEST_MAIN(MusicTest)
#include "test_music.moc"
