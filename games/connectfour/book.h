// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "games/connectfour/position.h"

namespace connectfour {

// The opening book, where a search from scratch would take too long: the
// exact game value of every position of a game still going up to its depth,
// and beyond that, for positions on the way of Mestari's own games, the
// moves of the best value. A position and its mirror image share an entry.
//
// The values need no keys: each number of counters d has a slot for every
// way of filling its columns, in a fixed order. The columns' heights (one of
// each mirror pair, the smaller read as a number in base 7, column 1 first)
// come in rising order; within them, the holes taken are counted from column
// 1 upwards, and the set of holes the first player holds is ranked in the
// combinatorial number system among all C(d, ⌈d/2⌉) such sets. A slot's byte
// is 0 for no position of a game (unreachable, or already won), else the
// value for the player to move plus MostValue + 1.
//
// The file: the 8 bytes "K4BOOK2\n"; the depth and the number of best moves
// as 32-bit little-endian numbers; a 64-bit little-endian checksum (FNV-1a)
// of everything after it; then the slots of 0, 1, … depth counters; then the
// best moves in rising order of key, each the position's canonical key in 7
// little-endian bytes and a byte of best moves, bit c for column c + 1.
class Book {
public:
    struct Entry {
        Position::Bits key;  // Position::CanonicalKey
        int value;           // or the best moves
    };

    // The deepest book the layout is made for: 11 MB of slots at 12 counters.
    static constexpr int MostDepth = 12;

    // The book these bytes hold, or none when they are not a whole, sound
    // book: every slot a value the position can have, every best move an open
    // column of a position past the values, the checksum right.
    static std::optional<Book> Read(std::span<const unsigned char> bytes);
    // The book in this file: none when the file is missing, unreadable or
    // not a sound book.
    static std::optional<Book> ReadFile(const std::filesystem::path& path);
    // The bytes of a book of this depth: the values of every position of a
    // game still going up to the depth (by canonical key, in any order), and
    // best moves past them.
    static std::vector<unsigned char> Write(int depth, const std::vector<Entry>& values,
                                            std::vector<Entry> bestMoves = {});

    // Every position of a game still going with this many counters or fewer
    // has its value.
    int Depth() const { return depth_; }
    const std::vector<Entry>& BestMoves() const { return bestMoves_; }

    // The value of a position of a game still going, if the book has it.
    std::optional<int> Value(const Position& position) const;
    // The best moves of a position, bit c for column c + 1, if the book has them.
    std::optional<int> BestMoves(const Position& position) const;

    // The best moves as the position's mirror image has them.
    static int Mirrored(int moves);

    // The layout: how many slots the positions of d counters have, and where
    // in those a position lies.
    static std::size_t Slots(int counters);
    static std::size_t SlotOf(const Position& position);

private:
    int depth_ = 0;
    std::vector<std::uint8_t> slots_;  // of every number of counters up to the depth
    std::vector<std::size_t> first_;   // where each number of counters begins
    std::vector<Entry> bestMoves_;     // by key
};

}  // namespace connectfour
