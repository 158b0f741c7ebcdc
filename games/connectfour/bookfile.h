// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace connectfour {

class Book;

// The opening book installed with the program, read from its file: none
// when the file is missing or damaged, and then Mestari searches from the
// first move.
std::shared_ptr<const Book> LoadInstalledBook();

}  // namespace connectfour
