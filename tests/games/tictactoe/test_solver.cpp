// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSet>
#include <QTest>
#include <string>

#include "games/tictactoe/solver.h"

using tictactoe::Analysis;
using tictactoe::Grid;
using tictactoe::Mark;

Q_DECLARE_METATYPE(tictactoe::Mark)

namespace {
// What the solver should say of a move whose minimax score is this, on this
// grid: the mark numbers follow from the plies and the marks already placed.
int ExpectedValue(int score, const Grid& grid, Mark toMove) {
    if (score > 0) {
        const int plies = 10 - score;
        return tictactoe::WinValue(grid.Count(toMove) + (plies + 1) / 2);
    }
    if (score < 0) {
        const int plies = 10 + score;
        return -tictactoe::WinValue(grid.Count(tictactoe::Other(toMove)) + plies / 2);
    }
    return 0;
}

std::optional<int> ExpectedMarksToEnd(int score) {
    if (score == 0) {
        return std::nullopt;
    }
    const int plies = score > 0 ? 10 - score : 10 + score;
    return score > 0 ? (plies + 1) / 2 : plies / 2;
}
}  // namespace

// The exact values of Ristinolla, which the hint and the shown values rest on.
class SolverTest : public QObject {
    Q_OBJECT

    tictactoe::Solver solver;
    QSet<QString> seen;
    QString faults;

    // A plain minimax that knows nothing of marks or values, over every game
    // from here: the score in plies from now for the player to move, 10 − d
    // for a win at ply d, d − 10 for a loss at ply d, 0 for a draw. On the way
    // it compares the solver with it at every position still going.
    int Walk(Grid& grid, Mark toMove) {
        seen.insert(QString::fromStdString(grid.Rows()));
        const Analysis analysis = solver.Analyse(grid, toMove);
        int best = -100;
        for (int n = 1; n <= Grid::Cells; ++n) {
            if (!grid.Free(n)) {
                if (analysis[n - 1]) {
                    faults += QStringLiteral("%1: a value for taken cell %2; ")
                                  .arg(QString::fromStdString(grid.Rows()))
                                  .arg(n);
                }
                continue;
            }
            grid.Place(n, toMove);
            int score = 0;
            if (grid.Winner() == toMove) {
                seen.insert(QString::fromStdString(grid.Rows()));
                score = 9;
            } else if (grid.Full()) {
                seen.insert(QString::fromStdString(grid.Rows()));
            } else {
                const int theirs = Walk(grid, tictactoe::Other(toMove));
                score = theirs > 0 ? -(theirs - 1) : theirs < 0 ? -(theirs + 1) : 0;
            }
            grid.Place(n, Mark::None);
            best = std::max(best, score);
            const std::optional<int> value = analysis[n - 1];
            if (!value || *value != ExpectedValue(score, grid, toMove) ||
                tictactoe::MarksToEnd(*value, grid, toMove) != ExpectedMarksToEnd(score)) {
                faults += QStringLiteral("%1 cell %2: value %3; ")
                              .arg(QString::fromStdString(grid.Rows()))
                              .arg(n)
                              .arg(value ? *value : -99);
            }
        }
        if (solver.Value(grid, toMove) != ExpectedValue(best, grid, toMove)) {
            faults += QStringLiteral("%1: value %2; ")
                          .arg(QString::fromStdString(grid.Rows()))
                          .arg(solver.Value(grid, toMove));
        }
        return best;
    }

private slots:
    void everyReachablePositionAgreesWithAPlainMinimax_data() {
        QTest::addColumn<Mark>("starter");
        QTest::newRow("0 starts") << Mark::Zero;
        QTest::newRow("X starts") << Mark::Cross;
    }
    void everyReachablePositionAgreesWithAPlainMinimax() {
        QFETCH(Mark, starter);
        seen.clear();
        faults.clear();
        Grid grid;
        QCOMPARE(Walk(grid, starter), 0);  // the game is a draw
        QCOMPARE(faults.left(500), QString());
        // The walk met the whole game: its legal positions, the empty grid and
        // the finished ones included.
        QCOMPARE(seen.size(), 5478);
    }

    // The hint: the best value, a quicker win before a slower one, a slower
    // loss before a quicker one, and among equals the cell nearest the centre.
    void theBestCell_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Mark>("toMove");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("values");  // cell by cell, "." for a taken one
        QTest::newRow("empty: all draws, the centre")
            << "........." << Mark::Zero << 5 << "0 0 0 0 0 0 0 0 0";
        QTest::newRow("against the centre a corner, the edges lose")
            << "....X...." << Mark::Zero << 1 << "0 -2 0 -2 . -2 0 -2 0";
        QTest::newRow("win now rather than fork")
            << "00.XX...." << Mark::Cross << 6 << ". . 2 . . 3 -3 -3 -3";
        QTest::newRow("block, or lose at once")
            << "00.XX...." << Mark::Zero << 3 << ". . 3 . . 0 -3 -3 -3";
        QTest::newRow("against two corners an edge, the first")
            << "X...0...X" << Mark::Zero << 2 << ". 0 -2 0 . 0 -2 0 .";
        QTest::newRow("lost: the slowest loss")
            << "X..0X...." << Mark::Zero << 9 << ". -3 -3 . . -3 -3 -3 -2";
    }
    void theBestCell() {
        QFETCH(QString, rows);
        QFETCH(Mark, toMove);
        QFETCH(int, best);
        QFETCH(QString, values);
        const Grid grid = Grid::FromRows(rows.toStdString());
        const Analysis analysis = solver.Analyse(grid, toMove);
        QStringList shown;
        for (const std::optional<int>& value : analysis) {
            shown << (value ? QString::number(*value) : QStringLiteral("."));
        }
        QCOMPARE(shown.join(u' '), values);
        QCOMPARE(tictactoe::BestCell(analysis), best);
    }

    void theBestCellAmongEquals_data() {
        QTest::addColumn<QList<int>>("values");  // cell by cell, 99 for a taken one
        QTest::addColumn<int>("best");
        QTest::newRow("an edge is nearer the centre than a corner")
            << QList<int>{0, 0, 0, 0, 99, 0, 0, 0, 0} << 2;
        QTest::newRow("the first corner in reading order")
            << QList<int>{-1, 99, -1, 99, 99, 99, -1, 99, -1} << 1;
        QTest::newRow("the slowest loss") << QList<int>{-3, -1, -2, -3, 99, -3, -3, -3, -3} << 2;
        QTest::newRow("no free cell") << QList<int>(9, 99) << 0;
    }
    void theBestCellAmongEquals() {
        QFETCH(QList<int>, values);
        QFETCH(int, best);
        Analysis analysis;
        for (int n = 0; n < 9; ++n) {
            if (values[n] != 99) {
                analysis[n] = values[n];
            }
        }
        QCOMPARE(tictactoe::BestCell(analysis), best);
    }
};

QTEST_APPLESS_MAIN(SolverTest)
#include "test_solver.moc"
