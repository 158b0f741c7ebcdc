// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/engine.h"

#include <algorithm>
#include <chrono>

#include "games/connectfour/book.h"
#include "games/connectfour/lookahead.h"
#include "games/connectfour/moveorder.h"
#include "games/connectfour/position.h"
#include "games/connectfour/search.h"
#include "games/connectfour/table.h"

namespace connectfour {

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Helppo's lean to the centre, by column.
constexpr std::array<int, Position::Width> kLean = {1, 2, 3, 4, 3, 2, 1};

// Normaali sees a few moves and only threats; Vaikea searches as deep as its
// time allows and weighs threats on its own rows and the centre as well.
constexpr int kNormaaliDepth = 4;
constexpr Evaluation kNormaaliEvaluation{8, 0, 1, 0};
constexpr Evaluation kVaikeaEvaluation{8, 6, 3, 1};
constexpr int kVaikeaDeepest = 14;
constexpr auto kVaikeaTime = 200ms;
// Mestari's time for the search past the book, a safety net: the book holds
// the positions a search would be slow on, and should one still be, the move
// comes from the moves already shown best, or else from a shorter look.
constexpr auto kMestariTime = 900ms;
constexpr int kFallbackDepth = 8;

Position Replay(const std::vector<int>& moves) {
    Position position;
    for (const int column : moves) {
        position.PlayColumn(column - 1);
    }
    return position;
}

// The columns of the highest value, each as likely as another.
Choice Best(const std::array<std::optional<int>, Position::Width>& values) {
    std::optional<int> best;
    for (const auto& value : values) {
        if (value && (!best || *value > *best)) {
            best = value;
        }
    }
    Choice choice;
    for (int column = 0; column < Position::Width; ++column) {
        choice.weight[column] = values[column] && values[column] == best ? 1 : 0;
    }
    return choice;
}

// The winning moves, if any: every level takes a win in one.
Choice WinsNow(const Position& position) {
    Choice choice;
    for (int column = 0; column < Position::Width; ++column) {
        choice.weight[column] = position.CanPlay(column) && position.WinsIn(column) ? 1 : 0;
    }
    return choice;
}

Choice Helppo(const Position& position) {
    Choice choice;
    // A block if one is needed; with two threats to block, any one of them.
    const Position::Bits blocks = position.OpponentThreats() & position.Landings();
    for (int column = 0; column < Position::Width; ++column) {
        if (!position.CanPlay(column)) {
            continue;
        }
        if (blocks == 0) {
            choice.weight[column] = kLean[column];
        } else if ((blocks & Position::ColumnOf(column)) != 0) {
            choice.weight[column] = 1;
        }
    }
    return choice;
}

Choice Look(const Position& position, int depth, const Evaluation& evaluation,
            const std::atomic<bool>& stop) {
    Lookahead lookahead(evaluation);
    if (const auto values = lookahead.Columns(position, depth, stop)) {
        return Best(*values);
    }
    return Helppo(position);  // stopped before the shortest look was done
}

Choice Vaikea(const Position& position, const std::atomic<bool>& stop) {
    const Clock::time_point deadline = Clock::now() + kVaikeaTime;
    Lookahead lookahead(kVaikeaEvaluation);
    std::optional<Choice> choice;
    const int empty = Position::Cells - position.Moves();
    for (int depth = 2; depth <= std::min(kVaikeaDeepest, empty); ++depth) {
        const auto values = lookahead.Columns(position, depth, stop, deadline);
        if (!values) {
            break;  // out of time: the deepest look done decides
        }
        choice = Best(*values);
    }
    return choice ? *choice : Look(position, 2, kVaikeaEvaluation, stop);
}
}  // namespace

// 20 MiB: on a machine whose cache the other programs share, a table much
// larger than the cache makes the search wait on memory; this size searched
// the positions of 9 and 10 counters about a quarter faster than twice it.
constexpr std::size_t kTableSize = 4194301;

struct Engine::Tables {
    TranspositionTable table{kTableSize};
};

Engine::Engine(std::shared_ptr<const Book> book) : book_(std::move(book)) {}

Engine::~Engine() = default;

Choice Engine::Found(Thought thought, const Choice& choice) {
    thought_ = thought;
    return choice;
}

void Engine::Forget() {
    tables_.reset();
}

Choice Engine::Think(const std::vector<int>& moves, Level level, const std::atomic<bool>& stop) {
    const Position position = Replay(moves);
    if (const Choice wins = WinsNow(position); !wins.Empty()) {
        return Found(Thought::Rules, wins);
    }
    switch (level) {
        case Level::Helppo:
            return Found(Thought::Rules, Helppo(position));
        case Level::Normaali:
            return Found(Thought::Lookahead,
                         Look(position, kNormaaliDepth, kNormaaliEvaluation, stop));
        case Level::Vaikea:
            return Found(Thought::Lookahead, Vaikea(position, stop));
        case Level::Mestari:
            break;
    }
    return Perfect(position, stop);
}

Analysis Engine::Analyse(const std::vector<int>& moves, const std::atomic<bool>& stop) {
    const Position position = Replay(moves);
    Analysis values{};
    Solver* solver = nullptr;
    std::optional<Solver> made;
    // Past the book's values, its last ones still bound the search: no move
    // is worth more to the player to move than the position itself.
    const std::optional<int> worth = book_ ? book_->Value(position) : std::nullopt;
    for (int column = 0; column < Position::Width; ++column) {
        if (!position.CanPlay(column)) {
            continue;
        }
        if (position.WinsIn(column)) {
            values[column] = WinNowValue(position.Moves());
            continue;
        }
        Position next = position;
        next.PlayColumn(column);
        if (next.Moves() == Position::Cells) {
            values[column] = 0;  // the last cell, and no four
            continue;
        }
        if (book_) {
            if (const std::optional<int> value = book_->Value(next)) {
                values[column] = -*value;
                continue;
            }
        }
        if (!solver) {
            if (!tables_) {
                tables_ = std::make_unique<Tables>();
            }
            solver = &made.emplace(tables_->table);
            solver->Limit(&stop, Clock::time_point::max());
        }
        values[column] = worth ? -solver->Value(next, -*worth, MostValue) : -solver->Value(next);
    }
    return values;
}

// Every move of the best game value: a win before a draw before a loss, the
// quickest win and the slowest loss.
Choice Engine::Perfect(const Position& position, const std::atomic<bool>& stop) {
    if (book_) {
        if (const std::optional<int> best = book_->BestMoves(position)) {
            Choice choice;
            for (int column = 0; column < Position::Width; ++column) {
                choice.weight[column] = (*best >> column) & 1;
            }
            return Found(Thought::Book, choice);
        }
    }
    std::array<std::optional<int>, Position::Width> values{};
    if (book_ && position.Moves() < book_->Depth()) {
        bool known = true;
        for (int column = 0; column < Position::Width; ++column) {
            if (position.CanPlay(column)) {
                Position next = position;
                next.PlayColumn(column);
                const std::optional<int> value = book_->Value(next);
                known = known && value.has_value();
                values[column] = value ? std::optional<int>(-*value) : std::nullopt;
            }
        }
        if (known) {
            return Found(Thought::Book, Best(values));
        }
    }
    if (!tables_) {
        tables_ = std::make_unique<Tables>();
    }
    Solver solver(tables_->table);
    solver.Limit(&stop, Clock::now() + kMestariTime);
    std::array<Position, Position::Width> next{};
    for (int column = 0; column < Position::Width; ++column) {
        if (position.CanPlay(column)) {
            next[column] = position;
            next[column].PlayColumn(column);
        }
    }
    // The moves a short look likes best are tested first: if time runs out,
    // a move already shown best is likely to be at hand.
    const Choice hunch = Look(position, kFallbackDepth, kVaikeaEvaluation, stop);
    std::vector<int> order;
    for (const bool liked : {true, false}) {
        for (const int column : kCentreFirst) {
            if (position.CanPlay(column) && (hunch.weight[column] > 0) == liked) {
                order.push_back(column);
            }
        }
    }
    // The exact value first, then each move tested against it: a move is
    // best when the other player gets no more than the value's opposite.
    // Narrowing in on the value is cheaper than first asking only whether
    // the position is won, drawn or lost, which takes a wider search to prove.
    int value = 0;
    if (const std::optional<int> known = book_ ? book_->Value(position) : std::nullopt) {
        value = *known;
    } else {
        try {
            value = solver.Value(position);
        } catch (const SearchStopped&) {
            return Found(Thought::ShortLook, hunch);
        }
    }
    Choice best;
    try {
        for (const int column : order) {
            // The last hole makes no four (no move wins at once here): a draw.
            const bool isBest = next[column].Moves() == Position::Cells
                                    ? value == 0
                                    : !solver.AtLeast(next[column], -value + 1);
            best.weight[column] = isBest ? 1 : 0;
        }
    } catch (const SearchStopped&) {
        if (!best.Empty()) {
            return Found(Thought::SomeBest, best);  // best moves, if maybe not all of them
        }
        return Found(Thought::ShortLook, hunch);
    }
    return Found(Thought::Search, best);
}

}  // namespace connectfour
