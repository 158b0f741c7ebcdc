// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace connectfour {

// What the search learnt of positions it has seen: for each, a bound on its
// value (the true value is at most, or at least, this). Entries are
// overwritten freely; a lost entry only costs time.
//
// The table's size is a prime, and an entry keeps the low 32 bits of the key:
// with the key's remainder by the size (its slot), that names one key of up
// to 55 bits, so an entry never answers for another position.
class TranspositionTable {
public:
    struct Bound {
        int value;
        bool lower;  // at least value; otherwise at most
    };

    // About 40 MiB: 5 bytes an entry.
    static constexpr std::size_t DefaultSize = 8388593;

    explicit TranspositionTable(std::size_t size = DefaultSize)
        : size_(size),
          keys_(std::make_unique<std::uint32_t[]>(size)),
          values_(std::make_unique<std::uint8_t[]>(size)) {}

    void Clear() {
        std::fill_n(keys_.get(), size_, 0u);
        std::fill_n(values_.get(), size_, std::uint8_t{0});
    }

    void PutUpper(std::uint64_t key, int value) { Put(key, value - kLowest + 1); }
    void PutLower(std::uint64_t key, int value) { Put(key, value - kLowest + kSpan + 2); }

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
    // Values run from −18 to 18 (a counter's worth of the 42 holes either
    // way); 0 marks a free slot, upper bounds come first, lower ones after.
    static constexpr int kLowest = -18;
    static constexpr int kSpan = 36;

    void Put(std::uint64_t key, int code) {
        const std::size_t slot = key % size_;
        keys_[slot] = static_cast<std::uint32_t>(key);
        values_[slot] = static_cast<std::uint8_t>(code);
    }

    std::size_t size_;
    std::unique_ptr<std::uint32_t[]> keys_;
    std::unique_ptr<std::uint8_t[]> values_;
};

}  // namespace connectfour
