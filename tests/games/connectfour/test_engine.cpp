// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

#include "games/connectfour/book.h"
#include "games/connectfour/engine.h"
#include "games/connectfour/position.h"
#include "games/connectfour/search.h"
#include "games/connectfour/table.h"

using namespace connectfour;

Q_DECLARE_METATYPE(connectfour::Level)

namespace {
const std::atomic<bool> kGoOn{false};

std::vector<int> Moves(const QString& columns) {
    std::vector<int> moves;
    for (const QChar c : columns) {
        moves.push_back(c.digitValue());
    }
    return moves;
}

// The columns 1 … 7 the choice may play, as digits.
QString Columns(const Choice& choice) {
    QString columns;
    for (int c = 0; c < 7; ++c) {
        if (choice.weight[c] > 0) {
            columns += QChar(u'1' + c);
        }
    }
    return columns;
}

// Read once for the whole test; initTestCase fails when it is missing.
std::shared_ptr<const Book> theBook;

std::shared_ptr<const Book> InstalledBook() {
    return theBook;
}

// The exact value by plain alpha-beta over every move to the end, columns
// from the left, with nothing of the engine's search: no table, no book, no
// ordering, no moves left out.
int PlainAlphaBeta(const Position& position, int alpha, int beta) {
    if (position.Moves() == Position::Cells) {
        return 0;
    }
    for (int column = 0; column < Position::Width; ++column) {
        if (position.CanPlay(column) && position.WinsIn(column)) {
            return WinNowValue(position.Moves());
        }
    }
    for (int column = 0; column < Position::Width; ++column) {
        if (!position.CanPlay(column)) {
            continue;
        }
        Position next = position;
        next.PlayColumn(column);
        alpha = std::max(alpha, -PlainAlphaBeta(next, -beta, -alpha));
        if (alpha >= beta) {
            break;
        }
    }
    return alpha;
}

// A random game still going, of this many counters, or none if the moves
// drawn end it first.
std::optional<std::vector<int>> RandomGame(std::mt19937& random, int counters,
                                           Position* reached = nullptr) {
    Position position;
    std::vector<int> moves;
    while (position.Moves() < counters) {
        std::vector<int> open;
        for (int c = 0; c < 7; ++c) {
            if (position.CanPlay(c)) {
                open.push_back(c);
            }
        }
        const int column = open[random() % open.size()];
        if (position.WinsIn(column)) {
            return std::nullopt;
        }
        position.PlayColumn(column);
        moves.push_back(column + 1);
    }
    if (reached) {
        *reached = position;
    }
    return moves;
}

// A book's checksum made right again after a change, so that the change
// alone is what a check must find: FNV-1a of everything past the header.
void Reseal(std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (std::size_t i = 24; i < bytes.size(); ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211u;
    }
    for (int i = 0; i < 8; ++i) {
        bytes[16 + i] = static_cast<unsigned char>(hash >> (8 * i));
    }
}

Position Replayed(const std::vector<int>& moves) {
    Position position;
    for (const int column : moves) {
        position.PlayColumn(column - 1);
    }
    return position;
}

int PlainValue(const Position& position) {
    return PlainAlphaBeta(position, -MostValue, MostValue);
}

const QList<Level> kLevels = {Level::Helppo, Level::Normaali, Level::Vaikea, Level::Mestari};
}  // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aWinInOneIsTakenAndALossInOneBlocked_data();
    void aWinInOneIsTakenAndALossInOneBlocked();
    void mestariPlaysToTheValueThatPlainMinimaxFinds();
    void aStoppedSearchStillAnswers();
    void mestariOpensInTheCentreWhichAloneWins();
    void theAnalysisGivesEveryColumnsExactValue();
    void theAnalysisAgreesWithAPlainSearch();
    void theAnalysisAgreesWithTheBook();
    void aTableThatCouldConfuseKeysIsRefused();
    void equallyGoodMovesAreAllOffered_data();
    void equallyGoodMovesAreAllOffered();
    void theDrawFollowsTheWeights();
    void theBookAgreesWithTheSearch();
    void aDamagedBookIsRefused();
};

// Every test that plays Mestari needs the book the program installs: a
// build without it must fail here, not pass on the search alone.
void TestEngine::initTestCase() {
    auto book = Book::ReadFile(KISAKULMA_BOOK_FILE);
    QVERIFY2(book, "no sound book at " KISAKULMA_BOOK_FILE);
    theBook = std::make_shared<const Book>(std::move(*book));
}

void TestEngine::aWinInOneIsTakenAndALossInOneBlocked_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("expected");
    // Each at every level: a win comes before a block.
    const QList<std::tuple<const char*, QString, QString>> cases = {
        {"win upwards", "121212", "1"},
        {"win along the bottom, at either end", "445566", "37"},
        {"block upwards", "12121", "1"},
        {"block a diagonal", "124324343", "4"},
        {"win before blocking", "1212123", "2"},
    };
    for (const Level level : kLevels) {
        for (const auto& [name, moves, expected] : cases) {
            QTest::addRow("%s, level %d", name, static_cast<int>(level))
                << level << moves << expected;
        }
    }
}

void TestEngine::aWinInOneIsTakenAndALossInOneBlocked() {
    QFETCH(Level, level);
    QFETCH(QString, moves);
    QFETCH(QString, expected);
    Engine engine(InstalledBook());
    QCOMPARE(Columns(engine.Think(Moves(moves), level, kGoOn)), expected);
}

// Late positions from random games, where plain minimax can know the value:
// Mestari offers exactly the moves of the best value.
void TestEngine::mestariPlaysToTheValueThatPlainMinimaxFinds() {
    std::mt19937 random(7);
    Engine engine;
    int decided = 0;
    for (int game = 0; game < 30; ++game) {
        std::vector<int> moves;
        Position position;
        bool over = false;
        // To 32 counters: ten holes left.
        while (position.Moves() < 32 && !over) {
            // Random moves that leave the game going.
            std::vector<int> open;
            for (int c = 0; c < 7; ++c) {
                if (position.CanPlay(c) && !position.WinsIn(c)) {
                    open.push_back(c);
                }
            }
            over = open.empty();
            if (!over) {
                const int column = open[random() % open.size()];
                position.PlayColumn(column);
                moves.push_back(column + 1);
            }
        }
        if (over) {
            continue;
        }
        QString expected;
        int best = -Position::Cells;
        std::array<int, 7> values{};
        for (int c = 0; c < 7; ++c) {
            if (!position.CanPlay(c)) {
                continue;
            }
            Position next = position;
            next.PlayColumn(c);
            values[c] = position.WinsIn(c) ? WinNowValue(position.Moves()) : -PlainValue(next);
            best = std::max(best, values[c]);
        }
        for (int c = 0; c < 7; ++c) {
            if (position.CanPlay(c) && values[c] == best) {
                expected += QChar(u'1' + c);
            }
        }
        decided += best != 0;
        QCOMPARE(Columns(engine.Think(moves, Level::Mestari, kGoOn)), expected);
    }
    QVERIFY2(decided > 5, "the sample should hold won and lost positions, not only draws");
    // The last hole, which fills the board with no four: a draw, never
    // searched as a game still going.
    QCOMPARE(Columns(engine.Think(Moves("54671241423566156623657773372154122731354"),
                                  Level::Mestari, kGoOn)),
             QStringLiteral("4"));
}

// Told to stop before it begins, past the book, every level still answers
// with its rules: here the one block, and never the full centre column.
void TestEngine::aStoppedSearchStillAnswers() {
    const std::atomic<bool> stop{true};
    Engine engine(InstalledBook());
    for (const Level level : kLevels) {
        QCOMPARE(Columns(engine.Think(Moves("4444447712121"), level, stop)), QString("1"));
    }
    QCOMPARE(engine.LastThought(), Engine::Thought::ShortLook);
}

// The first player wins only from the centre; beside it the game is drawn,
// further out lost.
void TestEngine::mestariOpensInTheCentreWhichAloneWins() {
    const auto book = InstalledBook();
    QVERIFY2(book, KISAKULMA_BOOK_FILE);
    Engine engine(book);
    QCOMPARE(Columns(engine.Think({}, Level::Mestari, kGoOn)), QStringLiteral("4"));
    QCOMPARE(book->Value(Position{}), std::optional<int>(1));  // won with the last counter
    const std::array<int, 7> second = {2, 2, 0, -1, 0, 2, 2};  // for the player to move then
    for (int c = 0; c < 7; ++c) {
        Position position;
        position.PlayColumn(c);
        QCOMPARE(book->Value(position).value_or(99) > 0 ? 2 : book->Value(position).value_or(99),
                 second[c] > 0 ? 2 : second[c]);
    }
}

// Every column's value, from the book on the empty board and from the search
// late in a game, where a full column has none and a winning drop counts the
// mover's own counters.
void TestEngine::theAnalysisGivesEveryColumnsExactValue() {
    const auto book = InstalledBook();
    QVERIFY2(book, KISAKULMA_BOOK_FILE);
    Engine engine(book);
    const Analysis empty = engine.Analyse({}, kGoOn);
    const std::array<int, 7> expected = {-2, -1, 0, 1, 0, -1, -2};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(empty[c], std::optional<int>(expected[c]));
    }
    // Past the book's depth: column 4 full, and every drop but the block in
    // column 1 lets the first player win at once with its eighth counter.
    const Analysis late = engine.Analyse(Moves("4444447712121"), kGoOn);
    QVERIFY(!late[3].has_value());
    for (const int c : {1, 2, 4, 5, 6}) {
        QCOMPARE(late[c], std::optional<int>(-(22 - 8)));
    }
    QVERIFY(late[0] > -(22 - 8));
    const std::atomic<bool> stop{true};
    QVERIFY_THROWS_EXCEPTION(SearchStopped, Engine(nullptr).Analyse(Moves("4433"), stop));
}

// Late positions of random games, where a plain search is quick: every
// column's value as it finds them, from the engine's book-less search.
void TestEngine::theAnalysisAgreesWithAPlainSearch() {
    std::mt19937 random(11);
    Engine engine;
    int compared = 0;
    int decided = 0;
    while (compared < 48) {
        const int counters = 20 + compared % 16;
        Position position;
        const auto moves = RandomGame(random, counters, &position);
        if (!moves) {
            continue;
        }
        const Analysis values = engine.Analyse(*moves, kGoOn);
        for (int c = 0; c < 7; ++c) {
            std::optional<int> expected;
            if (position.CanPlay(c)) {
                Position next = position;
                next.PlayColumn(c);
                expected = position.WinsIn(c) ? WinNowValue(position.Moves()) : -PlainValue(next);
                decided += *expected != 0;
            }
            QCOMPARE(values[c], expected);
        }
        ++compared;
    }
    QVERIFY2(decided > 48, "the sample should hold won and lost moves, not only draws");
}

// Within the book each column's value is the book's; at its deepest the
// search takes over, bounded by the position's own value, and the best
// column must still come out at exactly that value.
void TestEngine::theAnalysisAgreesWithTheBook() {
    std::mt19937 random(5);
    Engine engine(InstalledBook());
    const int depth = InstalledBook()->Depth();
    for (int counters = 0; counters <= depth; ++counters) {
        // A few within the book, fewer at its edge, where the search runs.
        for (int sample = 0; sample < (counters < depth ? 6 : 1);) {
            Position position;
            const auto moves = RandomGame(random, counters, &position);
            if (!moves || position.CanWinNow()) {
                continue;
            }
            ++sample;
            const Analysis values = engine.Analyse(*moves, kGoOn);
            std::optional<int> best;
            for (int c = 0; c < 7; ++c) {
                QCOMPARE(values[c].has_value(), position.CanPlay(c));
                if (!values[c]) {
                    continue;
                }
                best = std::max(best.value_or(-MostValue), *values[c]);
                Position next = position;
                next.PlayColumn(c);
                if (const auto value = InstalledBook()->Value(next)) {
                    QCOMPARE(*values[c], -*value);
                }
            }
            QCOMPARE(best, InstalledBook()->Value(position));
        }
    }
}

// An entry keeps part of its key, its slot names the rest: only an odd size
// of at least 2^17 slots leaves no two keys alike. The smallest such table
// still gives exact values.
void TestEngine::aTableThatCouldConfuseKeysIsRefused() {
    for (const std::size_t size :
         {std::size_t{1} << 16, std::size_t{131071}, std::size_t{1} << 17, std::size_t{8388594}}) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TranspositionTable{size});
    }
    TranspositionTable small((std::size_t{1} << 17) + 1);
    Solver solver(small);
    std::mt19937 random(3);
    for (int compared = 0; compared < 30;) {
        Position position;
        if (!RandomGame(random, 26 + compared % 8, &position)) {
            continue;
        }
        QCOMPARE(solver.Value(position), PlainValue(position));
        ++compared;
    }
}

void TestEngine::equallyGoodMovesAreAllOffered_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("moves");
    // Positions that are their own mirror image: whatever a level finds
    // good on one side, it finds as good on the other.
    for (const Level level : kLevels) {
        for (const char* moves : {"", "4", "44", "444", "4444", "44444"}) {
            QTest::addRow("'%s', level %d", moves, static_cast<int>(level))
                << level << QString(moves);
        }
    }
}

void TestEngine::equallyGoodMovesAreAllOffered() {
    QFETCH(Level, level);
    QFETCH(QString, moves);
    Engine engine(InstalledBook());
    const Choice choice = engine.Think(Moves(moves), level, kGoOn);
    QVERIFY(!choice.Empty());
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(choice.weight[c], choice.weight[6 - c]);
    }
}

void TestEngine::theDrawFollowsTheWeights() {
    Choice choice;
    choice.weight = {0, 1, 0, 2, 0, 0, 1};
    QList<int> asked;
    QList<int> drawn;
    for (int roll = 0; roll < 4; ++roll) {
        drawn << Draw(choice, [&](int n) {
            asked << n;
            return roll;
        });
    }
    QCOMPARE(asked, QList<int>({4, 4, 4, 4}));
    QCOMPARE(drawn, QList<int>({2, 4, 4, 7}));
    QCOMPARE(Draw(Choice{}, [](int) -> int { throw std::logic_error("no roll"); }), 0);
}

// The values, at every number of counters the book covers, a sample of
// random games: each worth its best move by the book's own entries, and at
// the deepest searched again. A game already won has no value.
void TestEngine::theBookAgreesWithTheSearch() {
    const auto book = InstalledBook();
    QVERIFY(book->Depth() >= 8);
    // Installed with the program, it must stay small.
    QVERIFY(std::filesystem::file_size(KISAKULMA_BOOK_FILE) <= 16'000'000);
    TranspositionTable table;
    Solver solver(table);
    std::mt19937 random(17);
    for (int counters = 0; counters <= book->Depth(); ++counters) {
        for (int sample = 0; sample < 200;) {
            Position position;
            if (!RandomGame(random, counters, &position)) {
                continue;
            }
            ++sample;
            const std::optional<int> value = book->Value(position);
            QVERIFY(value);
            QCOMPARE(book->Value(Position::FromKey(position.MirrorKey())), value);
            int best = -MostValue;
            bool ends = false;
            for (int c = 0; c < 7; ++c) {
                if (!position.CanPlay(c)) {
                    continue;
                }
                Position next = position;
                next.PlayColumn(c);
                if (position.WinsIn(c)) {
                    best = std::max(best, WinNowValue(position.Moves()));
                    if (counters < book->Depth()) {
                        QVERIFY(!book->Value(next).has_value());
                    }
                    ends = true;
                } else if (counters < book->Depth()) {
                    best = std::max(best, -book->Value(next).value());
                }
            }
            if (counters < book->Depth()) {
                QCOMPARE(*value, best);
            } else if (sample <= 3 || ends) {
                table.Clear();
                QCOMPARE(solver.Value(position), *value);
            }
        }
    }

    // Mestari's best moves, from the values' deepest positions on: a sample
    // searched again, a few positions of each of four numbers of counters,
    // spread over each number's entries (they lie apart in the key's order).
    // The slowest are passed over. A move of the best value is one the other
    // player can answer with no more than the position's opposite.
    QVERIFY(!book->BestMoves().empty());
    constexpr std::array<int, 4> kSample = {12, 2, 1, 1};
    std::array<std::size_t, 4> entries{};
    for (const Book::Entry& entry : book->BestMoves()) {
        const int past = Position::FromKey(entry.key).Moves() - book->Depth();
        QVERIFY(past >= 0);
        entries[std::min(past, 3)] += past < 4 ? 1 : 0;
    }
    std::array<std::size_t, 4> seen{};
    std::array<int, 4> checked{};
    for (const Book::Entry& entry : book->BestMoves()) {
        const Position position = Position::FromKey(entry.key);
        const int past = position.Moves() - book->Depth();
        if (past >= 4 || checked[past] >= kSample[past] ||
            seen[past]++ % std::max<std::size_t>(1, entries[past] / kSample[past] / 4) != 0) {
            continue;
        }
        solver.LimitNodes(3'000'000);
        try {
            const int value = past == 0 ? book->Value(position).value() : solver.Value(position);
            int best = 0;
            for (int c = 0; c < 7; ++c) {
                if (!position.CanPlay(c)) {
                    continue;
                }
                Position next = position;
                next.PlayColumn(c);
                const bool isBest = position.WinsIn(c) ? WinNowValue(position.Moves()) == value
                                                       : !solver.AtLeast(next, -value + 1);
                best |= isBest ? 1 << c : 0;
            }
            QCOMPARE(entry.value, best);
            QCOMPARE(book->BestMoves(position), std::optional<int>(best));
            ++checked[past];
        } catch (const SearchStopped&) {
        }
    }
    QCOMPARE(checked, kSample);
}

// A book is refused whole when any of it is not sound, checked for each
// part of the layout on the smallest book that holds it.
void TestEngine::aDamagedBookIsRefused() {
    // Depth 1: the empty board and one counter in each column, the values
    // made up but allowed, and a best move past them.
    std::vector<Book::Entry> values = {{Position{}.CanonicalKey(), 1}};
    for (int c = 0; c < 4; ++c) {
        Position position;
        position.PlayColumn(c);
        values.push_back({position.CanonicalKey(), -c});
    }
    auto key = [](const char* moves) { return Replayed(Moves(moves)).CanonicalKey(); };
    const Book::Entry bestMove = {key("44"), 0b0001000};
    const std::vector<unsigned char> good = Book::Write(1, values, {bestMove});
    const auto read = Book::Read(good);
    QVERIFY(read);
    QCOMPARE(read->Value(Replayed({7})), std::optional<int>(0));
    QCOMPARE(read->BestMoves(Replayed({4, 4})), std::optional<int>(0b0001000));

    auto withValue = [&](int value) {
        auto changed = values;
        changed[1].value = value;
        return Book::Write(1, changed, {bestMove});
    };
    auto withMoves = [&](Book::Entry entry) { return Book::Write(1, values, {entry}); };
    std::vector<unsigned char> flipped = good;
    flipped[25] ^= 1;  // a value's bit: only the checksum tells
    std::vector<unsigned char> twice = Book::Write(1, values, {bestMove, {key("43"), 1}});
    std::copy(twice.end() - 8, twice.end(), twice.end() - 16);  // the same key twice
    Reseal(twice);
    std::vector<unsigned char> tooDeep = good;
    tooDeep[8] = Book::MostDepth + 1;
    const QList<std::pair<const char*, std::vector<unsigned char>>> cases = {
        {"cut short", {good.begin(), good.end() - 1}},
        {"a byte too many",
         [&] {
             auto longer = good;
             longer.push_back(0);
             return longer;
         }()},
        {"its name spoilt", {good.begin() + 1, good.end()}},
        {"empty", {}},
        {"deeper than the layout", tooDeep},
        {"a bit flipped", flipped},
        {"a win sooner than with a fourth counter", withValue(19)},
        {"a loss sooner than to a fourth counter", withValue(-19)},
        {"no best move", withMoves({bestMove.key, 0})},
        {"a best move past column 7", withMoves({bestMove.key, 0b10000000})},
        {"a best move in a full column", withMoves({key("44444412"), 0b0001000})},
        {"best moves short of the values", withMoves({Position{}.CanonicalKey(), 0b0001000})},
        {"best moves of a game already won", withMoves({key("1212121"), 0b0000100})},
        {"best moves under a key no position has", withMoves({bestMove.key | 0x7f, 1})},
        {"best moves under the mirror's key", withMoves({Replayed({7, 7}).Key(), 1})},
        {"the same key twice", twice},
    };
    for (const auto& [name, bytes] : cases) {
        QVERIFY2(!Book::Read(bytes), name);
    }
}

QTEST_APPLESS_MAIN(TestEngine)
#include "test_engine.moc"
