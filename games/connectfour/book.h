// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "games/connectfour/position.h"

namespace connectfour {

// The opening book: the exact game value of every position of the first
// moves, up to its depth, where a search from scratch would take too long.
// A position and its mirror image share one entry.
//
// The file: the 8 bytes "K4BOOK1\n", the depth and the number of entries as
// 32-bit little-endian numbers, then the entries in rising order of key, each
// the position's canonical key in 7 little-endian bytes and its value (for
// the player to move) as one signed byte.
class Book {
public:
    struct Entry {
        Position::Bits key;  // Position::CanonicalKey
        int value;
    };

    // The book these bytes hold, or none when they are not a whole book in
    // the format above.
    static std::optional<Book> Read(std::span<const unsigned char> bytes);
    // The bytes of a book of this depth; the entries in any order.
    static std::vector<unsigned char> Write(int depth, std::vector<Entry> entries);

    // How many counters the deepest positions in it hold.
    int Depth() const { return depth_; }
    std::size_t Size() const { return entries_.size(); }

    const std::vector<Entry>& Entries() const { return entries_; }

    // The value of a position of a game still going, if the book has it.
    std::optional<int> Value(const Position& position) const;

private:
    int depth_ = 0;
    std::vector<Entry> entries_;  // by key
};

}  // namespace connectfour
