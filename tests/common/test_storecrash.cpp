// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score tables against the worst a player's machine does to them: the
// program killed in the middle of a write, and a disk that is full or refuses
// the write.

#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "common/highscoretable.h"
#include "common/settingsfile.h"
#include "common/settingsstore.h"
#include "tests/support/testsupport.h"
#include "toolkit/error.h"
#include "toolkit/event.h"

using namespace Qt::Literals::StringLiterals;
namespace {

const QString kSection = u"VäritN"_s;
const HighScoreLayout kLayout{u"Värit"_s, {u"Piste1"_s, u"Piste2"_s, u"Piste3"_s}};

// Table n: every one of its six values tells n, and long names make the file
// big enough that a write takes a while.
HighScoreTable Table(int n) {
    HighScoreTable table;
    for (int i = 0; i < 3; ++i) {
        table.places[i].name = u"Pelaaja %1.%2 "_s.arg(n).arg(i + 1).repeated(20).trimmed();
        table.places[i].score = 3 * n - i;
    }
    return table;
}

// A copy of this process that stores table 1, 2, 3 … without end and tells
// the pipe each n once table n is stored, for the test to kill at any moment.
// A fork rather than a program of its own: it starts in a millisecond, so a
// few hundred kills take seconds.
struct Writer {
    pid_t pid = -1;
    int told = -1;

    Writer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // Says it runs: a fork of a large process (under the sanitizers
            // above all) takes long enough to swallow the whole kill window.
            if (write(fds[1], "0\n", 2) != 2) {
                _exit(1);
            }
            try {
                for (int n = 1;; ++n) {
                    SettingsStore store;
                    StoreTable(store, kLayout, kSection, Table(n));
                    const QByteArray line = QByteArray::number(n) + '\n';
                    if (write(fds[1], line.constData(), line.size()) != line.size()) {
                        _exit(1);
                    }
                }
            } catch (...) {
                _exit(1);
            }
        }
        close(fds[1]);
        told = fds[0];
    }
    ~Writer() {
        if (pid > 0) {
            Kill();  // a test that failed half-way leaves no writer behind
        }
        if (told >= 0) {
            close(told);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Kills it; true when it was still writing.
    bool Kill() {
        kill(pid, SIGKILL);
        int status = 0;
        const bool killed = waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
        pid = -1;
        return killed;
    }
    // Waits until it runs; false if it never did.
    bool Started() {
        char said[2];
        return read(told, said, 2) == 2 && said[0] == '0';
    }
    // The last table it said it stored, 0 if none.
    int LastTold() {
        QByteArray all;
        char buffer[4096];
        for (ssize_t got; (got = read(told, buffer, sizeof buffer)) > 0;) {
            all.append(buffer, got);
        }
        const QList<QByteArray> lines = all.split('\n');
        return lines.size() >= 2 ? lines[lines.size() - 2].toInt() : 0;
    }
};

QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The n of the table the store holds, or -1 when its six values are not one table.
int StoredTable() {
    const HighScoreTable table = LoadTable(SettingsStore(), kLayout, kSection);
    const int n = table.places[0].score / 3;
    return table == Table(n) ? n : -1;
}

// A small file system of its own for the store, so that it can be filled or
// made read-only; only root may mount one.
class Tmpfs {
public:
    explicit Tmpfs(const QString& path, const char* size = "size=64k") : path_(path), size_(size) {
        mounted_ = geteuid() == 0 && mount("tmpfs", qPrintable(path), "tmpfs", 0, size) == 0;
    }
    ~Tmpfs() {
        if (mounted_) {
            umount(qPrintable(path_));
        }
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool mounted() const { return mounted_; }
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", qPrintable(path_), "tmpfs", flags, size_) == 0;
    }

private:
    QString path_;
    const char* size_;
    bool mounted_ = false;
};

// Fills the file system of path with one file, and then gives back keepFree
// bytes; true when exactly that much is free.
bool Fill(const QString& path, qint64 keepFree) {
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    if (!filler.resize(qMax<qint64>(0, filler.size() - keepFree))) {
        return false;
    }
    struct statvfs disk;
    return statvfs(qPrintable(path), &disk) == 0 &&
           qint64(disk.f_bavail * disk.f_frsize) == keepFree;
}

}  // namespace

class TestStoreCrash : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aKilledWriterLeavesTheOldOrTheNewTableWhole();
    void aFullOrRefusingDiskKeepsThePreviousFile_data();
    void aFullOrRefusingDiskKeepsThePreviousFile();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void TestStoreCrash::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(u"asetukset.ini"_s);
    SettingsStore::SetLocation(path_);
}

void TestStoreCrash::cleanup() {
    SettingsStore::SetLocation(QString());
    dir_.reset();
}

void TestStoreCrash::aKilledWriterLeavesTheOldOrTheNewTableWhole() {
    // In memory where it may be: a disk's sync at every write would make the
    // kills take minutes, and what a kill leaves behind is the same.
    const QString folder = dir_->filePath(u"kansio"_s);
    QVERIFY(QDir().mkdir(folder));
    const Tmpfs memory(folder, "size=4m");
    path_ = QDir(folder).filePath(u"asetukset.ini"_s);
    SettingsStore::SetLocation(path_);
    {
        SettingsStore store;
        store.WriteText(u"Musiikki"_s, u"polku"_s, u"/home/pelaaja/laulu.mp3"_s);
        StoreTable(store, kLayout, kSection, Table(0));
    }
    QRandomGenerator random(20261216);
    const int kills = 300;
    int stored = 0;  // the table in the file before this writer started
    int midWrite = 0;
    int emptyLocks = 0;
    for (int kill = 0; kill < kills; ++kill) {
        Writer writer;
        QVERIFY(writer.pid > 0);
        QVERIFY(writer.Started());
        // At a random moment: some kills land before it has stored a table,
        // many while it holds the lock, some as it replaces the file.
        QThread::usleep(random.bounded(8000));
        QVERIFY(writer.Kill());

        // The last table the writer said it stored, and the one it may have
        // stored after that before it could say so.
        const int last = writer.LastTold();
        const QList<int> possible = last > 0 ? QList<int>{last, last + 1} : QList<int>{stored, 1};
        const QFileInfo lock(path_ + u".lock"_s);
        midWrite += lock.exists();

        QList<SettingsFileValue> values;
        const QByteArray bytes = ReadRaw(path_);
        QVERIFY2(ParseSettingsFile(bytes, values), bytes.constData());
        QCOMPARE(SettingsStore().ReadText(u"Musiikki"_s, u"polku"_s, QString()),
                 u"/home/pelaaja/laulu.mp3"_s);
        stored = StoredTable();
        QVERIFY2(possible.contains(stored),
                 qPrintable(u"kill %1: table %2 where %3 or %4"_s.arg(kill)
                                .arg(stored)
                                .arg(possible[0])
                                .arg(possible[1])));

        // A kill between creating the lock and filling it leaves it empty. A
        // store waits for such a lock to age a quarter second: every tenth
        // time it does so here, the others it meets as the next start of the
        // program would, later.
        if (lock.exists() && lock.size() == 0 && emptyLocks++ % 10 != 0) {
            QFile aged(lock.filePath());
            QVERIFY(aged.open(QIODevice::ReadWrite));
            QVERIFY(aged.setFileTime(QDateTime::currentDateTime().addSecs(-1),
                                     QFileDevice::FileModificationTime));
        }
        const QByteArray held = ReadRaw(lock.filePath());
        try {
            SettingsStore().WriteFlag(u"Ohjelma"_s, u"käytetty"_s, true);
        } catch (const toolkit::Error& error) {
            QFAIL(qPrintable(u"kill %1: %2 (the lock held \"%3\")"_s.arg(kill).arg(
                error.text(), QString::fromUtf8(held.toPercentEncoding(" \n")))));
        }
    }
    // Qt's save file may leave its copy under a name of its own when a kill
    // lands between naming it and putting it in place: a few lost bytes, and
    // never the store's own file.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeOne(u"asetukset.ini"_s);
    const QRegularExpression saveFileCopy(u"^asetukset\\.ini\\.[A-Za-z0-9]{6}$"_s);
    for (const QString& name : left) {
        QVERIFY2(saveFileCopy.match(name).hasMatch(), qPrintable(name));
    }
    qInfo(
        "%d kills: %d while the writer held the lock, %d of them before it had filled it; "
        "%d copies of the save file left",
        kills, midWrite, emptyLocks, int(left.size()));
    QVERIFY2(midWrite > kills / 5, "the kills should land in the middle of writes");
}

void TestStoreCrash::aFullOrRefusingDiskKeepsThePreviousFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a full disk") << u"full"_s;
    QTest::newRow("room for the lock only") << u"lock only"_s;
    QTest::newRow("a write refused") << u"refused"_s;
}

void TestStoreCrash::aFullOrRefusingDiskKeepsThePreviousFile() {
    QFETCH(QString, how);
    const QString folder = dir_->filePath(u"kansio"_s);
    QVERIFY(QDir().mkdir(folder));
    Tmpfs disk(folder);
    if (how != u"refused"_s && !disk.mounted()) {
        QSKIP("filling a disk needs a small file system of its own, which only root may mount");
    }
    const QString path = QDir(folder).filePath(u"asetukset.ini"_s);
    SettingsStore::SetLocation(path);
    {
        SettingsStore store;
        store.WriteText(u"Musiikki"_s, u"polku"_s, u"/home/pelaaja/laulu.mp3"_s);
        StoreTable(store, kLayout, kSection, Table(1));
    }
    const QByteArray before = ReadRaw(path);

    const QString filler = dir_->filePath(u"kansio/täyte"_s);
    if (how == u"full"_s) {
        QVERIFY(Fill(filler, 0));
    } else if (how == u"lock only"_s) {
        QVERIFY(Fill(filler, 4096));
    } else if (disk.mounted()) {
        QVERIFY(disk.SetReadOnly(true));
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    testsupport::MessageRecorder messages;
    QVERIFY(!toolkit::Dispatch([] {
        SettingsStore store;
        StoreTable(store, kLayout, kSection, Table(2));
    }));
    QCOMPARE(messages.errors(),
             QStringList{u"Asetuksia ei voitu tallentaa tiedostoon \"%1\"."_s.arg(path)});
    QCOMPARE(ReadRaw(path), before);
    QCOMPARE(StoredTable(), 1);

    if (how == u"refused"_s) {
        if (disk.mounted()) {
            QVERIFY(disk.SetReadOnly(false));
        } else {
            QVERIFY(QFile::setPermissions(folder,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    } else {
        QVERIFY(QFile::remove(filler));
    }
    SettingsStore store;
    StoreTable(store, kLayout, kSection, Table(2));
    QCOMPARE(StoredTable(), 2);
    QCOMPARE(store.ReadText(u"Musiikki"_s, u"polku"_s, QString()), u"/home/pelaaja/laulu.mp3"_s);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"asetukset.ini"_s});
}

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "test_storecrash.moc"
