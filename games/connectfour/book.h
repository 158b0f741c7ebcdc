// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace connectfour {

// The opening book: exact values of the early positions, where a search
// would take too long.
class Book {
public:
};

}  // namespace connectfour
