// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <random>

#include "games/connectfour/book.h"
#include "games/connectfour/engine.h"
#include "games/connectfour/position.h"
#include "games/connectfour/search.h"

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

std::shared_ptr<const Book> InstalledBook() {
    auto book = Book::ReadFile(KISAKULMA_BOOK_FILE);
    return book ? std::make_shared<const Book>(std::move(*book)) : nullptr;
}

// The exact value by plain minimax over every move to the end, with nothing
// of the engine's search: for positions with few holes left.
int PlainValue(const Position& position) {
    int best = -Position::Cells;
    bool any = false;
    for (int column = 0; column < Position::Width; ++column) {
        if (!position.CanPlay(column)) {
            continue;
        }
        any = true;
        if (position.WinsIn(column)) {
            return WinNowValue(position.Moves());
        }
        Position next = position;
        next.PlayColumn(column);
        best = std::max(best, -PlainValue(next));
    }
    return any ? best : 0;
}

const QList<Level> kLevels = {Level::Helppo, Level::Normaali, Level::Vaikea, Level::Mestari};
}  // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void aWinInOneIsTakenAndALossInOneBlocked_data();
    void aWinInOneIsTakenAndALossInOneBlocked();
    void mestariPlaysToTheValueThatPlainMinimaxFinds();
    void aStoppedSearchStillAnswers();
    void mestariOpensInTheCentreWhichAloneWins();
    void theAnalysisGivesEveryColumnsExactValue();
    void equallyGoodMovesAreAllOffered_data();
    void equallyGoodMovesAreAllOffered();
    void theDrawFollowsTheWeights();
    void theBookAgreesWithTheSearch();
    void aDamagedBookIsRefused();
};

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
}

// Told to stop before it begins, past the book, every level still answers
// with its rules: here the one block, and never the full centre column.
void TestEngine::aStoppedSearchStillAnswers() {
    const std::atomic<bool> stop{true};
    Engine engine(InstalledBook());
    for (const Level level : kLevels) {
        QCOMPARE(Columns(engine.Think(Moves("44444412121"), level, stop)), QString("1"));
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
    // Column 4 full, and every drop but the block in column 1 lets the first
    // player win at once with its seventh counter.
    const Analysis late = engine.Analyse(Moves("44444412121"), kGoOn);
    QVERIFY(!late[3].has_value());
    for (const int c : {1, 2, 4, 5, 6}) {
        QCOMPARE(late[c], std::optional<int>(-(22 - 7)));
    }
    QVERIFY(late[0] > -(22 - 7));
    const std::atomic<bool> stop{true};
    QVERIFY_THROWS_EXCEPTION(SearchStopped, Engine(nullptr).Analyse(Moves("4433"), stop));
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

// The deepest entries are searched again; every shallower one must be worth
// its best move by the book's own entries.
void TestEngine::theBookAgreesWithTheSearch() {
    const auto book = InstalledBook();
    QVERIFY2(book, KISAKULMA_BOOK_FILE);
    QVERIFY(book->Depth() >= 8);
    // Installed with the program, it must stay small.
    QVERIFY(std::filesystem::file_size(KISAKULMA_BOOK_FILE) <= 2'000'000);
    TranspositionTable table;
    Solver solver(table);
    int searched = 0;
    for (std::size_t i = 0; i < book->Values().size(); ++i) {
        const Book::Entry& entry = book->Values()[i];
        const Position position = Position::FromKey(entry.key);
        QCOMPARE(position.CanonicalKey(), entry.key);
        if (position.Moves() == book->Depth()) {
            // A spread sample: a search takes a while.
            if (i % 24989 == 0) {
                QCOMPARE(solver.Value(position), entry.value);
                ++searched;
            }
            continue;
        }
        int best = -Position::Cells;
        for (int c = 0; c < 7; ++c) {
            if (!position.CanPlay(c)) {
                continue;
            }
            Position next = position;
            next.PlayColumn(c);
            best = std::max(best, position.WinsIn(c) ? WinNowValue(position.Moves())
                                                     : -book->Value(next).value());
        }
        QCOMPARE(entry.value, best);
    }
    QVERIFY(searched >= 3);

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

void TestEngine::aDamagedBookIsRefused() {
    const std::vector<unsigned char> good = Book::Write(1, {{Position{}.CanonicalKey(), 1}});
    QVERIFY(Book::Read(good));
    std::vector<unsigned char> twice = Book::Write(1, {{1, 0}, {2, 0}});
    std::copy(twice.end() - 8, twice.end(), twice.end() - 16);  // the same key twice
    const std::vector<std::vector<unsigned char>> bad = {
        std::vector<unsigned char>(good.begin(), good.end() - 1),  // cut short
        std::vector<unsigned char>(good.begin() + 1, good.end()),  // its name spoilt
        twice,
        {},
    };
    for (const auto& bytes : bad) {
        QVERIFY(!Book::Read(bytes));
    }
}

QTEST_APPLESS_MAIN(TestEngine)
#include "test_engine.moc"
