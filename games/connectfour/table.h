// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "games/connectfour/position.h"

namespace connectfour {

// The most a position can be worth, either way: a win with the first
// counter's worth of the 42 holes (see search.h). The table and the search
// both keep their values within ±MostValue.
inline constexpr int MostValue = (Position::Cells + 1) / 2;

// What the search learnt of positions it has seen: for each, a bound on its
// value (the true value is at most, or at least, this). Entries are
// overwritten freely; a lost entry only costs time.
//
// An entry keeps the low 32 bits of the key, and its slot is the key's
// remainder by the size. When the size is odd (so shares no factor with
// 2^32) and at least 2^(KeyBits − 32), the two remainders name exactly one
// key (the Chinese remainder theorem), so an entry never answers for another
// position. Any other size is refused.
class TranspositionTable {
public:
    struct Bound {
        int value;
        bool lower;  // at least value; otherwise at most
    };

    // Keys are below 2^KeyBits: 7 bits a column (Position::Key).
    static constexpr int KeyBits = Position::Width * (Position::Height + 1);
    static constexpr std::size_t SmallestSize = std::size_t{1} << (KeyBits - 32);

    static constexpr bool Fits(std::size_t size) { return size % 2 == 1 && size >= SmallestSize; }

    // About 40 MiB: 5 bytes an entry; a prime, so that keys spread evenly.
    static constexpr std::size_t DefaultSize = 8388593;

    explicit TranspositionTable(std::size_t size = DefaultSize)
        : size_(Checked(size)),
          keys_(std::make_unique<std::uint32_t[]>(size)),
          values_(std::make_unique<std::uint8_t[]>(size)) {}

    void Clear() {
        std::fill_n(keys_.get(), size_, 0u);
        std::fill_n(values_.get(), size_, std::uint8_t{0});
    }

    void PutUpper(std::uint64_t key, int value) {
        assert(-MostValue <= value && value <= MostValue);
        Put(key, value - kLowest + 1);
    }
    void PutLower(std::uint64_t key, int value) {
        assert(-MostValue <= value && value <= MostValue);
        Put(key, value - kLowest + kSpan + 2);
    }

    // Asks for a slot's memory ahead of its Get: the table is far larger than
    // the caches, and the search waits on it more than on anything else.
    void Prefetch(std::uint64_t key) const {
        const std::size_t slot = key % size_;
        __builtin_prefetch(&keys_[slot]);
        __builtin_prefetch(&values_[slot]);
    }

    std::optional<Bound> Get(std::uint64_t key) const {
        const std::size_t slot = key % size_;
        const int code = values_[slot];
        if (code == 0 || keys_[slot] != static_cast<std::uint32_t>(key)) {
            return std::nullopt;
        }
        if (code > kSpan + 1) {
            return Bound{code + kLowest - kSpan - 2, true};
        }
        return Bound{code + kLowest - 1, false};
    }

private:
    // 0 marks a free slot; upper bounds come first, lower ones after.
    static constexpr int kLowest = -MostValue;
    static constexpr int kSpan = 2 * MostValue;
    static_assert(2 * kSpan + 2 <= 255, "a bound is one byte");

    static std::size_t Checked(std::size_t size) {
        if (!Fits(size)) {
            throw std::invalid_argument("a table size that lets one entry answer for two keys");
        }
        return size;
    }

    void Put(std::uint64_t key, int code) {
        const std::size_t slot = key % size_;
        keys_[slot] = static_cast<std::uint32_t>(key);
        values_[slot] = static_cast<std::uint8_t>(code);
    }

    std::size_t size_;
    std::unique_ptr<std::uint32_t[]> keys_;
    std::unique_ptr<std::uint8_t[]> values_;
};

static_assert(TranspositionTable::Fits(TranspositionTable::DefaultSize));

}  // namespace connectfour
