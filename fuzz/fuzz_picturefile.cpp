// SPDX-License-Identifier: GPL-3.0-or-later
// The picture file of Ammu, any bytes under a name the player chose: read as
// the game reads it, with its memory limit. libFuzzer's own limits (set by
// bench/fuzz.sh) turn an allocation above the limit or a hang into a finding.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "toolkit/files/picturefile.h"

namespace {

// Ammu's own figures.
constexpr int kPictureSize = 32;
constexpr int kMemoryLimitMb = 4;

QString& Path() {
    static QString path;
    return path;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where it can be: the file is rewritten at every run.
    const QString folder =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    Path() = QDir(folder).filePath(QStringLiteral("kisakulma-fuzz-%1.kuva").arg(getpid()));
    std::atexit([] { QFile::remove(Path()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile file(Path());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            Fail("the fuzzer's own file cannot be written");
        }
    }
    const toolkit::PictureFile read =
        toolkit::ReadPictureFile(Path(), QSize(kPictureSize, kPictureSize), kMemoryLimitMb);
    if (read.fault != toolkit::PictureFile::Fault::None) {
        return 0;
    }
    if (read.picture.isNull()) {
        Fail("a picture was read without a fault but it is empty");
    }
    if (qint64(read.picture.sizeInBytes()) > qint64(kMemoryLimitMb) << 20) {
        Fail("a picture bigger than the limit was read");
    }
    // The rest of what Ammu does with it.
    const QImage corner = read.picture.copy(0, 0, qMin(read.picture.width(), kPictureSize),
                                            qMin(read.picture.height(), kPictureSize));
    if (read.transparent) {
        toolkit::ColourKeyed(corner);
    }
    return 0;
}
