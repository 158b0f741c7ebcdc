// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the Neljän suora opening book: the exact value of every position of
// the first DEPTH counters, and the best moves of the positions past them
// that Mestari would be slow to search (see the README beside this file).
//
//   kisakulma_bookmaker --depth DEPTH --work FOLDER --out FILE [--threads N] [--backwards]
//       [--values-from BOOK] [--best-lines COUNTERS] [--slow] [--deep 1|2]
//
// The positions of exactly DEPTH counters are searched to the end, in chunks,
// on N threads; each finished chunk is a file in FOLDER, so that a run that
// stops goes on where it was when started again. Once every chunk is there,
// the shallower positions take their values from those, move by move, and
// the book is written to FILE. A second run on the same folder with
// --backwards takes the chunks from the other end, so that two machines or
// two runs can share the work; they meet in the middle.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "games/connectfour/book.h"
#include "games/connectfour/position.h"
#include "games/connectfour/search.h"
#include "games/connectfour/table.h"
#include "tools/connectfour-book/chunks.h"

using namespace connectfour;
using connectfour::bookmaker::WriteWhole;
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kChunk = 250;
// The deeper step's positions are many and quick, and only the slow ones
// are written down.
constexpr std::size_t kDeeperChunk = 2500;

// The positions of a game still going one counter on from those of LEVEL,
// one of each mirror pair, in the order of LEVEL and then of the columns:
// the order a depth-first walk from the empty board meets them, since the
// walk goes on from each position as soon as it first meets it.
std::vector<Position> NextLevel(const std::vector<Position>& level) {
    std::vector<Position> next;
    std::unordered_set<Position::Bits> seen;
    for (const Position& position : level) {
        for (int column = 0; column < Position::Width; ++column) {
            if (position.CanPlay(column) && !position.WinsIn(column)) {
                Position child = position;
                child.PlayColumn(column);
                if (seen.insert(child.CanonicalKey()).second) {
                    next.push_back(child);
                }
            }
        }
    }
    return next;
}

// The positions of a game still going at each number of counters up to the
// depth, in that order: neighbours share most of their continuations, so a
// thread's table helps it with the next position too.
std::vector<std::vector<Position>> Positions(int depth) {
    std::vector<std::vector<Position>> levels{{Position{}}};
    while (static_cast<int>(levels.size()) <= depth) {
        levels.push_back(NextLevel(levels.back()));
    }
    return levels;
}

// What is found of each position of a chunk, with a thread's table: the
// text after its key on the chunk's line.
using Finding = std::function<std::string(TranspositionTable& table, const Position& position)>;
using FindingOf = std::string (*)(TranspositionTable& table, const Position& position);

// Past this many positions searched, a search from a fresh table counts as
// hard: about a tenth of a second here, and well within Mestari's time on a
// machine several times slower.
constexpr std::uint64_t kHardNodes = 2'000'000;

// A chunk's file: "chunk-NNNNN.txt" for values, "lines-NNNNN.txt" for best moves.
fs::path ChunkFile(const fs::path& work, const char* kind, std::size_t chunk) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%05zu.txt", kind, chunk);
    return work / name;
}

std::string ValueOf(TranspositionTable& table, const Position& position) {
    Solver solver(table);
    return std::to_string(solver.Value(position));
}

// The columns of the best value, bit c for column c + 1: a win before a draw
// before a loss, the quickest win and the slowest loss.
// With the position's value known, as Mestari knows it from the book, only
// the moves are tested against it. No move may win at once.
int BestMovesAgainst(Solver& solver, const Position& position, int value) {
    int best = 0;
    for (int column = 0; column < Position::Width; ++column) {
        if (position.CanPlay(column)) {
            Position next = position;
            next.PlayColumn(column);
            if (!solver.AtLeast(next, -value + 1)) {
                best |= 1 << column;
            }
        }
    }
    return best;
}

int BestMovesOf(Solver& solver, const Position& position) {
    int best = 0;
    for (int column = 0; column < Position::Width; ++column) {
        if (position.CanPlay(column) && position.WinsIn(column)) {
            best |= 1 << column;
        }
    }
    if (best != 0) {
        return best;
    }
    return BestMovesAgainst(solver, position, solver.Value(position));
}

std::string BestMovesOf(TranspositionTable& table, const Position& position) {
    Solver solver(table);
    return std::to_string(BestMovesOf(solver, position));
}

// The best moves of a position, searched from a fresh table as at the start
// of a game, and how many positions that took (past the limit, the stopped
// search's and the patient one's together).
struct Fresh {
    int moves;
    std::uint64_t nodes;
    bool hard;  // not found within the limit
};

Fresh FreshSearch(TranspositionTable& table, const Position& position, std::uint64_t limit) {
    if (position.CanWinNow()) {
        Solver solver(table);  // no search, so no table to clear
        return {BestMovesOf(solver, position), 0, false};
    }
    table.Clear();
    Solver solver(table);
    solver.LimitNodes(limit);
    try {
        const int moves = BestMovesOf(solver, position);
        return {moves, solver.Nodes(), false};
    } catch (const SearchStopped&) {
        Solver patient(table);
        const int moves = BestMovesOf(patient, position);
        return {moves, solver.Nodes() + patient.Nodes(), true};
    }
}

// The best moves of a position that Mestari could not find quickly from a
// fresh table; −1 for one it finds quickly.
std::string HardBestMovesOf(TranspositionTable& table, const Position& position) {
    const Fresh found = FreshSearch(table, position, kHardNodes);
    return std::to_string(found.hard ? found.moves : -1);
}

// The best moves and the positions searched for them: "MOVES NODES".
std::string BestMovesAndNodesOf(TranspositionTable& table, const Position& position) {
    const Fresh found = FreshSearch(table, position, kHardNodes);
    return std::to_string(found.moves) + ' ' + std::to_string(found.nodes);
}

// The same, for the hard positions only; nothing for the rest.
std::string DeeperBestMovesAndNodesOf(TranspositionTable& table, const Position& position) {
    const Fresh found = FreshSearch(table, position, kHardNodes);
    return found.hard ? std::to_string(found.moves) + ' ' + std::to_string(found.nodes) : "";
}

// The best moves of a position at the book's full depth whose value the book
// holds, where Mestari, testing its moves against that value from a fresh
// table, would search more than the limit: "MOVES NODES", and nothing for
// the rest. This table is the values step's quarter size, which if anything
// makes a search count more positions than Mestari's would.
std::string SlowAtFullDepth(TranspositionTable& table, const Position& position, int value) {
    if (position.CanWinNow()) {
        return "";
    }
    table.Clear();
    Solver solver(table);
    solver.LimitNodes(kHardNodes);
    try {
        BestMovesAgainst(solver, position, value);
        return "";
    } catch (const SearchStopped&) {
        Solver patient(table);
        const int moves = BestMovesAgainst(patient, position, value);
        return std::to_string(moves) + ' ' + std::to_string(solver.Nodes() + patient.Nodes());
    }
}

// How a chunk holds what was found: a line "KEY FINDING" a position, or,
// for the many positions of the values step, the findings alone, a
// character each, on one line in the positions' order.
enum class Layout { Keyed, Packed };

// Searches the chunks not yet in the folder. A position whose finding is
// empty gets no line. False if a chunk could not be written.
bool SearchChunks(const std::vector<Position>& deepest, const fs::path& work, const char* kind,
                  Finding find, int threads, bool backwards, std::size_t chunkSize = kChunk,
                  Layout layout = Layout::Keyed,
                  std::size_t tableSize = TranspositionTable::DefaultSize) {
    const std::size_t chunks = (deepest.size() + chunkSize - 1) / chunkSize;
    std::vector<std::size_t> todo;
    for (std::size_t c = 0; c < chunks; ++c) {
        if (!fs::exists(ChunkFile(work, kind, c))) {
            todo.push_back(c);
        }
    }
    if (backwards) {
        std::reverse(todo.begin(), todo.end());
    }
    std::printf("%s: %zu positions in %zu chunks, %zu still to search\n", kind, deepest.size(),
                chunks, todo.size());
    std::fflush(stdout);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex print;
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        TranspositionTable table(tableSize);
        for (std::size_t i; !failed && (i = next++) < todo.size();) {
            const std::size_t chunk = todo[i];
            if (fs::exists(ChunkFile(work, kind, chunk))) {
                continue;  // the other run has done it
            }
            std::string lines;
            for (std::size_t p = chunk * chunkSize;
                 p < std::min(deepest.size(), (chunk + 1) * chunkSize); ++p) {
                const std::string found = find(table, deepest[p]);
                if (layout == Layout::Packed) {
                    lines += found;
                } else if (!found.empty()) {
                    lines += std::to_string(deepest[p].CanonicalKey()) + ' ' + found + '\n';
                }
            }
            if (layout == Layout::Packed) {
                lines += '\n';
            }
            if (!WriteWhole(ChunkFile(work, kind, chunk), lines)) {
                failed = true;
                return;
            }
            const std::size_t finished = ++done;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard lock(print);
            std::printf("%s %zu done (%zu of %zu this run, %.0f s)\n", kind, chunk, finished,
                        todo.size(), seconds);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    return !failed;
}

// The values step's chunks: a position's value as one character.
constexpr std::size_t kValueChunk = 4000;
// Each thread's table for it, a quarter of the usual: with eight threads the
// usual ones far outgrow the shared cache, and the search then waits on
// memory; this size searched these positions about twice as fast.
constexpr std::size_t kValueTable = 2097143;
constexpr char kValueZero = '0' + MostValue;
// The positions of the full depth, tested for slow ones: few of them are
// written down.
constexpr std::size_t kSlowChunk = 20000;

std::string PackedValueOf(TranspositionTable& table, const Position& position) {
    Solver solver(table);
    return std::string(1, static_cast<char>(kValueZero + solver.Value(position)));
}

// The values of these positions from the packed chunks, or none while a
// chunk is missing, cut short or holds what is no value.
std::optional<std::vector<int>> ReadPackedValues(const std::vector<Position>& positions,
                                                 const fs::path& work, const char* kind) {
    std::vector<int> values;
    values.reserve(positions.size());
    std::size_t missing = 0;
    for (std::size_t c = 0; c * kValueChunk < positions.size(); ++c) {
        const std::size_t count = std::min(kValueChunk, positions.size() - c * kValueChunk);
        const auto line = bookmaker::ReadPackedChunk(ChunkFile(work, kind, c), count);
        if (!line) {
            ++missing;
            continue;
        }
        for (const char v : *line) {
            if (v < kValueZero - MostValue || v > kValueZero + MostValue) {
                std::fprintf(stderr, "chunk %zu holds '%c', which is no value\n", c, v);
                return std::nullopt;
            }
            values.push_back(v - kValueZero);
        }
    }
    if (missing > 0) {
        std::fprintf(stderr, "%s: %zu chunks missing or cut short\n", kind, missing);
        return std::nullopt;
    }
    return values;
}

// Each line's key and first number; any more on the line are left out.
std::unordered_map<Position::Bits, int> ReadChunks(const fs::path& work, const char* kind,
                                                   std::size_t count) {
    std::unordered_map<Position::Bits, int> values;
    for (std::size_t c = 0; c < (count + kChunk - 1) / kChunk; ++c) {
        std::ifstream in(ChunkFile(work, kind, c));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            Position::Bits key;
            int value;
            if (fields >> key >> value) {
                values[key] = value;
            }
        }
    }
    return values;
}

// Reads the "KEY MOVES NODES" lines of a run of chunks; false if a chunk is
// missing.
template <typename Take>
bool ReadFindings(const fs::path& work, const char* kind, std::size_t count, std::size_t chunkSize,
                  Take take) {
    bool whole = true;
    for (std::size_t c = 0; c < (count + chunkSize - 1) / chunkSize; ++c) {
        whole = whole && fs::exists(ChunkFile(work, kind, c));
        std::ifstream in(ChunkFile(work, kind, c));
        Position::Bits key;
        int moves;
        std::uint64_t nodes;
        while (in >> key >> moves >> nodes) {
            take(key, moves, nodes);
        }
    }
    return whole;
}

// The positions where Mestari is to move just past the book's values, in
// games where it has played its best from the start, first or second, and
// the other player anything: there it would have to search from scratch.
// Each is oriented as its canonical key names it.
std::vector<Position> Lines(const std::unordered_map<Position::Bits, int>& values, int depth) {
    std::vector<Position> lines;
    std::set<Position::Bits> seen;
    auto walk = [&](auto&& self, const Position& position, bool mestariFirst) -> void {
        const bool mestariMoves = (position.Moves() % 2 == 0) == mestariFirst;
        std::vector<int> moves;
        if (mestariMoves) {
            if (position.Moves() >= depth) {
                if (seen.insert(position.CanonicalKey()).second) {
                    lines.push_back(Position::FromKey(position.CanonicalKey()));
                }
                return;
            }
            int best = -Position::Cells;
            std::array<int, Position::Width> worth{};
            for (int column = 0; column < Position::Width; ++column) {
                if (!position.CanPlay(column)) {
                    continue;
                }
                if (position.WinsIn(column)) {
                    return;  // Mestari wins here
                }
                Position next = position;
                next.PlayColumn(column);
                worth[column] = -values.at(next.CanonicalKey());
                best = std::max(best, worth[column]);
            }
            for (int column = 0; column < Position::Width; ++column) {
                if (position.CanPlay(column) && worth[column] == best) {
                    moves.push_back(column);
                }
            }
        } else {
            for (int column = 0; column < Position::Width; ++column) {
                if (position.CanPlay(column) && !position.WinsIn(column)) {
                    moves.push_back(column);
                }
            }
        }
        for (const int column : moves) {
            Position next = position;
            next.PlayColumn(column);
            self(self, next, mestariFirst);
        }
    };
    walk(walk, Position{}, true);
    walk(walk, Position{}, false);
    return lines;
}

// One move further on each of these lines: Mestari's best moves there, then
// any move of the other player's that does not end the game. These are the
// positions where a search from scratch begins in Mestari's games when its
// opponent left the best lines early, so they are many, and most are quick.
std::vector<Position> DeepLines(const std::vector<Position>& lines,
                                const std::unordered_map<Position::Bits, int>& best) {
    std::vector<Position> deep;
    std::set<Position::Bits> seen;
    for (const Position& position : lines) {
        const int mask = best.at(position.CanonicalKey());  // lines are kept canonical
        for (int column = 0; column < Position::Width; ++column) {
            if ((mask & (1 << column)) == 0 || position.WinsIn(column)) {
                continue;
            }
            Position reply = position;
            reply.PlayColumn(column);
            for (int other = 0; other < Position::Width; ++other) {
                if (!reply.CanPlay(other) || reply.WinsIn(other)) {
                    continue;
                }
                Position next = reply;
                next.PlayColumn(other);
                if (seen.insert(next.CanonicalKey()).second) {
                    deep.push_back(Position::FromKey(next.CanonicalKey()));
                }
            }
        }
    }
    return deep;
}

// Where both players play their best from the empty board, as a strong
// player would against Mestari, the positions get their best moves up to
// this many counters: balanced positions are the slowest to search. Each
// number of counters is one run of chunks ("bestNN-NNNNN.txt").
bool BestLines(const std::unordered_map<Position::Bits, int>& values,
               std::unordered_map<Position::Bits, int>& best, int depth, int last,
               const fs::path& work, int threads, bool backwards) {
    std::vector<Position> frontier = {Position{}};
    for (int moves = 0; moves < last && !frontier.empty(); ++moves) {
        std::vector<Position> unknown;
        for (const Position& position : frontier) {
            if (moves >= depth && !best.count(position.CanonicalKey())) {
                unknown.push_back(position);
            }
        }
        const std::string kind = "best" + std::to_string(moves);
        if (!SearchChunks(unknown, work, kind.c_str(), static_cast<FindingOf>(BestMovesOf), threads,
                          backwards)) {
            return false;
        }
        for (const auto& [key, found] : ReadChunks(work, kind.c_str(), unknown.size())) {
            best[key] = found;
        }
        std::vector<Position> next;
        std::set<Position::Bits> seen;
        for (const Position& position : frontier) {
            int mask = 0;
            if (moves < depth) {
                int most = -Position::Cells;
                std::array<int, Position::Width> worth{};
                for (int column = 0; column < Position::Width; ++column) {
                    if (position.CanPlay(column) && !position.WinsIn(column)) {
                        Position child = position;
                        child.PlayColumn(column);
                        worth[column] = -values.at(child.CanonicalKey());
                        most = std::max(most, worth[column]);
                    }
                }
                for (int column = 0; column < Position::Width; ++column) {
                    if (position.CanPlay(column) && !position.WinsIn(column) &&
                        worth[column] == most) {
                        mask |= 1 << column;
                    }
                }
            } else {
                mask = best.at(position.CanonicalKey());  // the frontier is kept canonical
            }
            for (int column = 0; column < Position::Width; ++column) {
                if ((mask & (1 << column)) == 0 || position.WinsIn(column)) {
                    continue;  // not best, or the game ends
                }
                Position child = position;
                child.PlayColumn(column);
                if (child.Moves() < Position::Cells && seen.insert(child.CanonicalKey()).second) {
                    next.push_back(Position::FromKey(child.CanonicalKey()));
                }
            }
        }
        frontier = std::move(next);
    }
    return true;
}

// Each shallower position is worth its best move.
void FillShallower(const std::vector<std::vector<Position>>& levels,
                   std::unordered_map<Position::Bits, int>& values) {
    for (int moves = static_cast<int>(levels.size()) - 2; moves >= 0; --moves) {
        for (const Position& position : levels[moves]) {
            int best = -Position::Cells;
            for (int column = 0; column < Position::Width; ++column) {
                if (!position.CanPlay(column)) {
                    continue;
                }
                if (position.WinsIn(column)) {
                    best = std::max(best, WinNowValue(moves));
                    continue;
                }
                Position next = position;
                next.PlayColumn(column);
                best = std::max(best, -values.at(next.CanonicalKey()));
            }
            values[position.CanonicalKey()] = best;
        }
    }
}

// The columns of the best value by the values of the positions they lead
// to: the winning ones if any, else those worth the position's own value.
int BestFromValues(const Position& position, const std::unordered_map<Position::Bits, int>& all) {
    int wins = 0;
    int best = 0;
    const int value = all.at(position.CanonicalKey());
    for (int column = 0; column < Position::Width; ++column) {
        if (!position.CanPlay(column)) {
            continue;
        }
        Position next = position;
        next.PlayColumn(column);
        if (position.WinsIn(column)) {
            wins |= 1 << column;
        } else if (next.Moves() < Position::Cells && -all.at(next.CanonicalKey()) == value) {
            best |= 1 << column;
        }
    }
    return wins != 0 ? wins : best;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kisakulma_bookmaker --depth DEPTH --work FOLDER --out FILE [--threads N] "
                 "[--backwards] [--values-from BOOK] [--best-lines COUNTERS] [--slow] [--deep 1|2] "
                 "[--full-depth COUNTERS [--slow-past 0|1]]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int depth = 0;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    fs::path work, out;
    bool backwards = false;
    fs::path bookIn;
    bool hardPhase = false;
    int deepSteps = 0;
    int bestLines = 0;
    int fullDepth = 0;
    int slowPast = 0;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--backwards") {
            backwards = true;
            --i;
        } else if (option == "--slow") {
            hardPhase = true;
            --i;
        } else if (i + 1 == argc) {
            return Usage();
        } else if (option == "--depth") {
            depth = std::stoi(argv[i + 1]);
        } else if (option == "--work") {
            work = argv[i + 1];
        } else if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--best-lines") {
            bestLines = std::stoi(argv[i + 1]);
        } else if (option == "--values-from") {
            bookIn = argv[i + 1];
        } else if (option == "--full-depth") {
            fullDepth = std::stoi(argv[i + 1]);
        } else if (option == "--slow-past") {
            slowPast = std::stoi(argv[i + 1]);
        } else if (option == "--deep") {
            deepSteps = std::stoi(argv[i + 1]);
        } else if (option == "--threads") {
            threads = std::stoi(argv[i + 1]);
        } else {
            return Usage();
        }
    }
    if (depth < 1 || depth > 12 || (fullDepth != 0 && (fullDepth <= depth || fullDepth > 12)) ||
        work.empty() || out.empty() || threads < 1 || bestLines < 0 ||
        bestLines > Position::Cells || deepSteps < 0 || deepSteps > 2 || slowPast < 0 ||
        slowPast > 1 || (slowPast > 0 && fullDepth == 0)) {
        return Usage();
    }
    fs::create_directories(work);
    // The exact value of every position of fullDepth counters, in packed
    // chunks; every shallower one follows from them.
    std::vector<std::vector<Position>> full;
    std::vector<int> fullValues;
    std::unordered_map<Position::Bits, int> all;  // every value to the full depth
    if (fullDepth > 0) {
        full = Positions(fullDepth);
        const std::string kind = "values" + std::to_string(fullDepth);
        if (!SearchChunks(full[fullDepth], work, kind.c_str(), PackedValueOf, threads, backwards,
                          kValueChunk, Layout::Packed, kValueTable)) {
            return 1;
        }
        auto read = ReadPackedValues(full[fullDepth], work, kind.c_str());
        if (!read) {
            return 1;
        }
        fullValues = std::move(*read);
        for (std::size_t i = 0; i < full[fullDepth].size(); ++i) {
            all[full[fullDepth][i].CanonicalKey()] = fullValues[i];
        }
        FillShallower(full, all);
        // Values searched one number of counters short of the full depth,
        // where a run left them, must agree with those that follow.
        const int shorter = fullDepth - 1;
        const std::string shorterKind = "values" + std::to_string(shorter);
        std::size_t checked = 0;
        for (std::size_t c = 0; c * kValueChunk < full[shorter].size(); ++c) {
            const std::size_t from = c * kValueChunk;
            const std::size_t count = std::min(kValueChunk, full[shorter].size() - from);
            const auto line =
                bookmaker::ReadPackedChunk(ChunkFile(work, shorterKind.c_str(), c), count);
            for (std::size_t i = 0; line && i < count; ++i, ++checked) {
                if ((*line)[i] - kValueZero != all.at(full[shorter][from + i].CanonicalKey())) {
                    std::fprintf(stderr, "%s chunk %zu disagrees at position %zu\n",
                                 shorterKind.c_str(), c, i);
                    return 1;
                }
            }
        }
        std::printf("%zu values of %d counters searched before agree\n", checked, shorter);
    }
    const auto levels = Positions(depth);
    std::unordered_map<Position::Bits, int> values;
    std::unordered_map<Position::Bits, int> best;
    if (!bookIn.empty()) {
        // A book made before: its values and best moves need no search again.
        const std::optional<Book> book = Book::ReadFile(bookIn);
        if (!book || book->Depth() < depth) {
            std::fprintf(stderr, "%s is no book of depth %d or more\n", bookIn.c_str(), depth);
            return 1;
        }
        for (const Position& position : levels[depth]) {
            if (const std::optional<int> value = book->Value(position)) {
                values[position.CanonicalKey()] = *value;
            }
        }
        for (const Book::Entry& entry : book->BestMoves()) {
            best[entry.key] = entry.value;
        }
    } else if (fullDepth > 0) {
        for (const Position& position : levels[depth]) {
            values[position.CanonicalKey()] = all.at(position.CanonicalKey());
        }
    } else {
        if (!SearchChunks(levels[depth], work, "chunk", ValueOf, threads, backwards)) {
            return 1;
        }
        values = ReadChunks(work, "chunk", levels[depth].size());
    }
    if (values.size() != levels[depth].size()) {
        std::fprintf(stderr, "the chunks hold %zu values of %zu positions\n", values.size(),
                     levels[depth].size());
        return 1;
    }
    FillShallower(levels, values);
    for (const auto& [key, value] : values) {
        if (fullDepth > 0 && all.at(key) != value) {
            std::fprintf(stderr, "the values of %llu disagree: %d and %d\n",
                         static_cast<unsigned long long>(key), value, all.at(key));
            return 1;
        }
    }

    const std::vector<Position> lines = Lines(values, depth);
    if (fullDepth > 0) {
        // The best moves of the lines follow from the values past them.
        for (const Position& position : lines) {
            const int moves = BestFromValues(position, all);
            if (const auto [at, added] = best.emplace(position.CanonicalKey(), moves);
                !added && at->second != moves) {
                std::fprintf(stderr, "the best moves of %llu disagree: %d and %d\n",
                             static_cast<unsigned long long>(at->first), at->second, moves);
                return 1;
            }
        }
    } else if (bookIn.empty()) {
        if (!SearchChunks(lines, work, "lines", static_cast<FindingOf>(BestMovesOf), threads,
                          backwards)) {
            return 1;
        }
        best = ReadChunks(work, "lines", lines.size());
    }
    std::size_t found = 0;
    for (const Position& position : lines) {
        found += best.count(position.CanonicalKey());
    }
    if (found != lines.size()) {
        std::fprintf(stderr, "the chunks hold %zu best moves of %zu positions\n", found,
                     lines.size());
        return 1;
    }

    if (bestLines > 0) {
        if (!BestLines(values, best, depth, bestLines, work, threads, backwards)) {
            return 1;
        }
    }

    // Every other position of DEPTH counters that a search from scratch
    // finds slowly: a game begun there, or a position set up, still gets its
    // move at once.
    if (hardPhase) {
        if (!SearchChunks(levels[depth], work, "hard", HardBestMovesOf, threads, backwards)) {
            return 1;
        }
        const std::unordered_map<Position::Bits, int> hard =
            ReadChunks(work, "hard", levels[depth].size());
        if (hard.size() != levels[depth].size()) {
            std::fprintf(stderr, "the chunks hold %zu of %zu positions\n", hard.size(),
                         levels[depth].size());
            return 1;
        }
        for (const Position& position : levels[depth]) {
            const Position::Bits key = position.CanonicalKey();
            // Searched the way round the walk met it; the book holds the
            // moves of the position its key names.
            if (const int moves = hard.at(key); moves >= 0) {
                best[key] = position.Key() == key ? moves : Book::Mirrored(moves);
            }
        }
    }
    // A move past the lines: the positions a search from scratch takes long
    // over get their best moves.
    if (deepSteps >= 1) {
        const std::vector<Position> deep = DeepLines(lines, best);
        if (!SearchChunks(deep, work, "deep", BestMovesAndNodesOf, threads, backwards)) {
            return 1;
        }
        std::unordered_map<Position::Bits, int> movesOf;
        std::size_t kept = 0;
        ReadFindings(work, "deep", deep.size(), kChunk,
                     [&](Position::Bits key, int moves, std::uint64_t nodes) {
                         movesOf[key] = moves;
                         if (nodes > kHardNodes && best.emplace(key, moves).second) {
                             ++kept;
                         }
                     });
        if (movesOf.size() != deep.size()) {
            std::fprintf(stderr, "the chunks hold %zu of %zu positions\n", movesOf.size(),
                         deep.size());
            return 1;
        }
        std::printf("deep: %zu of %zu positions kept\n", kept, deep.size());

        // And another move on, where the positions are many more: only the
        // slow ones are written down, in bigger chunks.
        if (deepSteps >= 2) {
            const std::vector<Position> deeper = DeepLines(deep, movesOf);
            if (!SearchChunks(deeper, work, "deeper", DeeperBestMovesAndNodesOf, threads, backwards,
                              kDeeperChunk)) {
                return 1;
            }
            kept = 0;
            const bool whole = ReadFindings(work, "deeper", deeper.size(), kDeeperChunk,
                                            [&](Position::Bits key, int moves, std::uint64_t) {
                                                kept += best.emplace(key, moves).second ? 1 : 0;
                                            });
            if (!whole) {
                std::fprintf(stderr, "chunks of the deeper positions are missing\n");
                return 1;
            }
            std::printf("deeper: %zu of %zu positions kept\n", kept, deeper.size());
        }
    }
    // With every value to the full depth, the best moves short of it say
    // nothing new.
    int bookDepth = depth;
    if (fullDepth > 0) {
        values = std::move(all);
        std::erase_if(best, [&](const auto& entry) {
            return Position::FromKey(entry.first).Moves() < fullDepth;
        });
        bookDepth = fullDepth;
        // The slow positions of a number of counters get their best moves;
        // a position another step found too must have the same ones.
        const auto slowStep = [&](const std::vector<Position>& positions, int counters,
                                  const Finding& find) {
            const std::string kind = "slow" + std::to_string(counters);
            if (!SearchChunks(positions, work, kind.c_str(), find, threads, backwards, kSlowChunk,
                              Layout::Keyed, kValueTable)) {
                return false;
            }
            std::size_t kept = 0;
            bool agree = true;
            const bool whole = ReadFindings(
                work, kind.c_str(), positions.size(), kSlowChunk,
                [&](Position::Bits key, int moves, std::uint64_t) {
                    const auto [at, added] = best.emplace(key, moves);
                    kept += added ? 1 : 0;
                    if (!added && at->second != moves) {
                        std::fprintf(stderr, "the best moves of %llu disagree: %d and %d\n",
                                     static_cast<unsigned long long>(key), at->second, moves);
                        agree = false;
                    }
                });
            if (!whole) {
                std::fprintf(stderr, "chunks of the slow positions are missing\n");
                return false;
            }
            std::printf("%s: %zu of %zu positions kept\n", kind.c_str(), kept, positions.size());
            return agree;
        };
        // Where the values end, Mestari tests its moves against the book's
        // value of the position.
        if (!slowStep(full[fullDepth], fullDepth,
                      [&](TranspositionTable& table, const Position& position) {
                          const Position::Bits key = position.CanonicalKey();
                          return SlowAtFullDepth(table, Position::FromKey(key), values.at(key));
                      })) {
            return 1;
        }
        // A counter further on, Mestari searches the value too.
        if (slowPast > 0 && !slowStep(NextLevel(full[fullDepth]), fullDepth + 1,
                                      [](TranspositionTable& table, const Position& position) {
                                          return DeeperBestMovesAndNodesOf(
                                              table, Position::FromKey(position.CanonicalKey()));
                                      })) {
            return 1;
        }
    }
    std::vector<Book::Entry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        entries.push_back({key, value});
    }
    std::vector<Book::Entry> bestMoves;
    for (const auto& [key, moves] : best) {
        bestMoves.push_back({key, moves});
    }

    const std::vector<unsigned char> bytes = Book::Write(bookDepth, entries, std::move(bestMoves));
    if (!WriteWhole(out, std::string(bytes.begin(), bytes.end())) || !Book::Read(bytes)) {
        std::fprintf(stderr, "the book was not written whole\n");
        return 1;
    }
    std::printf("%zu values to %d counters, %zu best moves, %zu bytes: %s\n", values.size(),
                bookDepth, best.size(), bytes.size(), out.c_str());
    return 0;
}
