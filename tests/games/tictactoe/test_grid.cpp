// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>
#include <array>

#include "games/tictactoe/grid.h"

using tictactoe::Grid;
using tictactoe::Mark;

// Builds grids from nine-character strings and checks that each one writes the same string back,
// names the right winner and knows whether it is full. The data function generates rows for both
// marks on every line in kLines and adds a few written by hand; the test function of the same name
// then runs once per row. QVariant carries the columns, so Mark has to be declared as a metatype
// before it can be one.
Q_DECLARE_METATYPE(tictactoe::Mark)

namespace {
// Rows, columns and diagonals, as a player reads them.
constexpr std::array<std::array<int, 3>, 8> kLines = {{
    {1, 2, 3},
    {4, 5, 6},
    {7, 8, 9},
    {1, 4, 7},
    {2, 5, 8},
    {3, 6, 9},
    {1, 5, 9},
    {3, 5, 7},
}};
}  // namespace

// The grid without a window: who has three in a line, and when it is full.
class GridTest : public QObject {
    Q_OBJECT

private slots:
    void theWinnerAndTheFullGrid_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Mark>("winner");
        QTest::addColumn<bool>("full");
        QTest::newRow("empty") << "........." << Mark::None << false;
        for (const auto& line : kLines) {
            for (const char mark : {'0', 'X'}) {
                const char other = mark == '0' ? 'X' : '0';
                const QByteArray name = QByteArray("line ") + char('0' + line[0]) +
                                        char('0' + line[1]) + char('0' + line[2]) + " of " + mark;
                QByteArray bare(9, '.');
                for (int n : line) {
                    bare[n - 1] = mark;
                }
                // The other mark in the first two cells off the line, as in play.
                QByteArray played = bare;
                for (int n = 1, placed = 0; placed < 2; ++n) {
                    if (std::ranges::find(line, n) == line.end()) {
                        played[n - 1] = other;
                        ++placed;
                    }
                }
                QTest::newRow(name)
                    << QString(played) << (mark == '0' ? Mark::Zero : Mark::Cross) << false;
                for (int n : line) {
                    QByteArray broken = bare;
                    broken[n - 1] = other;
                    QTest::newRow(name + ", broken at " + char('0' + n))
                        << QString(broken) << Mark::None << false;
                }
            }
        }
        QTest::newRow("eight marks, no line") << "X0XX000X." << Mark::None << false;
        QTest::newRow("full, no line: a draw") << "X0XX000XX" << Mark::None << true;
        QTest::newRow("full with two lines at once: a win") << "0000XX0XX" << Mark::Zero << true;
        // Not a position of play: two lines of both marks.
        QTest::newRow("the line tested first decides") << "000XXX..." << Mark::Zero << false;
    }
    void theWinnerAndTheFullGrid() {
        QFETCH(QString, rows);
        QFETCH(Mark, winner);
        QFETCH(bool, full);
        const Grid grid = Grid::FromRows(rows.toStdString());
        QCOMPARE(QString::fromStdString(grid.Rows()), rows);
        QCOMPARE(grid.Winner(), winner);
        QCOMPARE(grid.Full(), full);
        // The line that is marked on the board is the winner's own.
        const std::optional<std::array<int, 3>> line = grid.WinningLine();
        QCOMPARE(line.has_value(), winner != Mark::None);
        if (line) {
            for (int n : *line) {
                QCOMPARE(grid.At(n), winner);
            }
            QVERIFY(std::ranges::find(kLines, *line) != kLines.end());
        }
    }
};

QTEST_APPLESS_MAIN(GridTest)
#include "test_grid.moc"
