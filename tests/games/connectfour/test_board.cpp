// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <array>

#include "games/connectfour/board.h"
#include "tests/games/connectfour/fullgames.h"

using connectfour::Board;
using connectfour::Player;

namespace {
// A board as six rows from the top: '.' empty, 'b' blue, 'r' red.
QStringList Picture(const Board& board) {
    QStringList rows;
    for (int r = 1; r <= Board::Rows; ++r) {
        QString row;
        for (int c = 1; c <= Board::Columns; ++c) {
            const std::optional<Player> counter = board.At(c, r);
            row += !counter ? u'.' : *counter == Player::Blue ? u'b' : u'r';
        }
        rows << row;
    }
    return rows;
}

// Drops counters by turns, the first player first, one column digit a drop:
// the rows they land in, '-' where a column was full.
QString Play(Board& board, const QString& columns, Player first = Player::Blue) {
    QString rows;
    Player player = first;
    for (const QChar column : columns) {
        const std::optional<int> row = board.Drop(column.digitValue(), player);
        rows += row ? QString::number(*row) : QStringLiteral("-");
        player = connectfour::Opponent(player);
    }
    return rows;
}

// Builds a position drawn as by Picture by dropping its counters column by
// column from the bottom, the one in upper case last, so that it is the
// counter whose lines count. Every counter must stand on another or on the
// bottom.
void Build(Board& board, const QStringList& rows) {
    auto owner = [](QChar hole) { return hole.toLower() == u'b' ? Player::Blue : Player::Red; };
    int lastColumn = 0;
    QChar last;
    for (int c = 1; c <= Board::Columns; ++c) {
        for (int r = Board::Rows; r >= 1; --r) {
            const QChar hole = rows[r - 1][c - 1];
            if (hole.isUpper()) {
                lastColumn = c;
                last = hole;
            } else if (hole != u'.') {
                board.Drop(c, owner(hole));
            }
        }
    }
    QVERIFY(lastColumn > 0);
    board.Drop(lastColumn, owner(last));
    // Where the drops landed is the position drawn, unless it has a counter in the air.
    QCOMPARE(Picture(board).join(u'/'), rows.join(u'/').toLower());
}
}  // namespace

Q_DECLARE_METATYPE(std::optional<Player>)

// The rules of Neljän suora without a window: where counters land, which
// lines of four are found, and when the board is full.
class BoardTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyBoard() {
        const Board board;
        QCOMPARE(Picture(board), QStringList(6, QStringLiteral(".......")));
        QCOMPARE(board.CountersLeft(Player::Blue), 21);
        QCOMPARE(board.CountersLeft(Player::Red), 21);
        QVERIFY(!board.Full());
        QVERIFY(!board.LastDropWinner());
    }

    void countersStackFromTheBottom_data() {
        QTest::addColumn<QString>("columns");  // by turns, blue first
        QTest::addColumn<QString>("rows");     // where each lands
        QTest::addColumn<QStringList>("board");
        QTest::newRow("one column")
            << "44444"
            << "65432"
            << QStringList{".......", "...b...", "...r...", "...b...", "...r...", "...b..."};
        QTest::newRow("columns apart, the edges")
            << "1722717"
            << "6665554"
            << QStringList{".......", ".......", ".......", "......b", "rr....b", "bb....r"};
    }
    void countersStackFromTheBottom() {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(QStringList, board);
        Board b;
        QCOMPARE(Play(b, columns), rows);
        QCOMPARE(Picture(b), board);
        QCOMPARE(b.CountersLeft(Player::Blue), 21 - int(board.join(QString()).count(u'b')));
        QCOMPARE(b.CountersLeft(Player::Red), 21 - int(board.join(QString()).count(u'r')));
    }

    // A full column takes nothing and leaves the board and the counters in
    // hand as they were; the others still take counters.
    void aFullColumnRefusesTheCounter() {
        Board board;
        QCOMPARE(Play(board, QStringLiteral("3333336")), QStringLiteral("6543216"));
        const QStringList before = Picture(board);
        QCOMPARE(Play(board, QStringLiteral("3"), Player::Red), QStringLiteral("-"));
        QCOMPARE(Picture(board), before);
        QCOMPARE(board.CountersLeft(Player::Blue), 17);
        QCOMPARE(board.CountersLeft(Player::Red), 18);
        QCOMPARE(Play(board, QStringLiteral("62"), Player::Red), QStringLiteral("56"));
    }

    // Each direction with the new counter at each place of its window, at the
    // board's edges and corners, and lines that are not there. Counters that
    // only hold others up are of the other colour, so that the only line the
    // new counter can make is the one drawn.
    void theLinesThroughTheLastCounter_data() {
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<std::optional<Player>>("winner");
        const std::optional<Player> blue = Player::Blue;
        const std::optional<Player> red = Player::Red;
        const std::optional<Player> none;
        auto row = [](const char* name, QStringList board, std::optional<Player> winner) {
            QTest::newRow(name) << board << winner;
        };
        row("rising, first, bottom-left corner",
            {".......", ".......", "...b...", "..br...", ".brr...", "Brrr..."}, blue);
        row("rising, second, top-right corner",
            {"......r", ".....rb", "....Rbb", "...rbbb", "...bbbb", "...bbbb"}, red);
        row("rising, third, left edge",
            {"...b...", "..Br...", ".brr...", "brrr...", "rrrr...", "rrrr..."}, blue);
        row("rising, fourth, bottom-right",
            {".......", ".......", "......R", ".....rb", "....rbb", "...rbbb"}, red);
        row("falling, first, top-left corner",
            {"B......", "rb.....", "rrb....", "rrrb...", "rrrr...", "rrrr..."}, blue);
        row("falling, second, bottom-right corner",
            {".......", ".......", "...r...", "...bR..", "...bbr.", "...bbbr"}, red);
        row("falling, third, top edge",
            {".b.....", ".rb....", ".rrB...", ".rrrb..", ".rrrr..", ".rrrr.."}, blue);
        row("falling, fourth, bottom-left",
            {".......", ".......", "r......", "br.....", "bbr....", "bbbR..."}, red);
        row("horizontal, first, bottom-left corner",
            {".......", ".......", ".......", ".......", ".......", "Bbbb..."}, blue);
        row("horizontal, second, top-right",
            {"...rRrr", "...bbbb", "...bbbb", "...bbbb", "...bbbb", "...bbbb"}, red);
        row("horizontal, third", {".......", ".......", ".bbBb..", ".rrrr..", ".rrrr..", ".rrrr.."},
            blue);
        row("horizontal, fourth, bottom-right corner",
            {".......", ".......", ".......", ".......", ".......", "...rrrR"}, red);
        row("vertical, right edge",
            {".......", ".......", "......R", "......r", "......r", "......r"}, red);
        row("vertical, top-left corner",
            {"B......", "b......", "b......", "b......", "r......", "r......"}, blue);
        row("two lines at once", {".......", ".......", "......b", ".....br", "....brr", "bbbBrrr"},
            blue);
        row("three under an empty hole",
            {".......", ".......", ".......", "..B....", "..b....", "..b...."}, none);
        row("three over the other colour",
            {".......", ".......", "..B....", "..b....", "..b....", "..r...."}, none);
        row("a vertical does not run on into the next column",
            {"....b..", "....r..", "....r..", "...Br..", "...br..", "...br.."}, none);
        row("a gap in the row", {".......", ".......", ".......", ".......", ".......", "bb.Bb.."},
            none);
        row("no row across the edge",
            {".......", ".......", ".......", "......B", "bbb...r", "rrr...r"}, none);
        row("a row of both colours",
            {".......", ".......", ".......", ".......", ".......", "rrrB..."}, none);
        row("another counter's four is not this one's",
            {".......", ".......", ".......", ".......", ".......", "bbbb..R"}, none);
    }
    void theLinesThroughTheLastCounter() {
        QFETCH(QStringList, board);
        QFETCH(std::optional<Player>, winner);
        Board b;
        Build(b, board);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(b.LastDropWinner(), winner);
    }

    // Every line of four through every hole is found from each of its holes
    // a counter can be dropped into last, and none with a hole of the other
    // colour. The new counter is the top of its column, so a vertical line is
    // only ever completed from its top.
    void everyLineThroughEveryHoleIsFound() {
        const std::array<QPoint, 4> directions = {QPoint(1, -1), QPoint(1, 1), QPoint(1, 0),
                                                  QPoint(0, 1)};
        int lines = 0;
        for (int c = 1; c <= 7; ++c) {
            for (int r = 1; r <= 6; ++r) {
                for (const QPoint d : directions) {
                    for (int at = 0; at < (d.x() == 0 ? 1 : 4); ++at) {
                        std::array<QPoint, 4> holes;
                        bool onBoard = true;
                        for (int k = 0; k < 4; ++k) {
                            holes[k] = QPoint(c, r) + (k - at) * d;
                            onBoard = onBoard && holes[k].x() >= 1 && holes[k].x() <= 7 &&
                                      holes[k].y() >= 1 && holes[k].y() <= 6;
                        }
                        if (!onBoard) {
                            continue;
                        }
                        ++lines;
                        for (int missing = -1; missing < 4; ++missing) {
                            if (missing == at) {
                                continue;
                            }
                            // Red holds blue's line up, and takes the missing hole.
                            QStringList rows(6, QStringLiteral("......."));
                            for (int k = 0; k < 4; ++k) {
                                const QPoint h = holes[k];
                                for (int below = h.y() + 1; below <= 6; ++below) {
                                    QChar& hole = rows[below - 1][h.x() - 1];
                                    hole = hole == u'.' ? u'r' : hole;
                                }
                                rows[h.y() - 1][h.x() - 1] = k == at        ? u'B'
                                                             : k == missing ? u'r'
                                                                            : u'b';
                            }
                            Board board;
                            Build(board, rows);
                            if (QTest::currentTestFailed()) {
                                return;
                            }
                            const std::optional<Player> winner =
                                missing < 0 ? std::optional(Player::Blue) : std::nullopt;
                            QVERIFY2(board.LastDropWinner() == winner, qPrintable(rows.join(u'/')));
                        }
                    }
                }
            }
        }
        // Each of the 69 lines through each of its holes, verticals only
        // through their top.
        QCOMPARE(lines, 69 * 4 - 3 * 21);
    }

    // Both players drop all 21 counters; the last may still make four.
    void theBoardFills_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<std::optional<Player>>("winner");
        QTest::newRow("no line: a draw") << kDrawGame << std::optional<Player>();
        QTest::newRow("the 42nd counter wins") << kLastCounterWins << std::optional(Player::Red);
    }
    void theBoardFills() {
        QFETCH(QString, game);
        QFETCH(std::optional<Player>, winner);
        Board board;
        for (int i = 0; i < 41; ++i) {
            Play(board, game.mid(i, 1), i % 2 == 0 ? Player::Blue : Player::Red);
            QVERIFY2(!board.LastDropWinner(), qPrintable(game.left(i + 1)));
            QVERIFY(!board.Full());
        }
        QCOMPARE(board.CountersLeft(Player::Blue), 0);
        QCOMPARE(board.CountersLeft(Player::Red), 1);
        QCOMPARE(Play(board, game.right(1), Player::Red), QStringLiteral("1"));
        QCOMPARE(board.LastDropWinner(), winner);
        QCOMPARE(board.CountersLeft(Player::Red), 0);
        QVERIFY(board.Full());
        QVERIFY(!Picture(board).join(QString()).contains(u'.'));
        QCOMPARE(Play(board, QStringLiteral("1234567")), QStringLiteral("-------"));
    }
};

QTEST_APPLESS_MAIN(BoardTest)
#include "test_board.moc"
