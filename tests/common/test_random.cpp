// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <set>
#include <stdexcept>

#include "common/random.h"

// Checks that Random(n) draws from 0 to n - 1, that seeding repeats the draws, and that scripted
// values are handed out in order before any others.
class RandomTest : public QObject {
    Q_OBJECT

private slots:
    void drawsStayInRangeAndCoverIt() {
        Randomize();
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int r = Random(5);
            QVERIFY(r >= 0 && r < 5);
            seen.insert(r);
        }
        // In 500 even draws, missing one of five values is practically impossible.
        QCOMPARE(seen.size(), size_t(5));
        QCOMPARE(Random(1), 0);
    }

    void aSeedRepeatsTheDraws() {
        SeedRandom(42);
        const int a = Random(1000), b = Random(1000);
        SeedRandom(42);
        QCOMPARE(Random(1000), a);
        QCOMPARE(Random(1000), b);
    }

    void scriptedValuesComeFirstAndMustFit() {
        ScriptRandom({3, 0});
        QCOMPARE(Random(5), 3);
        QCOMPARE(Random(2), 0);
        ScriptRandom({7});
        // 7 lies outside 0 to 4, so it throws instead of being cut to fit.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Random(5));
    }
};

QTEST_GUILESS_MAIN(RandomTest)
#include "test_random.moc"
