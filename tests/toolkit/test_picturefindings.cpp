// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files that the fuzzer (fuzz/fuzz_picturefile.cpp) found to hang or
// break the reader, kept so that they never come back. Each is read as Ammu
// reads a player's picture file.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "toolkit/files/picturefile.h"

using namespace Qt::Literals::StringLiterals;
using toolkit::PictureFile;
using toolkit::ReadPictureFile;

Q_DECLARE_METATYPE(PictureFile::Fault)

class PictureFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFindingIsReadSoonWithoutHarm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureFile::Fault>("fault");
        // An icon directory claiming 46340 pictures, and one claiming 64687:
        // the reader looked at every one for the 32 x 32 one, for seconds.
        QTest::newRow("icon of 46340 pictures")
            << QByteArray::fromBase64(
                   "AAABAAS1AADrAAEAAAAAACAAGAAAMgAA//8A9wAAACAA/"
                   "wkJCQAEAAAAAAABAK8AAgIAAAEAIABAAAAA"
                   "FgEAAADw8PDw8AAAAAcAAAAAAAAoAAABAAIA6urq6uoAAAQAAAABACAA")
            << PictureFile::Fault::Unreadable;
        QTest::newRow("icon of 64687 pictures")
            << QByteArray::fromBase64(
                   "AAABAK/"
                   "8AQIAAAEAIABAAAAAFgAAACgAAEECAAAABAAAAP9CTf8AAP8BACAAAAAAABgAAAAAAAAAAAAA"
                   "AAAAAA==")
            << PictureFile::Fault::Unreadable;
    }
    void everyFindingIsReadSoonWithoutHarm() {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureFile::Fault, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kuva.ico"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        QElapsedTimer clock;
        clock.start();
        const PictureFile read = ReadPictureFile(path, QSize(32, 32), 4);
        // Milliseconds when sound, even on a loaded machine; the fault took a
        // second here and ten under the sanitizers.
        QVERIFY2(clock.elapsed() < 300, qPrintable(u"%1 ms"_s.arg(clock.elapsed())));
        QCOMPARE(read.fault, fault);
    }
};

QTEST_GUILESS_MAIN(PictureFindingsTest)
#include "test_picturefindings.moc"
