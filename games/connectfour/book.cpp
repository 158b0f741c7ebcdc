// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/book.h"

#include <algorithm>
#include <cstring>

namespace connectfour {

namespace {
constexpr unsigned char kMagic[8] = {'K', '4', 'B', 'O', 'O', 'K', '1', '\n'};
constexpr std::size_t kHeader = sizeof kMagic + 8;
constexpr std::size_t kKeyBytes = 7;
constexpr std::size_t kEntryBytes = kKeyBytes + 1;
// The deepest book the format allows: a key of 7 bytes holds 49 bits.
constexpr int kMostDepth = Position::Cells;

std::uint64_t Little(std::span<const unsigned char> bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
}

void PutLittle(std::vector<unsigned char>& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}
}  // namespace

std::optional<Book> Book::Read(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    const std::uint64_t depth = Little(bytes.subspan(8, 4));
    const std::uint64_t count = Little(bytes.subspan(12, 4));
    if (depth > kMostDepth || bytes.size() != kHeader + count * kEntryBytes) {
        return std::nullopt;
    }
    Book book;
    book.depth_ = static_cast<int>(depth);
    book.entries_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto entry = bytes.subspan(kHeader + i * kEntryBytes, kEntryBytes);
        const std::uint64_t key = Little(entry.first(kKeyBytes));
        const int value = static_cast<signed char>(entry[kKeyBytes]);
        // Out of order, the search for a key would miss it.
        if (!book.entries_.empty() && book.entries_.back().key >= key) {
            return std::nullopt;
        }
        book.entries_.push_back({key, value});
    }
    return book;
}

std::vector<unsigned char> Book::Write(int depth, std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
    PutLittle(out, static_cast<std::uint64_t>(depth), 4);
    PutLittle(out, entries.size(), 4);
    for (const Entry& entry : entries) {
        PutLittle(out, entry.key, kKeyBytes);
        out.push_back(static_cast<unsigned char>(static_cast<signed char>(entry.value)));
    }
    return out;
}

std::optional<int> Book::Value(const Position& position) const {
    if (position.Moves() > depth_) {
        return std::nullopt;
    }
    const Position::Bits key = position.CanonicalKey();
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, Position::Bits k) { return entry.key < k; });
    if (at == entries_.end() || at->key != key) {
        return std::nullopt;
    }
    return at->value;
}

}  // namespace connectfour
