// SPDX-License-Identifier: GPL-3.0-or-later
#include <QList>
#include <QSet>
#include <QTest>
#include <stdexcept>

#include "games/tictactoe/opponent.h"

using tictactoe::Grid;
using tictactoe::Mark;

Q_DECLARE_METATYPE(tictactoe::Mark)

namespace {
// Rolls from a script written as "20:0 9:4": each roll must ask for the n
// the script names, and returns the value beside it.
class ScriptedRolls {
public:
    explicit ScriptedRolls(const QString& script) {
        for (const QString& roll : script.split(u' ', Qt::SkipEmptyParts)) {
            rolls_.append({roll.section(u':', 0, 0).toInt(), roll.section(u':', 1, 1).toInt()});
        }
    }
    tictactoe::Roll Roll() {
        return [this](int n) {
            if (next_ == rolls_.size()) {
                // Thrown, not returned: a repeated roll might never end.
                throw std::logic_error("a roll beyond the script");
            }
            const auto [wanted, value] = rolls_[next_++];
            if (n != wanted) {
                faults_ += QStringLiteral("roll %1 of %2, not %3; ").arg(next_).arg(n).arg(wanted);
            }
            return value;
        };
    }
    // Empty when every roll asked for the n scripted and none was left over.
    QString Faults() const {
        return faults_ + (next_ < rolls_.size() ? QStringLiteral("rolls left over") : QString());
    }

private:
    QList<QPair<int, int>> rolls_;
    qsizetype next_ = 0;
    QString faults_;
};

// The computer's scan as a player can learn it: the target cells in the
// order they are looked at, each with the pairs of cells that make it taken.
struct Target {
    int cell;
    QList<QPair<int, int>> pairs;
};
const QList<Target> kScan = {
    {3, {{1, 2}, {6, 9}, {5, 7}}},         {2, {{1, 3}, {5, 8}}},
    {1, {{2, 3}, {4, 7}, {5, 9}}},         {6, {{4, 5}, {3, 9}}},
    {5, {{4, 6}, {2, 8}, {1, 9}, {3, 7}}}, {4, {{5, 6}, {1, 7}}},
    {9, {{7, 8}, {1, 5}, {3, 6}}},         {8, {{7, 9}, {2, 5}}},
    {7, {{8, 9}, {1, 4}, {3, 5}}},
};

QString WithMarks(QString rows, QPair<int, int> cells, QChar mark) {
    rows[cells.first - 1] = rows[cells.second - 1] = mark;
    return rows;
}

// Every (target, pair) entry, with either mark on the pair: whose pair it is
// does not matter. Then for every two targets a position with a pair for each,
// the pairs of both marks: the target first in the scan is taken.
void AddScanRows() {
    const QString empty(9, u'.');
    for (const Target& target : kScan) {
        for (const auto& pair : target.pairs) {
            for (QChar mark : {u'0', u'X'}) {
                QTest::addRow("%d by %d, %d of %c", target.cell, pair.first, pair.second,
                              mark.toLatin1())
                    << WithMarks(empty, pair, mark) << 2 << "20:0" << target.cell;
            }
        }
    }
    for (qsizetype i = 0; i < kScan.size(); ++i) {
        for (qsizetype j = i + 1; j < kScan.size(); ++j) {
            const Target& first = kScan[i];
            const Target& later = kScan[j];
            bool found = false;
            for (const auto& a : first.pairs) {
                for (const auto& b : later.pairs) {
                    const QList<int> cells = {a.first,  a.second,   b.first,
                                              b.second, first.cell, later.cell};
                    if (found || QSet<int>(cells.begin(), cells.end()).size() != cells.size()) {
                        continue;
                    }
                    found = true;
                    for (QChar mark : {u'0', u'X'}) {
                        const QChar other = mark == u'0' ? u'X' : u'0';
                        QTest::addRow("%d before %d, %c on %d, %d", first.cell, later.cell,
                                      mark.toLatin1(), a.first, a.second)
                            << WithMarks(WithMarks(empty, a, mark), b, other) << 2 << "20:0"
                            << first.cell;
                    }
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("no position sets %1 against %2")
                                           .arg(first.cell)
                                           .arg(later.cell)));
        }
    }
}
}  // namespace

// The computer's choice without a window, on scripted rolls.
class OpponentTest : public QObject {
    Q_OBJECT

private slots:
    void theComputerAnswers_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("humanMoves");
        QTest::addColumn<QString>("rolls");  // n:value, in the order drawn
        QTest::addColumn<int>("cell");       // 0: no move
        QTest::newRow("blocks the human's pair") << "00......." << 1 << "20:0" << 3;
        QTest::newRow("block at 6 comes before its own win at 9")
            << "...00.XX." << 2 << "20:0" << 6;
        QTest::newRow("own win at 3 comes before the block at 6")
            << "XX.00...." << 2 << "20:0" << 3;
        QTest::newRow("no pair: a random free cell, drawn again while taken")
            << "....0...." << 1 << "20:0 9:4 9:0" << 1;
        QTest::newRow("a pair whose third cell is taken is no reason")
            << "00X..0..." << 2 << "20:0 9:1 9:2 9:6" << 7;
        QTest::newRow("inattentive: random despite a pair") << "00......." << 1 << "20:19 9:8" << 9;
        QTest::newRow("the last free cell, attentive") << "X0XX000X." << 4 << "20:0" << 9;
        QTest::newRow("the last free cell, also when inattentive")
            << "X0XX000X." << 4 << "20:19" << 9;
        QTest::newRow("a full grid: attention is drawn, nowhere to go")
            << "X0XX000XX" << 4 << "20:0" << 0;
        QTest::newRow("the human's fifth move: no roll, no move") << "0X00XXX00" << 5 << "" << 0;
        AddScanRows();
    }
    void theComputerAnswers() {
        QFETCH(QString, rows);
        QFETCH(int, humanMoves);
        QFETCH(QString, rolls);
        QFETCH(int, cell);
        ScriptedRolls script(rolls);
        try {
            QCOMPARE(
                tictactoe::Answer(Grid::FromRows(rows.toStdString()), humanMoves, script.Roll()),
                cell);
        } catch (const std::logic_error& e) {
            QFAIL(e.what());
        }
        QCOMPARE(script.Faults(), QString());
    }

    void theOpeningMoveIsAnyCellFromOneRoll() {
        for (int k = 0; k < 9; ++k) {
            ScriptedRolls script(QStringLiteral("9:%1").arg(k));
            QCOMPARE(tictactoe::OpeningMove(script.Roll()), k + 1);
            QCOMPARE(script.Faults(), QString());
        }
    }

    void theComputerPlaysTheOtherMark_data() {
        QTest::addColumn<Mark>("human");
        QTest::addColumn<Mark>("computer");
        QTest::newRow("against 0") << Mark::Zero << Mark::Cross;
        QTest::newRow("against X") << Mark::Cross << Mark::Zero;
        QTest::newRow("against no mark") << Mark::None << Mark::None;
    }
    void theComputerPlaysTheOtherMark() {
        QFETCH(Mark, human);
        QFETCH(Mark, computer);
        QCOMPARE(tictactoe::ComputerMark(human), computer);
    }
};

QTEST_APPLESS_MAIN(OpponentTest)
#include "test_opponent.moc"
