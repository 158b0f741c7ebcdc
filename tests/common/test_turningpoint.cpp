// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <vector>

#include "common/movehistory.h"
#include "common/turningpoint.h"

namespace {
// A whole game, a move a pair of signs: the best the position offered the
// side to move, then what its move led to ("+0": a win thrown to a draw).
std::vector<MoveValue> Game(const QString& moves) {
    auto value = [](QChar c) { return c == u'+' ? 7 : c == u'-' ? -3 : 0; };
    std::vector<MoveValue> game;
    for (const QString& move : moves.split(u' ', Qt::SkipEmptyParts)) {
        game.push_back({value(move[0]), value(move[1])});
    }
    return game;
}
}  // namespace

class TurningPointTest : public QObject {
    Q_OBJECT

private slots:
    void theMoveThatDecided_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("winner");  // -1 a draw
        QTest::addColumn<int>("turn");    // -1 none
        QTest::newRow("perfect play, first side wins") << "++ -- ++ -- ++" << 0 << -1;
        QTest::newRow("the loser's draw thrown to a loss") << "00 00 0- ++ -- ++" << 1 << 2;
        // The winner threw a win away first; the loser's slip is what counts.
        QTest::newRow("winner's slip, then the loser's") << "+0 00 00 0- ++ -- ++" << 0 << 3;
        QTest::newRow("the second side wins after a thrown win") << "+- ++ -- ++" << 1 << 0;
        QTest::newRow("a draw where a win was thrown away") << "00 +0 00 00" << -1 << 1;
        QTest::newRow("a draw where both held") << "00 00 00" << -1 << -1;
        // In a draw, a draw thrown to a loss is no turn: the win thrown back is.
        QTest::newRow("a draw: the win given back") << "00 0- +0 00 00" << -1 << 2;
        QTest::newRow("an empty game") << "" << -1 << -1;
    }
    void theMoveThatDecided() {
        QFETCH(QString, game);
        QFETCH(int, winner);
        QFETCH(int, turn);
        const std::vector<MoveValue> moves = Game(game);
        const std::optional<int> found =
            TurningPoint(moves, winner < 0 ? std::nullopt : std::optional<int>(winner));
        QCOMPARE(found.value_or(-1), turn);
    }

    void theText() {
        QCOMPARE(TurningPointText(std::nullopt, 0, "sarake"), QStringLiteral("Ei käännettä"));
        QCOMPARE(TurningPointText(11, 4, "sarake"), QStringLiteral("Käänne: siirto 12, sarake 4"));
        QCOMPARE(TurningPointText(0, 9, "ruutu"), QStringLiteral("Käänne: siirto 1, ruutu 9"));
    }

    // Take back and play again: a step comes back whole, a new move forgets
    // what was taken back, and a step never takes back more than was played.
    void takingBackAndPlayingAgain() {
        MoveHistory history;
        for (int move : {4, 4, 3, 5}) {
            history.Play(move);
        }
        QVERIFY(!history.CanPlayAgain());
        QCOMPARE(history.TakeBack(2), (std::vector<int>{3, 5}));
        QCOMPARE(history.TakeBack(1), std::vector<int>{4});
        QCOMPARE(history.Moves(), std::vector<int>{4});
        QCOMPARE(history.PlayAgain(), std::vector<int>{4});
        QCOMPARE(history.PlayAgain(), (std::vector<int>{3, 5}));
        QCOMPARE(history.Moves(), (std::vector<int>{4, 4, 3, 5}));
        QCOMPARE(history.PlayAgain(), std::vector<int>{});
        history.TakeBack(2);
        history.Play(7);
        QVERIFY(!history.CanPlayAgain());
        QCOMPARE(history.Moves(), (std::vector<int>{4, 4, 7}));
        QCOMPARE(history.TakeBack(9), (std::vector<int>{4, 4, 7}));
        QCOMPARE(history.TakeBack(1), std::vector<int>{});
        QCOMPARE(history.PlayAgain(), (std::vector<int>{4, 4, 7}));  // the empty step is none
        history.Clear();
        QVERIFY(history.Moves().empty() && !history.CanPlayAgain());
    }

    // How far one step goes back: to the last person's move, and not at all
    // while only the computer has moved.
    void aStepBackEndsWithAPersonToMove_data() {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("person");  // whose moves a person makes: 0 even, 1 odd, 2 all
        QTest::addColumn<int>("step");
        QTest::newRow("person to move: the computer's and the person's") << 4 << 0 << 2;
        QTest::newRow("computer to move: the person's") << 3 << 0 << 1;
        QTest::newRow("the computer's first counter stays") << 1 << 1 << 0;
        QTest::newRow("computer started, person to move") << 3 << 1 << 2;
        QTest::newRow("nothing played") << 0 << 0 << 0;
        QTest::newRow("two people: one") << 5 << 2 << 1;
    }
    void aStepBackEndsWithAPersonToMove() {
        QFETCH(int, moves);
        QFETCH(int, person);
        QFETCH(int, step);
        MoveHistory history;
        for (int i = 0; i < moves; ++i) {
            history.Play(1);
        }
        QCOMPARE(history.StepBack([&](int i) { return person == 2 || i % 2 == person; }), step);
    }
};

QTEST_APPLESS_MAIN(TurningPointTest)
#include "test_turningpoint.moc"
