// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/support/soundfiles.h"
#include "tests/support/testsupport.h"
#include "toolkit/error.h"
#include "toolkit/mediaplayer.h"
#include "toolkit/sound/quiet.h"
#include "toolkit/sound/sounddevice.h"
#include "toolkit/sound/soundloader.h"

using namespace toolkit;
using namespace Qt::Literals::StringLiterals;
using testsupport::CdaFile;
using testsupport::WriteFile;
using Mode = MediaPlayer::Mode;
using Device = MediaPlayer::Device;

// Plays real files and a disc image through MediaPlayer with SDL's dummy audio driver, so no sound
// hardware is needed. The Player fixture writes the sounds, each at a constant sample level of its
// own, and Listen stores the level that reaches the output, which tells a test what is playing.
// Mode, position, track and the set of enabled buttons show the rest of the state. Audio runs on a
// thread of its own, so tests poll with QTRY macros for whatever playback brings about. The drive,
// the sound library path and the driver variable are shared by the whole process and must be put
// back after a change.
Q_DECLARE_METATYPE(MediaPlayer::Device)

namespace {

// The last sample value that reached the (dummy) sound output.
std::atomic<int> heard = 0;
// Takes the first 16-bit sample of each buffer, low byte first: 0xB8 and 0x0B give 0x0BB8, which
// is 3000. The cast to qint16 restores the sign of negative samples. Buffers shorter than one
// sample are ignored.
void SDLCALL Listen(void*, Uint8* stream, int len) {
    if (len >= 2) {
        heard = qint16(stream[0] | stream[1] << 8);
    }
}

// One player on a window, with its sound files in a folder of its own. WAV
// samples are 3000; CD track n's are n * 1000.
struct Player {
    // Member order matters: the paths below are built from the folder, and destruction runs in
    // reverse, so the window and its player are gone before the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Owned by the window as its child, so it is not deleted here.
    MediaPlayer* player = new MediaPlayer(window.get(), 0, 0, 169, 30);
    QString wav = dir.filePath(QStringLiteral("laulu.wav"));
    QString cue = dir.filePath(QStringLiteral("levy.cue"));

    explicit Player(int wavMilliseconds = 400) {
        testsupport::WriteWav(wav, wavMilliseconds, 3000);
        // Two audio tracks of 2 s and 0.2 s, then a data track.
        testsupport::WriteCdImage(cue, {150, 15, 0});
        MediaPlayer::SetCdDrive(cue);
        // Clears the level left by an earlier test, which could otherwise satisfy a wait before
        // anything has played.
        heard = 0;
    }
    // The drive is a static setting that outlives the player, so it must not go on naming an image
    // in a removed folder.
    ~Player() { MediaPlayer::SetCdDrive(QString()); }

    void Open(const QString& fileName, Device type = Device::Automatic) {
        player->SetFileName(fileName);
        player->SetDeviceType(type);
        player->Open();
        Mix_SetPostMix(Listen, nullptr);  // the output is open now
    }
    // The text of the Error that Open raises, or "" when it opens.
    QString OpenError(const QString& fileName, Device type = Device::Automatic) {
        // An Error leaves Open before it returns, so the text can be taken from it. Other
        // exceptions pass through and fail the test.
        try {
            Open(fileName, type);
        } catch (const Error& e) {
            return e.text();
        }
        return QString();
    }
    // Lists the enabled buttons in a fixed order, so one string comparison also catches a button
    // that is enabled by mistake.
    QString Usable() const {
        // Indexed by the numeric values of MediaPlayer::Button, so the names must stay in the
        // order of that enum.
        static const char* const names[] = {"Play", "Pause", "Stop", "Next", "Prev", "Eject"};
        QStringList usable;
        for (int i = 0; i < 6; ++i) {
            if (player->ButtonOf(MediaPlayer::Button(i))->isEnabled()) {
                usable << QLatin1String(names[i]);
            }
        }
        return usable.join(QLatin1Char(' '));
    }
    // Qt ignores click() on a disabled button, so a button wrongly disabled shows up as a mode,
    // track or position that does not change.
    void Click(MediaPlayer::Button button) { player->ButtonOf(button)->click(); }
};

// What reached the sound output: how many samples, how many of them at full
// scale, and the loudest.
std::atomic<int> samples = 0;
std::atomic<int> fullScale = 0;
std::atomic<int> peak = 0;
void SDLCALL Measure(void*, Uint8* stream, int len) {
    for (int i = 0; i + 1 < len; i += 2) {
        const int sample = std::abs(int(qint16(stream[i] | stream[i + 1] << 8)));
        fullScale += sample >= 32767;
        peak = std::max(peak.load(), sample);
    }
    samples += len / 2;
}

// What a failed Open says, with the toolkit's own texts.
QString CannotPlay(const QString& path, const QString& reason) {
    return MediaTexts().cannotPlay.arg(path) + u'\n' + reason;
}

}  // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // SDL reads this when it starts its audio, so it has to be set before a player opens the
        // output.
        qputenv("SDL_AUDIODRIVER", "dummy");
        testsupport::InitApplication();
    }

    void theDeviceTypeFollowsTheCdaRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Device>("type");
        // The rows describe a test of the last three characters, case included: "oma_cda" counts
        // without a dot, while "CDA" and "cda" followed by a space do not.
        QTest::newRow("lower case") << u"D:\\Track03.cda"_s << Device::CdAudio;
        QTest::newRow("upper case") << u"/levy/Track03.CDA"_s << Device::Automatic;
        QTest::newRow("mixed case") << u"x.Cda"_s << Device::Automatic;
        QTest::newRow("no dot") << u"/musiikki/oma_cda"_s << Device::CdAudio;
        QTest::newRow("trailing space") << u"x.cda "_s << Device::Automatic;
        QTest::newRow("mp3") << u"C:\\Windows\\Työpöytä\\Musiikkia.MP3"_s << Device::Automatic;
        QTest::newRow("empty") << u""_s << Device::Automatic;
    }
    void theDeviceTypeFollowsTheCdaRule() {
        QFETCH(QString, name);
        QFETCH(Device, type);
        QCOMPARE(MediaPlayer::DeviceTypeFor(name), type);
    }

    void theTrackComesFromTheCdaFileOrElseItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<int>("track");
        // The number inside the file, 7, beats the 3 in its name.
        QTest::newRow("file wins") << u"Track03.cda"_s << CdaFile(7) << 7;
        QTest::newRow("no file") << u"Track03.cda"_s << QByteArray() << 3;
        QTest::newRow("two digits") << u"Raita 12.CDA"_s << QByteArray() << 12;
        QTest::newRow("windows path") << u"D:\\Track02.cda"_s << QByteArray() << 2;
        QTest::newRow("garbage") << u"Track04.cda"_s << QByteArray("roskaa") << 4;
        // The first 22 bytes end just before the track number, so the name has to supply the 5.
        QTest::newRow("cut before the track") << u"Track05.cda"_s << CdaFile(9).left(22) << 5;
        QTest::newRow("a wave file")
            << u"Track06.cda"_s << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << 6;
        // CD tracks are numbered from 1, so a recorded 0 counts as no answer and the name is used.
        QTest::newRow("track 0 recorded") << u"Track08.cda"_s << CdaFile(0) << 8;
        QTest::newRow("nothing tells") << u"levy.cda"_s << QByteArray() << 0;
        // A CD has at most 99 tracks, so 100 gives 0, meaning no track. The next row's number
        // would not even fit in an int and must give 0 as well.
        QTest::newRow("track 100") << u"Track100.cda"_s << QByteArray() << 0;
        QTest::newRow("huge number") << u"Track99999999999.cda"_s << QByteArray() << 0;
    }
    void theTrackComesFromTheCdaFileOrElseItsName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, track);
        QTemporaryDir dir;
        // A Windows path is passed on unchanged, since it names no file in the folder; such rows
        // have null content, so nothing is written for them.
        const QString path = name.contains(QLatin1Char('\\')) ? name : dir.filePath(name);
        if (!content.isNull()) {
            WriteFile(path, content);
        }
        QCOMPARE(CdAudioTrack(path), track);
    }

    void aSoundFilePlaysStopsGoesOnAndEnds() {
        Player p;
        QCOMPARE(p.Usable(), QString());  // nothing before Open
        p.Open(p.wav);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
        QCOMPARE(p.player->Position(), 0);
        // A sound file has no other tracks and no disc, so Next and Eject stay disabled even when
        // it is open.
        QCOMPARE(p.Usable(), QStringLiteral("Play Prev"));

        p.Click(MediaPlayer::Button::Play);
        QCOMPARE(p.player->GetMode(), Mode::Playing);
        QCOMPARE(p.Usable(), QStringLiteral("Pause Stop Prev"));
        QTRY_COMPARE(heard.load(), 3000);
        // Moves well past the start, so that a Play that wrongly began again would read a position
        // below stoppedAt.
        QTRY_VERIFY(p.player->Position() > 50);

        p.player->Stop();
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
        QCOMPARE(p.Usable(), QStringLiteral("Play Prev"));
        const int stoppedAt = p.player->Position();
        p.player->Play();  // goes on from where it stopped
        QVERIFY(p.player->Position() >= stoppedAt);

        // Played to its end it falls silent, and Play starts it over.
        QTRY_COMPARE(p.player->GetMode(), Mode::Stopped);
        // At the end the position equals the full length of the file, 400 ms by the fixture's
        // default.
        QCOMPARE(p.player->Position(), 400);
        QCOMPARE(p.Usable(), QStringLiteral("Play Prev"));
        p.player->Play();
        QCOMPARE(p.player->GetMode(), Mode::Playing);
        // A position below the length shows that Play went back to the start instead of staying at
        // the end.
        QVERIFY(p.player->Position() < 400);

        p.Click(MediaPlayer::Button::Pause);
        QCOMPARE(p.player->GetMode(), Mode::Paused);
        // While paused, Prev rewinds to the start of the same file.
        p.Click(MediaPlayer::Button::Prev);
        QCOMPARE(p.player->Position(), 0);
        p.player->Close();
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);
        QCOMPARE(p.Usable(), QString());
    }

    // The program's own texts, and which one for what, are the music tests'.
    void openFailsNamingTheFileAndThePlayerStaysClosed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const MediaTexts texts;
        QTest::newRow("garbage") << u"roskaa.mp3"_s << texts.damagedFile;
        QTest::newRow("missing") << u"puuttuu.wav"_s << texts.missingFile;
        QTest::newRow("directory") << u"kansio"_s << texts.notAFile;
    }
    void openFailsNamingTheFileAndThePlayerStaysClosed() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Player p;
        WriteFile(p.dir.filePath(QStringLiteral("roskaa.mp3")), QByteArray(4000, 'x'));
        QDir(p.dir.path()).mkdir(QStringLiteral("kansio"));
        p.Open(p.wav);
        p.player->Play();

        const QString path = p.dir.filePath(name);
        QCOMPARE(p.OpenError(path), CannotPlay(path, reason));
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);  // the music before it closed too
        QCOMPARE(p.Usable(), QString());
        QVERIFY_THROWS_EXCEPTION(Error, p.player->Stop());
    }

    void withoutSoundOutputOpenFailsAndALaterOpenTriesAgain() {
        qputenv("SDL_AUDIODRIVER", "ei-ole");
        Player p;
        const QString text = p.OpenError(p.wav);
        // The silent output that the file was asked through is gone at once,
        // and no Open right after takes it for sound.
        const QString atOnce = p.OpenError(p.wav);
        qputenv("SDL_AUDIODRIVER", "dummy");
        QCOMPARE(text, CannotPlay(p.wav, MediaTexts().noSoundOutput));
        QCOMPARE(atOnce, text);
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);

        p.Open(p.wav);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
    }

    // Where there is no sound output and the file is wrong too, the file's
    // fault is told: that is what a player can mend.
    void withoutSoundOutputTheFilesOwnFaultComesFirst_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: the good WAV file
        QTest::addColumn<Device>("type");
        QTest::addColumn<QString>("reason");
        const MediaTexts texts;
        QTest::newRow("a good file")
            << u"laulu.wav"_s << QByteArray() << Device::Automatic << texts.noSoundOutput;
        QTest::newRow("not sound at all")
            << u"muistio.txt"_s << QByteArray("Ostoslista: maitoa, leipää.\n") << Device::Automatic
            << texts.unknownFormat;
        QTest::newRow("a damaged MP3")
            << u"roskaa.mp3"_s << QByteArray(4000, 'x') << Device::Automatic << texts.damagedFile;
        QTest::newRow("a .cda file that tells no track")
            << u"levy.cda"_s << QByteArray("roskaa") << Device::CdAudio << texts.noTrackInFile;
    }
    void withoutSoundOutputTheFilesOwnFaultComesFirst() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(Device, type);
        QFETCH(QString, reason);
        Player p;
        const QString path = p.dir.filePath(name);
        if (!content.isNull()) {
            WriteFile(path, content);
        }
        qputenv("SDL_AUDIODRIVER", "ei-ole");
        const QString text = p.OpenError(path, type);
        qputenv("SDL_AUDIODRIVER", "dummy");
        QCOMPARE(text, CannotPlay(path, reason));
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);
    }

    // With no sound card ALSA writes eight lines of its own for every try;
    // the player's message says all a player needs, unless more is asked for.
    void theSoundLibrariesKeepOffTheTerminalUnlessAsked_data() {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void theSoundLibrariesKeepOffTheTerminalUnlessAsked() {
        QFETCH(bool, asked);
        Player p;
        qputenv("SDL_AUDIODRIVER", "alsa");
        qputenv("AUDIODEV", "kisakulma-ei-ole");  // a device ALSA does not know
        if (asked) {
            qputenv(sound::kSoundMessagesVariable, "1");
        }
        QTemporaryFile captured;
        QVERIFY(captured.open());
        std::fflush(stderr);
        const int terminal = dup(STDERR_FILENO);
        dup2(captured.handle(), STDERR_FILENO);
        const QString text = p.OpenError(p.wav);
        std::fputs("the program's own\n", stderr);  // standard error is back
        std::fflush(stderr);
        dup2(terminal, STDERR_FILENO);
        close(terminal);
        qunsetenv(sound::kSoundMessagesVariable);
        qunsetenv("AUDIODEV");
        qputenv("SDL_AUDIODRIVER", "dummy");

        QCOMPARE(text, CannotPlay(p.wav, MediaTexts().noSoundOutput));
        captured.seek(0);
        const QByteArray said = captured.readAll();
        if (asked) {
            if (!said.contains("ALSA lib")) {
                QSKIP("ALSA is not tried or says nothing here.");
            }
            QVERIFY(said.endsWith("the program's own\n"));
        } else {
            QCOMPARE(said, QByteArray("the program's own\n"));
        }
    }

    void aSoundLibraryThatDoesNotLoadIsAnOpenErrorAndALaterOpenTriesAgain() {
        Player p;
        const QString missing = p.dir.filePath(QStringLiteral("puuttuu.so"));
        soundloader::SetFile(missing);
        const QString text = p.OpenError(p.wav);
        soundloader::SetFile(QString());
        QVERIFY2(text.startsWith(CannotPlay(p.wav, u"The sound library does not load ("_s)) &&
                     text.contains(missing),
                 qPrintable(text));
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);
        QCOMPARE(p.Usable(), QString());

        p.Open(p.wav);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
    }

    void cdAudioPlaysTracksOfADisc() {
        Player p;
        // No .cda file: the name tells the track.
        p.Open(p.dir.filePath(QStringLiteral("Track01.cda")), Device::CdAudio);
        QCOMPARE(p.player->Track(), 1);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
        // Next is enabled because track 2 is also audio, and Eject because this is a disc.
        QCOMPARE(p.Usable(), QStringLiteral("Play Next Prev Eject"));

        p.player->Play();
        // The level identifies the track: 1000 is track 1 and 2000 is track 2.
        QTRY_COMPARE(heard.load(), 1000);
        QTRY_VERIFY(p.player->Position() > 50);

        p.Click(MediaPlayer::Button::Next);  // the last audio track: a data track follows
        QCOMPARE(p.player->Track(), 2);
        // Next pressed during playback goes on playing in the new track, hence Pause and Stop.
        // Track 3 holds data, so Next is now disabled.
        QCOMPARE(p.Usable(), QStringLiteral("Pause Stop Prev Eject"));
        QTRY_COMPARE(heard.load(), 2000);
        QTRY_COMPARE(p.player->GetMode(), Mode::Stopped);  // the track is 0.2 s
        // Playback stops at the end of the track, here 0.2 s, and does not run on into what
        // follows on the disc.
        QCOMPARE(p.player->Position(), 200);

        // Pressed at the end of track 2 while stopped, Prev goes to the start of track 1 and does
        // not start playing.
        p.Click(MediaPlayer::Button::Prev);
        QCOMPARE(p.player->Track(), 1);
        QCOMPARE(p.player->Position(), 0);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
        p.player->Play();
        QTRY_COMPARE(heard.load(), 1000);

        // Eject also closes the player, which disables all its buttons.
        p.Click(MediaPlayer::Button::Eject);
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);
        QCOMPARE(p.Usable(), QString());
    }

    // SDL's audio thread runs, silence or not, for as long as the output is
    // open: a stopped player must not keep it open. Closing it waits for that
    // thread, so Open, which only reads the file, leaves the output to close
    // a moment later, behind it.
    void theSoundOutputIsOpenOnlyWhileSomethingPlays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Device>("type");
        QTest::newRow("sound file") << u"laulu.wav"_s << Device::Automatic;
        QTest::newRow("cd track") << u"Track01.cda"_s << Device::CdAudio;
    }
    void theSoundOutputIsOpenOnlyWhileSomethingPlays() {
        QFETCH(QString, name);
        QFETCH(Device, type);
        auto outputOpen = [] { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; };
        // Long enough (1 s and 2 s) not to end on their own before Stop.
        Player p(1000);
        p.Open(p.dir.filePath(name), type);
        QVERIFY(outputOpen());  // not closed by Open
        QTRY_VERIFY(!outputOpen());
        p.player->Play();
        QVERIFY(outputOpen());
        QTRY_VERIFY(p.player->Position() > 50);
        p.player->Stop();
        QTRY_VERIFY(!outputOpen());
        const int stoppedAt = p.player->Position();
        p.player->Play();
        QVERIFY(p.player->Position() >= stoppedAt);
        QTRY_COMPARE(p.player->GetMode(), Mode::Stopped);  // played to its end
        QTRY_VERIFY(!outputOpen());
        // Opened again at once, the output left open serves the next device.
        p.Open(p.dir.filePath(name), type);
        p.player->Play();
        QCOMPARE(p.player->GetMode(), Mode::Playing);
    }

    // The file is loaded again at each Play: a relative name must keep naming
    // the file it named at Open.
    void aFileOpenedByARelativeNamePlaysAfterTheWorkingFolderChanges() {
        Player p;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(p.dir.path()));
        p.Open(u"laulu.wav"_s);
        // Back in the old folder before Play, "laulu.wav" alone no longer leads to the file, so
        // Play works only if Open fixed the full path.
        QVERIFY(QDir::setCurrent(before));
        p.player->Play();
        QCOMPARE(p.player->GetMode(), Mode::Playing);
    }

    void cdAudioOpenFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("text");
        QTest::newRow("no such track")
            << u"Track05.cda"_s << u"levy.cue"_s << u"The disc has no audio track 5."_s;
        QTest::newRow("data track")
            << u"Track03.cda"_s << u"levy.cue"_s << u"The disc has no audio track 3."_s;
        QTest::newRow("no track number")
            << u"levy.cda"_s << u"levy.cue"_s << u"The file does not tell a CD track."_s;
        QTest::newRow("no drive") << u"Track01.cda"_s << u"ei-asemaa.cue"_s
                                  << u"No CD drive found."_s;
    }
    void cdAudioOpenFailures() {
        QFETCH(QString, name);
        QFETCH(QString, drive);
        QFETCH(QString, text);
        Player p;
        MediaPlayer::SetCdDrive(p.dir.filePath(drive));
        const QString path = p.dir.filePath(name);
        QCOMPARE(p.OpenError(path, Device::CdAudio), CannotPlay(path, text));
        QCOMPARE(p.player->GetMode(), Mode::NotOpen);
    }

    // The synthesiser plays in real time: a second of music takes a second.
    void aLoudMidiFilePlaysWithoutClipping() {
        Player p;
        const QString midi = p.dir.filePath(u"kova.mid"_s);
        testsupport::WriteLoudMidi(midi, 2);
        if (!p.OpenError(midi).isEmpty()) {
            QSKIP("MIDI does not play here: no synthesiser or no sound font.");
        }
        Mix_SetPostMix(Measure, nullptr);
        samples = fullScale = peak = 0;
        p.player->Play();
        QTRY_VERIFY_WITH_TIMEOUT(samples >= 44100 * 2, 5000);  // a second, both channels
        p.player->Stop();
        Mix_SetPostMix(nullptr, nullptr);
        QCOMPARE(fullScale.load(), 0);
        QVERIFY2(peak > 32768 / 2, qPrintable(QString::number(peak)));  // and still loud

        // Other music keeps the full volume.
        Mix_SetPostMix(Listen, nullptr);
        p.Open(p.wav);
        p.player->Play();
        QTRY_COMPARE(heard.load(), 3000);
    }

    void oneOpenPlayerAtATime() {
        Player p;
        MediaPlayer* other = new MediaPlayer(p.window.get(), 0, 40, 169, 30);
        other->SetFileName(p.wav);
        other->Open();
        other->Play();
        // Opening one player closes the other, even in the middle of playing, instead of failing
        // or mixing the two.
        p.Open(p.wav);
        QCOMPARE(other->GetMode(), Mode::NotOpen);
        QCOMPARE(p.player->GetMode(), Mode::Stopped);
    }

    void theBarWorksFromTheKeyboard() {
        Player p;
        p.Open(p.wav);
        p.window->show();
        p.player->setFocus();
        QTest::keyClick(p.player, Qt::Key_Space);  // Play, the first button
        QCOMPARE(p.player->GetMode(), Mode::Playing);
        // The arrow moves from Play to Pause, and Space presses the button it lands on.
        QTest::keyClick(p.player, Qt::Key_Right);
        QTest::keyClick(p.player, Qt::Key_Space);
        QCOMPARE(p.player->GetMode(), Mode::Paused);
        QTest::keyClick(p.player, Qt::Key_Left);
        // From Pause the first Left reaches Play and the second wraps round. Without the wrap,
        // Space would press Play and the mode would change to Playing, so staying Paused proves
        // both the wrap and that a disabled button ignores Space.
        QTest::keyClick(p.player, Qt::Key_Left);  // round to Eject, disabled for a file
        QTest::keyClick(p.player, Qt::Key_Space);
        QCOMPARE(p.player->GetMode(), Mode::Paused);
    }
};

QTEST_MAIN(MediaPlayerTest)
#include "test_mediaplayer.moc"
