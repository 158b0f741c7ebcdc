// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/inotify.h>
#include <unistd.h>

#include <QTest>

#include "common/highscoretable.h"
#include "common/settingsstore.h"
#include "tests/support/testsupport.h"

namespace {
// Checks the table of three places by itself: where a score lands, the line of text made from it,
// and its way into the store and back. Table fills the places in the order given, without sorting,
// so a test can also start from a table that is out of order; more than three pairs would not fit.
// The store tests keep a TemporaryStore alive while they run and compare what LoadTable returns
// with what StoreTable was given. Openings counts, through inotify, how often a load opens the
// file.
HighScoreTable Table(std::initializer_list<std::pair<const char*, int>> places) {
    HighScoreTable table;
    int i = 0;
    for (auto [name, score] : places) {
        table.places[i++] = {QString::fromUtf8(name), score};
    }
    return table;
}
// Also what LoadTable returns for a section that was never stored.
const HighScoreTable kUntouched =
    Table({{"(ei kukaan)", 0}, {"(ei kukaan)", 0}, {"(ei kukaan)", 0}});
const HighScoreLayout kColours{
    QStringLiteral("Värit"),
    {QStringLiteral("Piste1"), QStringLiteral("Piste2"), QStringLiteral("Piste3")}};

// Counts the openings of one file as the kernel reports them.
class Openings {
public:
    // The file must exist already, as a watch cannot be set on a missing path. IN_NONBLOCK lets
    // Take stop when no events are left instead of waiting for the next.
    explicit Openings(const QString& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Closings too: the kernel merges an event into an unread one just like it.
        watching_ =
            fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(path), IN_OPEN | IN_CLOSE) >= 0;
    }
    // Closing the descriptor removes the watch with it.
    ~Openings() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // The object owns its descriptor; a copy would close it a second time.
    Openings(const Openings&) = delete;
    Openings& operator=(const Openings&) = delete;

    // Ask this before trusting a count: without a watch, Take finds no events and returns 0.
    bool Watching() const { return watching_; }
    // The openings since the last call.
    int Take() {
        int count = 0;
        // Events are read in place through a cast pointer, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[4096];
        // With nothing left to read, the non-blocking read returns -1 and the loop ends.
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            // One read can deliver several events, packed one after another.
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Closings are stepped over. They are watched only to keep two openings from being
                // merged into one.
                count += (event->mask & IN_OPEN) != 0;
                // An event is a fixed header followed by len bytes of name, so the next one starts
                // after both.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_;
    bool watching_ = false;
};
}  // namespace

Q_DECLARE_METATYPE(HighScoreTable)

class HighScoreTableTest : public QObject {
    Q_OBJECT

private slots:
    void scoresFindTheirPlaces_data() {
        QTest::addColumn<HighScoreTable>("before");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("qualifies");
        QTest::addColumn<HighScoreTable>("after");
        const auto t1085 = Table({{"a", 10}, {"b", 8}, {"c", 5}});
        const auto t773 = Table({{"a", 7}, {"b", 7}, {"c", 3}});
        // A score must be above the third place, so 0 does not displace a placeholder's 0.
        QTest::newRow("0 on an empty table") << kUntouched << 0 << false << kUntouched;
        QTest::newRow("1 on an empty table")
            << kUntouched << 1 << true
            << Table({{"uusi", 1}, {"(ei kukaan)", 0}, {"(ei kukaan)", 0}});
        QTest::newRow("9 on 10 8 5")
            << t1085 << 9 << true << Table({{"a", 10}, {"uusi", 9}, {"b", 8}});
        QTest::newRow("6 on 10 8 5")
            << t1085 << 6 << true << Table({{"a", 10}, {"b", 8}, {"uusi", 6}});
        QTest::newRow("5 on 10 8 5") << t1085 << 5 << false << t1085;
        QTest::newRow("7 on 7 7 3: below both older 7s")
            << t773 << 7 << true << Table({{"a", 7}, {"b", 7}, {"uusi", 7}});
        QTest::newRow("8 on 7 7 3")
            << t773 << 8 << true << Table({{"uusi", 8}, {"a", 7}, {"b", 7}});
        // 7 beats the third place, 3, and goes in front of the first lower score from the top,
        // which is 5. The 10 behind it is not moved up: the table is never sorted anew.
        QTest::newRow("7 on a table stored out of order, 5 10 3")
            << Table({{"a", 5}, {"b", 10}, {"c", 3}}) << 7 << true
            << Table({{"uusi", 7}, {"a", 5}, {"b", 10}});
        // -2 is above -3 and so gets in, but below the older -2. Zero is no lower limit.
        QTest::newRow("negative scores") << Table({{"a", -1}, {"b", -2}, {"c", -3}}) << -2 << true
                                         << Table({{"a", -1}, {"b", -2}, {"uusi", -2}});
    }
    void scoresFindTheirPlaces() {
        QFETCH(HighScoreTable, before);
        QFETCH(int, score);
        QFETCH(bool, qualifies);
        QFETCH(HighScoreTable, after);
        QCOMPARE(before.Qualifies(score), qualifies);
        // Insert is called only for a score that qualifies; otherwise the table must equal the one
        // it started as.
        if (qualifies) {
            before.Insert(QStringLiteral("uusi"), score);
        }
        QVERIFY(before == after);
    }

    void theRecordsTextIsOneExactLine() {
        QCOMPARE(RecordsText(kUntouched, Difficulty::Normaali),
                 QStringLiteral("Ennätykset, normaali:      (ei kukaan):0!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        // Names go in as they are, even when they contain the line's own colon and exclamation
        // mark, and an empty name leaves just ":12!".
        QCOMPARE(RecordsText(Table({{"", 12}, {"A: B!", 5}, {"Željko", -3}}), Difficulty::Vaikea),
                 QStringLiteral("Ennätykset, vaikea:      :12!    A: B!:5!    Željko:-3!"));
        QVERIFY(RecordsText(kUntouched, Difficulty::Helppo)
                    .startsWith(QStringLiteral("Ennätykset, helppo:      (")));
    }

    void tablesLiveInTheSectionOfTheirLevel() {
        testsupport::TemporaryStore folder;
        QCOMPARE(HighScoreSection(kColours, Difficulty::Helppo), QStringLiteral("VäritH"));
        QCOMPARE(HighScoreSection(kColours, Difficulty::Normaali), QStringLiteral("VäritN"));
        QCOMPARE(HighScoreSection(kColours, Difficulty::Vaikea), QStringLiteral("VäritV"));

        SettingsStore store;
        QVERIFY(LoadTable(store, kColours, QStringLiteral("VäritV")) == kUntouched);
        QVERIFY(!QFile::exists(SettingsStore::Location()));  // reading writes nothing

        const auto table = Table({{"", 4}, {"b", 3}, {"(ei kukaan)", 0}});
        StoreTable(store, kColours, QStringLiteral("VäritV"), table);
        // A new SettingsStore does the reading, so the table must have reached the file and not
        // just the first object.
        QVERIFY(LoadTable(SettingsStore(), kColours, QStringLiteral("VäritV")) == table);
        QCOMPARE(store.ReadText(QStringLiteral("VäritV"), QStringLiteral("Nimi3"), QString()),
                 QStringLiteral("(ei kukaan)"));
        QCOMPARE(store.ReadText(QStringLiteral("VäritV"), QStringLiteral("Piste1"), QString()),
                 QStringLiteral("4"));
        // Storing one level's table leaves the others untouched.
        QVERIFY(LoadTable(store, kColours, QStringLiteral("VäritH")) == kUntouched);
    }

    // Several readings could mix two tables when another running copy of the
    // program writes in between.
    void aTableIsReadInOneOpeningOfTheFile() {
        testsupport::TemporaryStore folder;
        const auto table = Table({{"a", 10}, {"b", 8}, {"c", 5}});
        SettingsStore store;
        StoreTable(store, kColours, QStringLiteral("VäritN"), table);
        // Set up after StoreTable, so that the openings made by the writing are not counted.
        Openings openings(SettingsStore::Location());
        QVERIFY(openings.Watching());
        QVERIFY(LoadTable(store, kColours, QStringLiteral("VäritN")) == table);
        QCOMPARE(openings.Take(), 1);
    }
};

QTEST_GUILESS_MAIN(HighScoreTableTest)
#include "test_highscoretable.moc"
