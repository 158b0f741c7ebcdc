// SPDX-License-Identifier: GPL-3.0-or-later
// The opening book as a damaged or foreign file may hold it: any bytes at all
// go through Book::Read, and a book it accepts must be one the engine can
// trust: every best move an open column, every value within the game's.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "games/connectfour/book.h"
#include "games/connectfour/table.h"

using namespace connectfour;

namespace {
void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto book = Book::Read(std::span<const unsigned char>(data, size));
    if (!book) {
        return 0;
    }
    for (const Book::Entry& entry : book->BestMoves()) {
        const Position position = Position::FromKey(entry.key);
        const std::optional<int> moves = book->BestMoves(position);
        if (!moves || *moves == 0) {
            Fault("an entry's best moves are not found, or none");
        }
        for (int c = 0; c < Position::Width; ++c) {
            if ((*moves >> c & 1) != 0 && !position.CanPlay(c)) {
                Fault("a best move in a full column");
            }
        }
    }
    // Every position of the first counters, each way round.
    Position position;
    for (int column = 0; column < Position::Width && position.Moves() <= book->Depth(); ++column) {
        if (const std::optional<int> value = book->Value(position);
            value && (*value < -MostValue || *value > MostValue)) {
            Fault("a value past any the game has");
        }
        position.PlayColumn(column);
    }
    return 0;
}
