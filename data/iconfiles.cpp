// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the scalable icon as the PNG files of the desktop's icon theme, at
// build time, so that every size is drawn afresh from the shapes rather than
// enlarged from a small picture.
//
//   kisakulma_iconfiles SVG FOLDER NAME SIZE...
//     writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each SIZE
#include <QDir>
#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

#include "data/rendericon.h"

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SVG FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: cannot read the icon %s\n", argv[0], argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !RenderIcon(svg, size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
