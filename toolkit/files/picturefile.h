// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace toolkit {

// A picture file chosen by the player, read as input that may be anything:
// only a regular file is opened (never a folder, a device or a pipe, which
// could block); a bitmap must hold every pixel its header promises; and the
// decoder may allocate at most memoryLimitMb, whatever the header claims.
struct PictureFile {
    enum class Fault {
        None,
        NotAFile,    // a folder, a device or the like
        Truncated,   // the file ends before the pixels its header promises
        TooLarge,    // the picture would need more than the memory limit
        Unreadable,  // the file or the reader failed: see reason
    };

    QImage picture;
    // Icons keep their transparency (the picture has an alpha channel); a
    // bitmap is always opaque.
    bool transparent = false;
    Fault fault = Fault::None;
    QString reason;  // the file's or the reader's own reason, for Unreadable
    QSize size;      // the size the header claims, for TooLarge
};

// For a file of several pictures (an icon file), the one of preferredSize if
// there is one, else the first. The picture is in pixels, whatever the name.
PictureFile ReadPictureFile(const QString& path, QSize preferredSize, int memoryLimitMb);

// A picture with an alpha channel as an image control shows transparency, by
// the colour of its bottom-left pixel: every clear pixel (alpha below one
// half) takes that colour, and no other shown pixel keeps it (it moves by one
// step of blue, which nobody sees). When that corner is itself shown, it is
// the one shown pixel that goes. A picture with no clear pixel stays opaque.
struct KeyedPicture {
    QImage picture;  // opaque
    bool transparent = false;
};
KeyedPicture ColourKeyed(const QImage& picture);

}  // namespace toolkit
