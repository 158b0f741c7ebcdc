// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace connectfour {

class Book;

// Where the opening book installed with the program lies: the data folder
// beside the program's folder.
QString InstalledBookPath();

// The book in this file: none when the file is missing or damaged, and then
// Mestari searches from the first move.
std::shared_ptr<const Book> LoadBook(const QString& path);

}  // namespace connectfour
