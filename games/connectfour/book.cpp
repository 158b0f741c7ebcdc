// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/book.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

#include "games/connectfour/table.h"

namespace connectfour {

namespace {
// A written book is this magic, the depth and the number of best-move entries in 4 bytes each, an
// 8-byte checksum, one byte for each slot, then 8-byte entries of a 7-byte key and a byte of
// moves. Read and Write must agree on every offset.
constexpr unsigned char kMagic[8] = {'K', '4', 'B', 'O', 'O', 'K', '2', '\n'};
constexpr std::size_t kHeader = sizeof kMagic + 16;
constexpr std::size_t kKeyBytes = 7;
constexpr std::size_t kEntryBytes = kKeyBytes + 1;
constexpr int kWidth = Position::Width;
// A slot holds its value plus MostValue + 1, so -MostValue is stored as 1 and 0 stays free to mean
// that no position was written there.
constexpr int kNoPosition = 0;

// Goes from the last byte to the first, so the first ends up least significant: 34 12 in hex gives
// 0x1234. More than 8 bytes would lose the last ones.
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

// 64-bit FNV-1a, whose multiplication wraps modulo 2^64 by design. Changing the order of the xor
// and the multiplication would make every existing book fail Read.
std::uint64_t Checksum(std::span<const unsigned char> bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (const unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211u;
    }
    return hash;
}

// The least and most a position of this many counters can be worth: a win
// comes with the winner's fourth counter at the soonest, and with the
// player to move's next, or the other's next after that.
int WorthOfWinWith(int counter) {
    return 22 - std::max(4, counter);
}
// The other player has dropped (counters + 1) / 2 already and wins with the next at the soonest:
// after 7 counters that is their 5th, so the least is -(22 - 5) = -17.
int LeastValue(int counters) {
    return -WorthOfWinWith((counters + 1) / 2 + 1);
}
// The player to move has dropped counters / 2: after 7 that is 3, the next makes 4, and the most
// is 22 - 4 = 18.
int MostValueAt(int counters) {
    return WorthOfWinWith(counters / 2 + 1);
}

// C(n, k) for the ranks of the first player's holes.
struct Binomials {
    // Entries with k > n stay 0 from the initializer, and SlotOf relies on it: a first counter in
    // hole 0 adds C(0, 1) = 0 to the rank.
    std::uint64_t of[Position::Cells + 1][Position::Cells + 1] = {};
    constexpr Binomials() {
        for (int n = 0; n <= Position::Cells; ++n) {
            of[n][0] = 1;
            for (int k = 1; k <= n; ++k) {
                of[n][k] = of[n - 1][k - 1] + (k < n ? of[n - 1][k] : 0);
            }
        }
    }
};
constexpr Binomials kChoose;

// Columns' heights as one number in base 7, column 1 first.
constexpr int kHeightCodes = 823543;  // 7^7

// Column 1 is the most significant digit, so a lone counter in column 1 gives 7^6 = 117649 and one
// in column 7 gives 1.
int HeightCode(const std::array<int, kWidth>& heights) {
    int code = 0;
    for (const int height : heights) {
        code = code * (Position::Height + 1) + height;
    }
    return code;
}

std::array<int, kWidth> Heights(const Position& position) {
    std::array<int, kWidth> heights{};
    for (int c = 0; c < kWidth; ++c) {
        heights[c] = std::popcount(position.Taken() & Position::ColumnOf(c));
    }
    return heights;
}

std::array<int, kWidth> Reversed(std::array<int, kWidth> heights) {
    std::reverse(heights.begin(), heights.end());
    return heights;
}

// Where each kept set of heights begins among the slots of its number of
// counters, and how many slots each number of counters has.
struct Layout {
    // UINT32_MAX marks heights that have no slots of their own: too many counters, or a mirror
    // image with the smaller code.
    std::vector<std::uint32_t> start = std::vector<std::uint32_t>(kHeightCodes, UINT32_MAX);
    std::array<std::size_t, Book::MostDepth + 1> slots{};

    Layout() {
        for (int code = 0; code < kHeightCodes; ++code) {
            std::array<int, kWidth> heights{};
            int sum = 0;
            // The last column is the lowest digit, so the digits are taken off from the right,
            // undoing HeightCode.
            for (int c = kWidth, rest = code; c-- > 0; rest /= Position::Height + 1) {
                heights[c] = rest % (Position::Height + 1);
                sum += heights[c];
            }
            // Of two mirrored sets of heights only the smaller code is kept; a symmetric set
            // equals its mirror and is kept too. One counter thus has 4 sets, for columns 4 to 7.
            if (sum <= Book::MostDepth && code <= HeightCode(Reversed(heights))) {
                start[code] = static_cast<std::uint32_t>(slots[sum]);
                // With the heights fixed, a position is settled by which holes are the first
                // player's, (sum + 1) / 2 of them. Three counters give C(3, 2) = 3 slots.
                slots[sum] += kChoose.of[sum][(sum + 1) / 2];
            }
        }
    }
};

// Built on the first call and shared afterwards; going through all 823543 codes is too much to
// repeat for each lookup.
const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// The entries of the best moves, or none when they are out of order (the
// search for a key would miss it) or one is not sound.
std::optional<std::vector<Book::Entry>> ReadBestMoves(std::span<const unsigned char> bytes,
                                                      int depth) {
    std::vector<Book::Entry> entries;
    entries.reserve(bytes.size() / kEntryBytes);
    // The length must be a multiple of kEntryBytes, or the last subspan would run past the end;
    // Read's size check ensures it.
    for (std::size_t at = 0; at < bytes.size(); at += kEntryBytes) {
        const auto entry = bytes.subspan(at, kEntryBytes);
        const std::uint64_t key = Little(entry.first(kKeyBytes));
        const int moves = entry[kKeyBytes];
        if (!entries.empty() && entries.back().key >= key) {
            return std::nullopt;
        }
        // A key of a position of a game still going, past the values, one of
        // its mirror pair; moves among its open columns, at least one.
        const Position position = Position::FromKey(key);
        // Comparing the key with the one made again from the position refuses numbers that merely
        // look like keys.
        if (position.Key() != key || position.CanonicalKey() != key || position.Moves() < depth ||
            position.Moves() >= Position::Cells || Position::HasFour(position.Own()) ||
            Position::HasFour(position.Own() ^ position.Taken()) || moves == 0 ||
            moves >= 1 << kWidth) {
            return std::nullopt;
        }
        for (int c = 0; c < kWidth; ++c) {
            if ((moves >> c & 1) != 0 && !position.CanPlay(c)) {
                return std::nullopt;
            }
        }
        entries.push_back({key, moves});
    }
    return entries;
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

// Running totals with one element past the last depth: first[d] to first[d + 1] bounds the slots
// of d counters, and back() is their total. Depth 1 gives 0, 1, 5.
std::vector<std::size_t> Firsts(int depth) {
    std::vector<std::size_t> first(static_cast<std::size_t>(depth) + 2);
    for (int d = 0; d <= depth; ++d) {
        first[d + 1] = first[d] + Book::Slots(d);
    }
    return first;
}
}  // namespace

std::size_t Book::Slots(int counters) {
    return TheLayout().slots.at(static_cast<std::size_t>(counters));
}

// The slot counts from the start of the block for the position's number of counters, so callers
// add first[d]. The position may have at most MostDepth counters, since deeper heights have no
// start in the layout.
std::size_t Book::SlotOf(const Position& position) {
    std::array<int, kWidth> heights = Heights(position);
    int code = HeightCode(heights);
    Position seen = position;
    // Position and heights must be turned round together, as the ranking below walks one by the
    // other. Symmetric heights are left alone, so such a position and its mirror can have
    // different slots.
    if (const int mirrored = HeightCode(Reversed(heights)); mirrored < code) {
        seen = Position::FromKey(position.MirrorKey());
        heights = Reversed(heights);
        code = mirrored;
    }
    // The first player's holes, ranked among the holes taken.
    const Position::Bits first = seen.Moves() % 2 == 0 ? seen.Own() : seen.Own() ^ seen.Taken();
    std::uint64_t rank = 0;
    int hole = 0;
    int held = 0;
    for (int c = 0; c < kWidth; ++c) {
        for (int r = 0; r < heights[c]; ++r, ++hole) {
            if ((first >> (c * (Position::Height + 1) + r) & 1) != 0) {
                // The n-th of the first player's counters, in hole h, adds C(h, n), which gives
                // each choice of holes its own rank from 0 up without gaps. Among three holes, {0,
                // 1} ranks 0, {0, 2} ranks 1 and {1, 2} ranks 2.
                rank += kChoose.of[hole][++held];
            }
        }
    }
    return TheLayout().start[static_cast<std::size_t>(code)] + static_cast<std::size_t>(rank);
}

std::optional<Book> Book::Read(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    const std::uint64_t depth = Little(bytes.subspan(8, 4));
    const std::uint64_t moves = Little(bytes.subspan(12, 4));
    // Must come before Firsts, because Slots throws for a depth beyond the layout.
    if (depth > MostDepth) {
        return std::nullopt;
    }
    const std::vector<std::size_t> first = Firsts(static_cast<int>(depth));
    const std::size_t slots = first.back();
    // The exact size is settled before any slot or entry is touched, so the indexing below stays
    // inside the bytes. The count is at most 32 bits wide, so the product cannot overflow 64.
    if (bytes.size() != kHeader + slots + moves * kEntryBytes) {
        return std::nullopt;
    }
    // Each slot: no position, or a value its number of counters allows.
    for (int d = 0; d <= static_cast<int>(depth); ++d) {
        for (std::size_t at = first[d]; at < first[d + 1]; ++at) {
            const int code = bytes[kHeader + at];
            const int value = code - MostValue - 1;
            if (code != kNoPosition && (value < LeastValue(d) || value > MostValueAt(d))) {
                return std::nullopt;
            }
        }
    }
    auto bestMoves = ReadBestMoves(bytes.subspan(kHeader + slots), static_cast<int>(depth));
    // The sum covers everything after the header, just as Write computes it over the body.
    if (!bestMoves || Little(bytes.subspan(16, 8)) != Checksum(bytes.subspan(kHeader))) {
        return std::nullopt;
    }
    Book book;
    book.depth_ = static_cast<int>(depth);
    // The slots are copied, so the caller's bytes may go once Read returns, as ReadFile's do.
    book.slots_.assign(bytes.begin() + kHeader, bytes.begin() + kHeader + slots);
    book.first_ = first;
    book.bestMoves_ = std::move(*bestMoves);
    return book;
}

std::optional<Book> Book::ReadFile(const std::filesystem::path& path) {
    // Far larger than any book: a file that is not one is not read whole.
    constexpr std::uintmax_t kMostBytes = 32 << 20;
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

// Positions in values may have at most depth counters, and those not listed read back as none.
// Keys in bestMoves must already be canonical and distinct, or Read refuses the result.
std::vector<unsigned char> Book::Write(int depth, const std::vector<Entry>& values,
                                       std::vector<Entry> bestMoves) {
    const std::vector<std::size_t> first = Firsts(depth);
    std::vector<unsigned char> slots(first.back(), kNoPosition);
    for (const Entry& entry : values) {
        const Position position = Position::FromKey(entry.key);
        const auto code = static_cast<unsigned char>(entry.value + MostValue + 1);
        const std::size_t at = first.at(static_cast<std::size_t>(position.Moves()));
        // A position whose columns are their own mirror has both ways round.
        slots.at(at + SlotOf(position)) = code;
        // With asymmetric heights both lines hit the same slot, and the second write changes
        // nothing.
        slots.at(at + SlotOf(Position::FromKey(position.MirrorKey()))) = code;
    }
    // Read demands strictly rising keys, and Find's binary search depends on them, so the caller
    // may pass the entries in any order.
    std::sort(bestMoves.begin(), bestMoves.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<unsigned char> body = std::move(slots);
    for (const Entry& entry : bestMoves) {
        PutLittle(body, entry.key, kKeyBytes);
        body.push_back(static_cast<unsigned char>(entry.value));
    }
    std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
    PutLittle(out, static_cast<std::uint64_t>(depth), 4);
    PutLittle(out, bestMoves.size(), 4);
    PutLittle(out, Checksum(body), 8);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<int> Book::Value(const Position& position) const {
    // Tested before the lookup, as neither first_ nor the layout serves deeper positions.
    if (position.Moves() > depth_) {
        return std::nullopt;
    }
    const int code = slots_[first_[position.Moves()] + SlotOf(position)];
    if (code == kNoPosition) {
        return std::nullopt;
    }
    return code - MostValue - 1;
}

std::optional<int> Book::BestMoves(const Position& position) const {
    const std::optional<int> moves = Find(bestMoves_, position.CanonicalKey());
    // Only one position of each mirror pair is stored; for the other, the moves found are turned
    // round to fit the board as asked.
    if (moves && position.Key() != position.CanonicalKey()) {
        return Mirrored(*moves);
    }
    return moves;
}

// Bit c stands for column c from 0, and goes to bit 6 - c: moves 3, the two leftmost columns,
// become 96, the two rightmost.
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
