// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/bookfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <filesystem>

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
    auto book = Book::ReadFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    return book ? std::make_shared<const Book>(std::move(*book)) : nullptr;
}

}  // namespace connectfour
