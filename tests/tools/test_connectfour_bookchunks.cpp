// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "tools/connectfour-book/chunks.h"

using namespace connectfour::bookmaker;
namespace fs = std::filesystem;

class TestBookChunks : public QObject {
    Q_OBJECT
private slots:
    // A disk gone full: the write fails, and no chunk is there to be taken
    // as finished.
    void aChunkThatCannotBeWrittenWholeIsNotThere() {
        if (!fs::exists("/dev/full")) {
            QSKIP("no /dev/full here to stand for a full disk");
        }
        QTemporaryDir folder;
        const fs::path chunk = fs::path(folder.path().toStdString()) / "values11-00000.txt";
        fs::create_symlink("/dev/full", chunk.string() + ".part");
        QVERIFY(!WriteWhole(chunk, std::string(4000, '5') + '\n'));
        QVERIFY(!fs::exists(chunk));
        QVERIFY(!fs::exists(fs::symlink_status(chunk.string() + ".part")));
    }

    // Only a chunk of exactly its positions' characters counts: one cut
    // short, or run on, is searched again.
    void aPackedChunkIsReadOnlyWhole() {
        QTemporaryDir folder;
        const fs::path chunk = fs::path(folder.path().toStdString()) / "values11-00000.txt";
        QVERIFY(WriteWhole(chunk, "5566\n"));
        QCOMPARE(ReadPackedChunk(chunk, 4), std::optional<std::string>("5566"));
        QVERIFY(!ReadPackedChunk(chunk, 5));
        QVERIFY(!ReadPackedChunk(chunk, 3));
        std::ofstream(chunk, std::ios::binary) << "556";
        QVERIFY(!ReadPackedChunk(chunk, 4));
        std::ofstream(chunk, std::ios::binary) << "5566\n7";
        QVERIFY(!ReadPackedChunk(chunk, 4));
        QVERIFY(!ReadPackedChunk(chunk.string() + "-missing", 4));
    }
};

QTEST_APPLESS_MAIN(TestBookChunks)
#include "test_connectfour_bookchunks.moc"
