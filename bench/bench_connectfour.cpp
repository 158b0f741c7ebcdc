// SPDX-License-Identifier: GPL-3.0-or-later
// The Neljän suora computer's think times and strength.
//
//   bench_connectfour --level LEVEL < positions
//     For each position (the columns played so far, 1–7, first player first;
//     an empty line is the empty board): "POSITION COLUMN MILLISECONDS".
//   bench_connectfour --analyse < positions
//     For each position, every column's exact value (x for a full column) and
//     the time of the whole analysis: "POSITION V1 … V7 MILLISECONDS".
//   bench_connectfour --match LEVEL_A LEVEL_B --games N [--seed S]
//     N games, starters alternating, each game's moves and result, then
//     "LEVEL_A–LEVEL_B: W won, D drawn, L lost" and each level's think times.
//   bench_connectfour --positions N [--seed S]
//     N random positions of every number of counters from 0 to 41, each a
//     game still going, as input for the others:
//       bench_connectfour --positions 50 | bench_connectfour --analyse
//
// --level and --analyse end with the median, 99th percentile and maximum
// time for each number of counters on standard error.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "games/connectfour/book.h"
#include "games/connectfour/engine.h"
#include "games/connectfour/position.h"

using namespace connectfour;

namespace {
using Clock = std::chrono::steady_clock;

constexpr const char* kNames[] = {"helppo", "normaali", "vaikea", "mestari"};

std::optional<Level> ParseLevel(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
        if (name == kNames[i]) {
            return static_cast<Level>(i);
        }
    }
    return std::nullopt;
}

const char* NameOf(Level level) {
    return kNames[static_cast<int>(level)];
}

std::shared_ptr<const Book> LoadBook() {
    if (auto book = Book::ReadFile(KISAKULMA_BOOK_FILE)) {
        return std::make_shared<const Book>(std::move(*book));
    }
    std::fprintf(stderr, "no opening book at %s: Mestari searches from the first move\n",
                 KISAKULMA_BOOK_FILE);
    return nullptr;
}

// What is wrong with a line as a position, or nothing.
std::optional<std::string> CheckPosition(const std::string& line, std::vector<int>& moves) {
    Position position;
    for (const char c : line) {
        if (c < '1' || c > '7') {
            return std::string("'") + c + "' is not a column 1–7";
        }
        const int column = c - '1';
        if (!position.CanPlay(column)) {
            return std::string("column ") + c + " is full";
        }
        if (position.WinsIn(column)) {
            return "the game is already won";
        }
        position.PlayColumn(column);
        moves.push_back(column + 1);
    }
    if (position.Moves() == Position::Cells) {
        return "the board is full";
    }
    return std::nullopt;
}

struct Timed {
    int column;
    double ms;
    Engine::Thought thought;
};

// How each level's moves were found, and how long each took.
struct Record {
    std::vector<double> times;
    std::array<int, 6> thoughts{};

    void Add(const Timed& move) {
        times.push_back(move.ms);
        ++thoughts[static_cast<std::size_t>(move.thought)];
    }
    void Add(const Record& other) {
        times.insert(times.end(), other.times.begin(), other.times.end());
        for (std::size_t i = 0; i < thoughts.size(); ++i) {
            thoughts[i] += other.thoughts[i];
        }
    }
};

Timed Move(Engine& engine, const std::vector<int>& moves, Level level, std::mt19937& random) {
    static const std::atomic<bool> never{false};
    const Clock::time_point start = Clock::now();
    const Choice choice = engine.Think(moves, level, never);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const int column =
        Draw(choice, [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); });
    return {column, ms, engine.LastThought()};
}

void PrintThoughts(std::FILE* out, Level level, const Record& record);
void PrintTimes(std::FILE* out, Level level, Record record);

// Think times grouped by the number of counters on the board.
class TimesByCounters {
public:
    void Add(std::size_t counters, double ms) { times_[counters].push_back(ms); }

    // "N counters: P positions, median M ms, 99th percentile Q ms, maximum X ms"
    void Print(std::FILE* out) {
        for (auto& [counters, times] : times_) {
            std::sort(times.begin(), times.end());
            // The nearest rank: with fewer than 100 positions, the maximum.
            const std::size_t p99 = (times.size() * 99 + 99) / 100 - 1;
            std::fprintf(out,
                         "%zu counters: %zu positions, median %.1f ms, 99th percentile %.1f ms, "
                         "maximum %.1f ms\n",
                         counters, times.size(), times[times.size() / 2], times[p99], times.back());
        }
    }

private:
    std::map<std::size_t, std::vector<double>> times_;
};

// Each line of standard input that is a position, as its line and moves;
// a line that is none is said on standard error and passed over.
template <typename Take>
void EachPosition(Take take) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<int> moves;
        if (const auto fault = CheckPosition(line, moves)) {
            std::fprintf(stderr, "%s: %s\n", line.c_str(), fault->c_str());
            continue;
        }
        take(line, moves);
    }
}

int Levels(std::shared_ptr<const Book> book, Level level) {
    std::mt19937 random(1);
    Engine engine(book);
    Record record;
    TimesByCounters byCounters;
    EachPosition([&](const std::string& line, const std::vector<int>& moves) {
        engine.Forget();  // as a game begun here would
        const Timed move = Move(engine, moves, level, random);
        record.Add(move);
        byCounters.Add(moves.size(), move.ms);
        if (line.empty()) {
            std::printf("%d %.1f\n", move.column, move.ms);
        } else {
            std::printf("%s %d %.1f\n", line.c_str(), move.column, move.ms);
        }
        std::fflush(stdout);
    });
    // Apart from the lines of positions, which a script may read.
    byCounters.Print(stderr);
    PrintTimes(stderr, level, record);
    PrintThoughts(stderr, level, record);
    return 0;
}

// Every column's value, each position from a fresh table, as the first
// analysis of a game would be.
int Analyses(std::shared_ptr<const Book> book) {
    static const std::atomic<bool> never{false};
    Engine engine(book);
    std::vector<double> times;
    TimesByCounters byCounters;
    EachPosition([&](const std::string& line, const std::vector<int>& moves) {
        engine.Forget();
        const Clock::time_point start = Clock::now();
        const Analysis values = engine.Analyse(moves, never);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        times.push_back(ms);
        byCounters.Add(moves.size(), ms);
        std::string out = line;
        for (const auto& value : values) {
            if (!out.empty()) {
                out += ' ';
            }
            out += value ? std::to_string(*value) : "x";
        }
        std::printf("%s %.1f\n", out.c_str(), ms);
        std::fflush(stdout);
    });
    byCounters.Print(stderr);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        std::fprintf(stderr, "analysis: %zu positions, median %.1f ms, maximum %.1f ms\n",
                     times.size(), times[times.size() / 2], times.back());
    }
    return 0;
}

// How Mestari found its moves; nothing for the other levels.
void PrintThoughts(std::FILE* out, Level level, const Record& record) {
    if (level != Level::Mestari) {
        return;
    }
    using T = Engine::Thought;
    auto count = [&](T thought) { return record.thoughts[static_cast<std::size_t>(thought)]; };
    std::fprintf(out,
                 "%s: %d won at once, %d from the book, %d searched to every best move, %d to some "
                 "of them, %d from a short look\n",
                 NameOf(level), count(T::Rules), count(T::Book), count(T::Search),
                 count(T::SomeBest), count(T::ShortLook));
}

void PrintTimes(std::FILE* out, Level level, Record record) {
    std::vector<double>& times = record.times;
    if (times.empty()) {
        std::fprintf(out, "%s: no moves\n", NameOf(level));
        return;
    }
    std::sort(times.begin(), times.end());
    std::fprintf(out, "%s: %zu moves, median %.1f ms, maximum %.1f ms\n", NameOf(level),
                 times.size(), times[times.size() / 2], times.back());
}

int Match(std::shared_ptr<const Book> book, Level a, Level b, int games, unsigned seed) {
    std::mt19937 random(seed);
    int won = 0, drawn = 0, lost = 0;
    Record recordA, recordB;
    for (int game = 0; game < games; ++game) {
        // Each game is a new game against the computer: fresh engines.
        Engine engineA(book), engineB(book);
        const bool aStarts = game % 2 == 0;
        Position position;
        std::vector<int> moves;
        std::string line;
        int result = 0;  // for A: 1 won, 0 drawn, −1 lost
        while (position.Moves() < Position::Cells) {
            const bool aMoves = (position.Moves() % 2 == 0) == aStarts;
            const Timed move = Move(aMoves ? engineA : engineB, moves, aMoves ? a : b, random);
            (aMoves ? recordA : recordB).Add(move);
            const int column = move.column - 1;
            line += static_cast<char>('1' + column);
            const bool wins = position.WinsIn(column);
            position.PlayColumn(column);
            moves.push_back(move.column);
            if (wins) {
                result = aMoves ? 1 : -1;
                break;
            }
        }
        (result > 0 ? won : result < 0 ? lost : drawn)++;
        std::printf("game %d: %s first: %s: %s\n", game + 1, NameOf(aStarts ? a : b), line.c_str(),
                    result > 0   ? (std::string(NameOf(a)) + " won").c_str()
                    : result < 0 ? (std::string(NameOf(b)) + " won").c_str()
                                 : "drawn");
        std::fflush(stdout);
    }
    if (a == b) {
        recordA.Add(recordB);
    }
    PrintThoughts(stdout, a, recordA);
    if (b != a) {
        PrintThoughts(stdout, b, recordB);
    }
    std::printf("%s–%s: %d won, %d drawn, %d lost\n", NameOf(a), NameOf(b), won, drawn, lost);
    PrintTimes(stdout, a, recordA);
    if (b != a) {
        PrintTimes(stdout, b, recordB);
    }
    return 0;
}

// Random games still going, perCount of each length: each counter dropped in
// a column chosen evenly among those that neither are full nor end the game.
int RandomPositions(int perCount, unsigned seed) {
    std::mt19937 random(seed);
    for (int counters = 0; counters < Position::Cells; ++counters) {
        for (int made = 0; made < perCount;) {
            Position position;
            std::string line;
            while (position.Moves() < counters) {
                std::vector<int> open;
                for (int column = 0; column < Position::Width; ++column) {
                    if (position.CanPlay(column) && !position.WinsIn(column)) {
                        open.push_back(column);
                    }
                }
                if (open.empty()) {
                    break;  // every way on ends it: begin again
                }
                const int column =
                    open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
                position.PlayColumn(column);
                line += static_cast<char>('1' + column);
            }
            if (position.Moves() == counters) {
                std::printf("%s\n", line.c_str());
                ++made;
            }
        }
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_connectfour --level LEVEL < positions\n"
                 "       bench_connectfour --analyse < positions\n"
                 "       bench_connectfour --match LEVEL_A LEVEL_B --games N [--seed S]\n"
                 "       bench_connectfour --positions N [--seed S]\n"
                 "LEVEL: helppo, normaali, vaikea or mestari\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--level") {
        const auto level = ParseLevel(args[1]);
        return level ? Levels(LoadBook(), *level) : Usage();
    }
    if (args.size() == 1 && args[0] == "--analyse") {
        return Analyses(LoadBook());
    }
    if ((args.size() == 5 || args.size() == 7) && args[0] == "--match" && args[3] == "--games") {
        const auto a = ParseLevel(args[1]);
        const auto b = ParseLevel(args[2]);
        unsigned seed = 1;
        if (args.size() == 7) {
            if (args[5] != "--seed") {
                return Usage();
            }
            seed = static_cast<unsigned>(std::stoul(args[6]));
        }
        const int games = std::stoi(args[4]);
        if (!a || !b || games < 1) {
            return Usage();
        }
        return Match(LoadBook(), *a, *b, games, seed);
    }
    if ((args.size() == 2 || args.size() == 4) && args[0] == "--positions") {
        const int perCount = std::stoi(args[1]);
        if (perCount < 1 || (args.size() == 4 && args[2] != "--seed")) {
            return Usage();
        }
        return RandomPositions(perCount,
                               args.size() == 4 ? static_cast<unsigned>(std::stoul(args[3])) : 1);
    }
    return Usage();
}
