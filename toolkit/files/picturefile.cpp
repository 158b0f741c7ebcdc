// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/files/picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

namespace toolkit {

namespace {

// Whether a bitmap file ends before the pixels its header promises. Only the
// uncompressed layouts have a size to check; the reader fails the others
// itself when they run short.
bool TruncatedBitmap(QFile& file) {
    const QByteArray head = file.peek(34);
    if (head.size() < 34 || !head.startsWith("BM")) {
        return false;  // not a bitmap, or too short for the reader to take
    }
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const qint64 offset = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(bytes + 18);
        height = qFromLittleEndian<quint16>(bytes + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
    } else {
        width = qFromLittleEndian<qint32>(bytes + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 22)));  // negative: top-down
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
        compression = qFromLittleEndian<quint32>(bytes + 30);
    }
    constexpr quint32 plain = 0;
    constexpr quint32 bitFields = 3;
    constexpr quint32 alphaBitFields = 6;
    if (compression != plain && compression != bitFields && compression != alphaBitFields) {
        return false;
    }
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0) {
        return false;  // the reader rejects these
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 pixelBytes = file.size() - offset;
    // Divided rather than multiplied: a header may claim any size at all.
    return pixelBytes < 0 || rowBytes > pixelBytes / height;
}

// An icon file holds a handful of sizes; its header may claim 65535, and the
// reader takes longer over each one the more there are, for seconds in all.
constexpr int kMostPictures = 64;

// Goes to the picture of a multi-picture file that the reader should read.
void ChoosePicture(QImageReader& reader, QSize preferredSize) {
    const int count = qMin(reader.imageCount(), kMostPictures);
    for (int i = 0; i < count; ++i) {
        if (reader.jumpToImage(i) && reader.size() == preferredSize) {
            return;
        }
    }
    if (count > 1) {
        reader.jumpToImage(0);
    }
}

// Qt's decoders take the limit from one setting of the whole program.
class AllocationLimit {
public:
    explicit AllocationLimit(int mb) : previous_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(mb);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int previous_;
};

}  // namespace

PictureFile ReadPictureFile(const QString& path, QSize preferredSize, int memoryLimitMb) {
    PictureFile result;
    if (!QFileInfo(path).isFile()) {
        result.fault = PictureFile::Fault::NotAFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.fault = PictureFile::Fault::Unreadable;
        result.reason = file.errorString();
        return result;
    }
    if (TruncatedBitmap(file)) {
        result.fault = PictureFile::Fault::Truncated;
        return result;
    }
    const AllocationLimit limit(memoryLimitMb);
    QImageReader reader(&file);
    ChoosePicture(reader, preferredSize);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(memoryLimitMb) << 20) {
        result.fault = PictureFile::Fault::TooLarge;
        result.size = size;
        return result;
    }
    const bool bitmap = reader.format() == "bmp";
    QImage picture = reader.read();
    if (picture.isNull()) {
        result.fault = PictureFile::Fault::Unreadable;
        result.reason = reader.errorString();
        return result;
    }
    // Qt's reader takes a name ending in "@2x" for a picture drawn at twice the
    // density, to be shown at half its size; a player's picture is in pixels.
    picture.setDevicePixelRatio(1);
    result.transparent = !bitmap && picture.hasAlphaChannel();
    result.picture = result.transparent ? picture.convertToFormat(QImage::Format_ARGB32)
                                        : picture.convertToFormat(QImage::Format_RGB32);
    return result;
}

KeyedPicture ColourKeyed(const QImage& picture) {
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const int bottom = keyed.height() - 1;
    auto clear = [](QRgb pixel) { return qAlpha(pixel) < 128; };
    bool anyClear = false;
    QSet<QRgb> shown;
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb pixel = keyed.pixel(x, y);
            if (clear(pixel)) {
                anyClear = true;
            } else {
                shown.insert(pixel | 0xff000000u);
            }
        }
    }
    if (!anyClear) {
        return {picture.convertToFormat(QImage::Format_RGB32), false};
    }
    const QRgb corner = keyed.pixel(0, bottom);
    QRgb key = corner | 0xff000000u;
    if (clear(corner)) {
        // A colour that no shown pixel has; there are fewer of them than tries.
        for (QRgb i = 0; shown.contains(key = 0xff000000u | (0xff00ffu ^ i)); ++i) {
        }
    }
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb pixel = keyed.pixel(x, y) | 0xff000000u;
            if (clear(keyed.pixel(x, y))) {
                keyed.setPixel(x, y, key);
            } else if (pixel == key && !(x == 0 && y == bottom)) {
                keyed.setPixel(x, y, pixel ^ 1u);
            } else {
                keyed.setPixel(x, y, pixel);
            }
        }
    }
    return {keyed.convertToFormat(QImage::Format_RGB32), true};
}

}  // namespace toolkit
