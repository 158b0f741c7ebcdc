// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as the PNG files of the desktop's icon theme, at
// build time, drawn by the very code that draws the menu's window icon.
//
//   kisakulma_iconfiles FOLDER NAME SIZE...
//     writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each SIZE
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <numeric>

#include "app/icons.h"

namespace {
// Whole multiples of the picture keep its pixels square and sharp; any other
// size is averaged down from the smallest such multiple it divides, so that
// every pixel of the picture still weighs the same.
QImage AtSize(const QImage& picture, int size) {
    const int common = std::lcm(picture.width(), size);
    const QImage large =
        picture.scaled(common, common, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (common == size) {
        return large;
    }
    return large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QImage picture = icons::Kisakulma();
    for (int i = 3; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !AtSize(picture, size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
