// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/bookfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "games/connectfour/book.h"

namespace connectfour {

QString InstalledBookPath() {
    // /usr/share for /usr/games or /usr/bin, and the build folder's share/
    // for a program run from the build.
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../share/kisakulma/" KISAKULMA_BOOK_NAME)));
}

std::shared_ptr<const Book> LoadBook(const QString& path) {
    QFile file(path);
    // Far larger than any book: a file that is not one is not read whole.
    constexpr qint64 kMostBytes = 8 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostBytes) {
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    auto book = Book::Read(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())));
    return book ? std::make_shared<const Book>(std::move(*book)) : nullptr;
}

}  // namespace connectfour
