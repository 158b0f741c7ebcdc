// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "games/connectfour/position.h"

namespace connectfour {

// The opening book, where a search from scratch would take too long: the
// exact game value of every position of the first moves, up to its depth,
// and beyond that, for positions on the way of Mestari's own games, the
// moves of the best value. A position and its mirror image share one entry.
//
// The file: the 8 bytes "K4BOOK1\n"; the depth, the number of values and the
// number of best moves as 32-bit little-endian numbers; then the values and
// then the best moves, each part in rising order of key. An entry is the
// position's canonical key in 7 little-endian bytes and one byte: the value
// for the player to move, signed, or the best moves of the position the key
// names, bit c for column c + 1.
class Book {
public:
    struct Entry {
        Position::Bits key;  // Position::CanonicalKey
        int value;           // or the best moves
    };

    // The book these bytes hold, or none when they are not a whole book in
    // the format above.
    static std::optional<Book> Read(std::span<const unsigned char> bytes);
    // The book in this file: none when the file is missing, unreadable or
    // not a book.
    static std::optional<Book> ReadFile(const std::filesystem::path& path);
    // The bytes of a book of this depth; the entries in any order.
    static std::vector<unsigned char> Write(int depth, std::vector<Entry> values,
                                            std::vector<Entry> bestMoves = {});

    // Every position of a game still going with this many counters or fewer
    // has its value.
    int Depth() const { return depth_; }
    const std::vector<Entry>& Values() const { return values_; }
    const std::vector<Entry>& BestMoves() const { return bestMoves_; }

    // The value of a position of a game still going, if the book has it.
    std::optional<int> Value(const Position& position) const;
    // The best moves of a position, bit c for column c + 1, if the book has them.
    std::optional<int> BestMoves(const Position& position) const;

    // The best moves as the position's mirror image has them.
    static int Mirrored(int moves);

private:
    int depth_ = 0;
    std::vector<Entry> values_;     // by key
    std::vector<Entry> bestMoves_;  // by key
};

}  // namespace connectfour
