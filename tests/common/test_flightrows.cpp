// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "common/flightrows.h"

using namespace rows;

// Checks the row arithmetic as plain calls, with integers in and a result out. Single steps run
// from a table of data rows; then StepLeft's own result is fed back into it for a whole flight;
// last come the player's moves and the way from a top coordinate back to a row number. The tests
// share no state, so their order does not matter. The registrations let Meeting and Outcome be
// used as QTest data columns.
Q_DECLARE_METATYPE(rows::Meeting)
Q_DECLARE_METATYPE(rows::Outcome)

// The rows' geometry on plain numbers, with no window.
class FlightRowsTest : public QObject {
    Q_OBJECT

private slots:
    void aStep_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("playerRow");
        QTest::addColumn<Meeting>("meeting");
        QTest::addColumn<int>("after");
        QTest::addColumn<Outcome>("outcome");
        // The four rows in the loop must come out alike under both values; the two below it are
        // where the values differ.
        const auto both = {Meeting::AfterTheStep, Meeting::AlsoBeforeTheStep};
        for (Meeting m : both) {
            const QByteArray how = m == Meeting::AfterTheStep ? " (after)" : " (also before)";
            QTest::newRow("takes off" + how) << Parked << 1 << 5 << m << 306 << Outcome::Flying;
            QTest::newRow("steps to the meeting place in the player's row" + how)
                << 0 << 5 << 5 << m << MeetingLeft << Outcome::Met;
            QTest::newRow("passes the meeting place in another row" + how)
                << 0 << 4 << 5 << m << MeetingLeft << Outcome::Flying;
            QTest::newRow("flies out from the meeting place of another row" + how)
                << MeetingLeft << 4 << 5 << m << Parked << Outcome::Gone;
        }
        // The player has moved into the row of a picture at the meeting place.
        QTest::newRow("moved into: the target flies on, out")
            << MeetingLeft << 5 << 5 << Meeting::AfterTheStep << Parked << Outcome::Gone;
        // The hit is found before the picture moves, so its left stays at MeetingLeft. The same
        // start under AfterTheStep steps on to Parked and is Gone.
        QTest::newRow("moved into: the triangle hits, standing")
            << MeetingLeft << 5 << 5 << Meeting::AlsoBeforeTheStep << MeetingLeft << Outcome::Met;
    }
    void aStep() {
        QFETCH(int, left);
        QFETCH(int, row);
        QFETCH(int, playerRow);
        QFETCH(Meeting, meeting);
        QFETCH(int, after);
        QFETCH(Outcome, outcome);
        const Move move = StepLeft(left, RowTop(row), RowTop(playerRow), meeting);
        QCOMPARE(move.left, after);
        QCOMPARE(move.outcome, outcome);
    }

    // From its parking place a picture meets the player at the 19th step and
    // is gone at the 20th.
    void aWholeFlight() {
        for (bool inPlayersRow : {false, true}) {
            int left = Parked;
            int steps = 0;
            Outcome outcome = Outcome::Flying;
            // Only an outcome other than Flying ends the loop, so each step must start from the
            // left that the last one returned.
            while (outcome == Outcome::Flying) {
                const Move move =
                    StepLeft(left, RowTop(3), RowTop(inPlayersRow ? 3 : 4), Meeting::AfterTheStep);
                left = move.left;
                outcome = move.outcome;
                ++steps;
            }
            QCOMPARE(steps, inPlayersRow ? 19 : 20);
            QCOMPARE(outcome, inPlayersRow ? Outcome::Met : Outcome::Gone);
        }
    }

    void thePlayerMovesARowAtATimeWithinTheRows() {
        struct Case {
            int top, key, after;
        };
        // Key 0 moves up and key 1 down by one RowSpacing. At TopRow and BottomRow the outward key
        // leaves the top as it was.
        const Case cases[] = {
            {MiddleRow, 0, MiddleRow - RowSpacing},
            {MiddleRow, 1, MiddleRow + RowSpacing},
            {TopRow, 0, TopRow},
            {BottomRow, 1, BottomRow},
            {TopRow, 1, TopRow + RowSpacing},
            {MiddleRow, -1, MiddleRow},  // no key of the player's
            {MiddleRow, 2, MiddleRow},   // Tähtäys' shot key
        };
        for (const Case& c : cases) {
            QCOMPARE(MovedPlayerTop(c.top, c.key), c.after);
        }
    }

    void rowsByTheirTops() {
        QCOMPARE(RowAt(TopRow), 1);
        QCOMPARE(RowAt(MiddleRow), 5);
        QCOMPARE(RowAt(BottomRow), 9);
        // A top halfway between two rows belongs to neither. 0 can say so because the rows count
        // from 1.
        QCOMPARE(RowAt(MiddleRow + RowSpacing / 2), 0);
    }
};

QTEST_APPLESS_MAIN(FlightRowsTest)
#include "test_flightrows.moc"
