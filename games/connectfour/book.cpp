// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/book.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace connectfour {

namespace {
constexpr unsigned char kMagic[8] = {'K', '4', 'B', 'O', 'O', 'K', '1', '\n'};
constexpr std::size_t kHeader = sizeof kMagic + 12;
constexpr std::size_t kKeyBytes = 7;
constexpr std::size_t kEntryBytes = kKeyBytes + 1;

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

// The entries of one part, or none when they are out of order: the search
// for a key would miss it.
std::optional<std::vector<Book::Entry>> ReadPart(std::span<const unsigned char> bytes,
                                                 bool isSigned) {
    std::vector<Book::Entry> entries;
    entries.reserve(bytes.size() / kEntryBytes);
    for (std::size_t at = 0; at < bytes.size(); at += kEntryBytes) {
        const auto entry = bytes.subspan(at, kEntryBytes);
        const std::uint64_t key = Little(entry.first(kKeyBytes));
        const int value = isSigned ? static_cast<signed char>(entry[kKeyBytes]) : entry[kKeyBytes];
        if (!entries.empty() && entries.back().key >= key) {
            return std::nullopt;
        }
        entries.push_back({key, value});
    }
    return entries;
}

void PutPart(std::vector<unsigned char>& out, std::vector<Book::Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Book::Entry& a, const Book::Entry& b) { return a.key < b.key; });
    for (const Book::Entry& entry : entries) {
        PutLittle(out, entry.key, kKeyBytes);
        out.push_back(static_cast<unsigned char>(entry.value));
    }
}

std::optional<int> Find(const std::vector<Book::Entry>& entries, Position::Bits key) {
    const auto at =
        std::lower_bound(entries.begin(), entries.end(), key,
                         [](const Book::Entry& entry, Position::Bits k) { return entry.key < k; });
    if (at == entries.end() || at->key != key) {
        return std::nullopt;
    }
    return at->value;
}
}  // namespace

std::optional<Book> Book::Read(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    const std::uint64_t depth = Little(bytes.subspan(8, 4));
    const std::uint64_t values = Little(bytes.subspan(12, 4));
    const std::uint64_t moves = Little(bytes.subspan(16, 4));
    if (depth > Position::Cells || bytes.size() != kHeader + (values + moves) * kEntryBytes) {
        return std::nullopt;
    }
    auto valueEntries = ReadPart(bytes.subspan(kHeader, values * kEntryBytes), true);
    auto moveEntries = ReadPart(bytes.subspan(kHeader + values * kEntryBytes), false);
    if (!valueEntries || !moveEntries) {
        return std::nullopt;
    }
    Book book;
    book.depth_ = static_cast<int>(depth);
    book.values_ = std::move(*valueEntries);
    book.bestMoves_ = std::move(*moveEntries);
    return book;
}

std::optional<Book> Book::ReadFile(const std::filesystem::path& path) {
    // Far larger than any book: a file that is not one is not read whole.
    constexpr std::uintmax_t kMostBytes = 8 << 20;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMostBytes) {
        return std::nullopt;  // missing, a folder, or far too big
    }
    std::vector<unsigned char> bytes(size);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return Read(bytes);
}

std::vector<unsigned char> Book::Write(int depth, std::vector<Entry> values,
                                       std::vector<Entry> bestMoves) {
    std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
    PutLittle(out, static_cast<std::uint64_t>(depth), 4);
    PutLittle(out, values.size(), 4);
    PutLittle(out, bestMoves.size(), 4);
    PutPart(out, std::move(values));
    PutPart(out, std::move(bestMoves));
    return out;
}

std::optional<int> Book::Value(const Position& position) const {
    if (position.Moves() > depth_) {
        return std::nullopt;
    }
    return Find(values_, position.CanonicalKey());
}

std::optional<int> Book::BestMoves(const Position& position) const {
    const std::optional<int> moves = Find(bestMoves_, position.CanonicalKey());
    if (moves && position.Key() != position.CanonicalKey()) {
        return Mirrored(*moves);
    }
    return moves;
}

int Book::Mirrored(int moves) {
    int mirrored = 0;
    for (int c = 0; c < Position::Width; ++c) {
        if ((moves & (1 << c)) != 0) {
            mirrored |= 1 << (Position::Width - 1 - c);
        }
    }
    return mirrored;
}

}  // namespace connectfour
