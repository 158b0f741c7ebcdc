// SPDX-License-Identifier: GPL-3.0-or-later
// Music files as players find them: cut short, lying about their length, or
// not files at all. Opening one must end in the sound device's own error text
// and a closed player, never a crash or a window that stops answering.

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/support/soundfiles.h"
#include "tests/support/testsupport.h"
#include "toolkit/error.h"
#include "toolkit/mediaplayer.h"

using namespace Qt::Literals::StringLiterals;
using toolkit::MediaPlayer;

namespace {

// Ends the test run, naming what it was doing, if that takes longer than a
// player would wait: a hang inside the sound library cannot be interrupted.
class Watchdog {
public:
    Watchdog(const char* what, std::chrono::seconds limit)
        : thread_([this, what, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "%s did not return in %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// A WAV header for 44.1 kHz 16-bit stereo that declares dataSize bytes of samples.
QByteArray WavHeader(quint32 riffSize, quint32 dataSize) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << riffSize;
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4)
        << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    return bytes;
}

}  // namespace

class BadMusicTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        testsupport::InitApplication();
    }

    // kind: "file" (bytes under name), "folder", "pipe" (nobody writes it), or a path.
    // outcome: "error", or "plays" when the file holds playable sound after all.
    void aBadFileEndsInTheDevicesTextNeverACrashOrAHang_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome");
        const QString error = u"error"_s;

        const QByteArray wav = WavHeader(36 + 4000, 4000) + testsupport::Samples(1000, 3000);
        QTest::newRow("empty") << u"file"_s << u"tyhjä.mp3"_s << QByteArray() << error;
        QTest::newRow("WAV cut in its header")
            << u"file"_s << u"laulu.wav"_s << wav.left(20) << error;
        QTest::newRow("WAV cut after its format")
            << u"file"_s << u"laulu.wav"_s << wav.left(36) << error;
        QTest::newRow("MP3 cut in its tag")
            << u"file"_s << u"laulu.mp3"_s << QByteArray("ID3\x03\x00\x00\x00\x00\x0f\x76", 10)
            << error;
        QTest::newRow("MP3 cut in its first frame")
            << u"file"_s << u"laulu.mp3"_s << QByteArray("\xff\xfb\x90\x64\x00", 5) << error;
        QTest::newRow("OGG cut in its first page")
            << u"file"_s << u"laulu.ogg"_s << QByteArray("OggS\x00\x02\x00\x00", 8) << error;
        QTest::newRow("OGG page without its stream header")
            << u"file"_s << u"laulu.ogg"_s
            << QByteArray("OggS\x00\x02", 6) + QByteArray(20, '\0') + QByteArray(30, 'x') << error;
        // Six hours and more by its header, ten frames in fact: the frames play.
        QTest::newRow("WAV of a huge declared length, nearly empty")
            << u"file"_s << u"laulu.wav"_s
            << WavHeader(0xffffffffu, 0xfffffff0u) + testsupport::Samples(10, 3000) << u"plays"_s;
        QTest::newRow("folder") << u"folder"_s << u"kansio.mp3"_s << QByteArray() << error;
        QTest::newRow("named pipe, which nobody writes")
            << u"pipe"_s << u"putki.mp3"_s << QByteArray() << error;
        QTest::newRow("/dev/null") << u"/dev/null"_s << QString() << QByteArray() << error;
        QTest::newRow("/dev/zero") << u"/dev/zero"_s << QString() << QByteArray() << error;
    }
    void aBadFileEndsInTheDevicesTextNeverACrashOrAHang() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        QString path = dir.filePath(name);
        if (kind == u"file"_s) {
            testsupport::WriteFile(path, bytes);
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (kind == u"pipe"_s) {
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            path = kind;
        }
        QWidget window;
        auto* player = new MediaPlayer(&window, 0, 0, 169, 30);
        const QString good = dir.filePath(u"hyvä.wav"_s);
        testsupport::WriteWav(good, 200, 3000);
        player->SetFileName(good);
        player->Open();

        QString text;
        {
            const Watchdog watchdog(QTest::currentDataTag(), std::chrono::seconds(10));
            player->SetFileName(path);
            try {
                player->Open();
            } catch (const toolkit::Error& error) {
                text = error.text();
            }
        }
        if (outcome == u"plays"_s) {
            QCOMPARE(text, QString());
            player->Play();
            QTRY_COMPARE_WITH_TIMEOUT(player->GetMode(), MediaPlayer::Mode::Stopped, 5000);
        } else {
            QVERIFY2(!text.isEmpty(), "it opened");
            QCOMPARE(player->GetMode(), MediaPlayer::Mode::NotOpen);
        }

        // The player is as good as new.
        player->SetFileName(good);
        player->Open();
        QCOMPARE(player->GetMode(), MediaPlayer::Mode::Stopped);
    }
};

QTEST_MAIN(BadMusicTest)
#include "test_badmusic.moc"
