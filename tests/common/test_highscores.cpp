// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/highscores.h"
#include "common/settingsstore.h"
#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/event.h"
#include "toolkit/form.h"

using namespace toolkit;
using testsupport::MessageRecorder;
using testsupport::PressKey;
using testsupport::TypeChar;

namespace {
// Plays the end of a game through a small shown window: a score good enough for the table opens a
// name entry, OK or Enter stores the name, and the table comes up as a message. The tests end
// games, type and click as a player would, then compare the recorded messages, the focus and the
// contents of the store. Each test builds its Window first, because that sets up the temporary
// store that every later SettingsStore uses. Writing to the store past the window plays the part
// of another running copy of the program.
const HighScoreLayout kLayout{
    QStringLiteral("Värit"),
    {QStringLiteral("Piste1"), QStringLiteral("Piste2"), QStringLiteral("Piste3")}};
// The first text is shown when the score gets onto the table, the second when it does not.
const EndMessages kMessages{QStringLiteral("Peli päättyi! Pääsit listalle!"),
                            QStringLiteral("Peli päättyi!")};
const QString kEmptyNormaali =
    QStringLiteral("Ennätykset, normaali:      (ei kukaan):0!    (ei kukaan):0!    (ei kukaan):0!");

// A game window cut down to its records controls, over a store of its own.
struct Window {
    // The order of the members matters: the store comes before everything that may use it, and the
    // form and its controls before scores, whose constructor takes them. Destruction runs the
    // other way round.
    testsupport::TemporaryStore store;
    MessageRecorder messages;
    Form form{QStringLiteral("Testi"), 380, 80};
    Edit* name = MakeNameField(&form, 152, 32);
    Button* ok = MakeOkButton(&form, 280, 32);
    Button* records = MakeRecordsButton(&form, 272, 0, 99);
    HighScores scores;
    Difficulty level = Difficulty::Normaali;

    explicit Window(NameFocus focus = NameFocus::NameField)
        : scores(form, {kLayout, focus}, name, ok) {
        ok->OnClick = [this] { scores.ConfirmName(); };
        records->OnClick = [this] { scores.ShowRecords(level); };
        form.Show();
        // Key presses and focus checks need an active window. The focus then goes to the form
        // itself, so that a test can see the entry take it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.setFocus();
    }

    // The end of a game, from a handler of the window as the game runs it.
    void EndGame(int score) {
        // An error thrown inside Dispatch becomes a recorded message instead of ending the test,
        // which the tests of an unreadable store rely on.
        Dispatch([&] { scores.FinishGame(score, level, kMessages); });
    }
    // Replaces whatever the field holds by way of real key events, so the window's own key
    // handling takes part. An empty text leaves the field empty.
    void TypeName(const QString& text) {
        if (QApplication::focusWidget() != name) {
            QTest::mouseClick(name, Qt::LeftButton);
        }
        name->selectAll();
        PressKey(&form, Qt::Key_Backspace);
        for (QChar c : text) {
            TypeChar(&form, c);
        }
    }
    bool EntryShown() const { return name->isVisible() && ok->isVisible(); }
    // The section is the layout's name with a letter for the level, such as "VäritN" for normaali
    // and "VäritV" for vaikea. A missing value comes back as "-", which tells it from an empty
    // name that was stored.
    QString Stored(const char* value, const char* section = "VäritN") const {
        return SettingsStore().ReadText(QString::fromUtf8(section), QString::fromUtf8(value),
                                        QStringLiteral("-"));
    }
    // The table of Normaali as stored, as the records button shows it.
    QString StoredRecords() const {
        // Reads the file anew rather than asking scores, and only the normaali table, whatever the
        // current level is.
        return RecordsText(LoadTable(SettingsStore(), kLayout, QStringLiteral("VäritN")),
                           Difficulty::Normaali);
    }
    // Writes straight to the file without telling scores, so an entry that is already open knows
    // nothing of the change.
    void Store(const char* section, const HighScoreTable& table) {
        SettingsStore store;
        StoreTable(store, kLayout, QString::fromUtf8(section), table);
    }
};

// A file that cannot be opened gives an empty array.
QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Scores are given best first, for the names a, b and c.
HighScoreTable Table(int a, int b, int c) {
    HighScoreTable table;
    table.places = {{{QStringLiteral("a"), a}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c}}};
    return table;
}
}  // namespace

Q_DECLARE_METATYPE(HighScoreTable)

class HighScoresTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void theEntryGoesIntoTheTableOfTheLevelPlayed() {
        Window w;
        w.level = Difficulty::Vaikea;
        // The level at this moment decides the table that the entry belongs to, even if the level
        // changes before OK.
        w.EndGame(5);
        QCOMPARE(w.messages.texts, QStringList{"Peli päättyi! Pääsit listalle!"});
        QVERIFY(w.EntryShown());
        QCOMPARE(QApplication::focusWidget(), w.name);
        // The placeholder is selected, so the first letter typed replaces it.
        QCOMPARE(w.name->selectedText(), QStringLiteral("(Nimesi)"));

        // The level changes before OK; the records button follows the change
        // and leaves the entry alone.
        w.level = Difficulty::Helppo;
        QTest::mouseClick(w.records, Qt::LeftButton);
        QCOMPARE(w.messages.texts.last(),
                 QStringLiteral("Ennätykset, helppo:      (ei kukaan):0!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        QVERIFY(w.EntryShown());

        // The placeholder is no name.
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(w.messages.texts.last(), QStringLiteral("Anna nimesi"));
        QVERIFY(w.EntryShown());
        // The file first appears with a write, so its absence shows that neither the end of the
        // game nor the refused OK stored anything.
        QVERIFY(!QFile::exists(SettingsStore::Location()));

        w.TypeName(QStringLiteral("Aino"));
        PressKey(&w.form, Qt::Key_Return);
        // The level is still helppo here, yet the table stored and shown is the one for vaikea.
        QCOMPARE(w.messages.texts.last(),
                 QStringLiteral("Ennätykset, vaikea:      Aino:5!    (ei kukaan):0!    "
                                "(ei kukaan):0!"));
        QVERIFY(!w.EntryShown());
        QVERIFY(!w.scores.EntryOpen());
        QCOMPARE(w.Stored("Nimi1", "VäritV"), QStringLiteral("Aino"));
        QCOMPARE(w.Stored("Piste1", "VäritV"), QStringLiteral("5"));
        // Free places are written too, with their placeholder name.
        QCOMPARE(w.Stored("Nimi3", "VäritV"), QStringLiteral("(ei kukaan)"));
        // Nothing went into the table of the level that was chosen afterwards.
        QCOMPARE(w.Stored("Nimi1", "VäritH"), QStringLiteral("-"));
        QCOMPARE(w.messages.errors(), QStringList());
    }

    void anEmptyNameIsANameAndAScoreNotAboveThirdPlaceWritesNothing() {
        Window w;
        w.Store("VäritN", Table(10, 8, 5));
        w.EndGame(9);
        w.TypeName(QString());
        QTest::mouseClick(w.ok, Qt::LeftButton);
        // 9 goes between 10 and 8: the 8 moves down to third place and the 5 drops off.
        QCOMPARE(w.messages.texts.last(),
                 QStringLiteral("Ennätykset, normaali:      a:10!    :9!    b:8!"));
        // An empty string and not "-": the name was stored, and it is empty.
        QCOMPARE(w.Stored("Nimi2"), QString());
        QCOMPARE(w.Stored("Piste3"), QStringLiteral("8"));

        QFile file(SettingsStore::Location());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is compared, so a change to any value in it would show, not just one in
        // this table.
        const QByteArray before = file.readAll();
        file.close();
        w.messages.texts.clear();
        w.EndGame(8);  // equal to the third place
        // A score must beat the third place to get in; an equal one gets the plain message and no
        // entry.
        QCOMPARE(w.messages.texts, QStringList{"Peli päättyi!"});
        QVERIFY(!w.EntryShown());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void aNewGameDropsTheEntryUnwritten() {
        Window w;
        w.EndGame(3);
        w.TypeName(QStringLiteral("Eero"));
        w.scores.DropEntry();
        QVERIFY(!w.EntryShown());
        PressKey(&w.form, Qt::Key_Return);  // OK is hidden: Enter presses nothing
        // Still only the message from the end of the game: Enter neither stored the name nor asked
        // for one.
        QCOMPARE(w.messages.texts, QStringList{"Peli päättyi! Pääsit listalle!"});
        QVERIFY(!QFile::exists(SettingsStore::Location()));
        // Dropping the entry leaves the typed name in the field.
        QCOMPARE(w.name->text(), QStringLiteral("Eero"));
    }

    void theLastNameIsOfferedAgainYetANewOneCanBeTyped_data() {
        QTest::addColumn<NameFocus>("focus");
        QTest::newRow("focus in the field") << NameFocus::NameField;
        QTest::newRow("focus on OK once named") << NameFocus::OkWhenNamed;
    }
    void theLastNameIsOfferedAgainYetANewOneCanBeTyped() {
        QFETCH(NameFocus, focus);
        Window w(focus);
        w.EndGame(2);
        // With no name given yet, the focus goes to the field in both modes, as there is nothing
        // for OK to confirm.
        QCOMPARE(QApplication::focusWidget(), w.name);  // nothing named yet
        w.TypeName(QStringLiteral("Eero"));
        PressKey(&w.form, Qt::Key_Return);

        w.EndGame(4);
        QCOMPARE(w.name->text(), QStringLiteral("Eero"));
        QCOMPARE(QApplication::focusWidget(),
                 focus == NameFocus::NameField ? static_cast<QWidget*>(w.name) : w.ok);
        // Enter confirms the offered name from either control, without any typing.
        PressKey(&w.form, Qt::Key_Return);
        QCOMPARE(w.messages.texts.last(),
                 QStringLiteral("Ennätykset, normaali:      Eero:4!    Eero:2!    (ei kukaan):0!"));

        // A new name typed the moment the entry opens is the name stored,
        // wherever the focus went.
        w.EndGame(3);
        // In the second mode the focus is on OK, so the letters have to find their way to the
        // field and replace "Eero". The space is the hard one: a focused button would normally
        // take it as a press.
        for (QChar c : QStringLiteral("Toinen Pelaaja")) {
            TypeChar(&w.form, c, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
        PressKey(&w.form, Qt::Key_Return);
        // 3 lands between the earlier 4 and 2.
        QCOMPARE(w.messages.texts.last(), QStringLiteral("Ennätykset, normaali:      Eero:4!    "
                                                         "Toinen Pelaaja:3!    Eero:2!"));
    }

    // Keys still down from play or from the message repeat into the entry as
    // it opens: they neither type nor press OK. A key pressed afterwards does.
    void aKeyHeldWhenTheEntryOpensDoesNotType_data() {
        QTest::addColumn<NameFocus>("focus");
        QTest::addColumn<QString>("offered");
        QTest::newRow("the field, nothing named yet") << NameFocus::NameField << "(Nimesi)";
        QTest::newRow("the field, a name offered") << NameFocus::NameField << "Eero";
        QTest::newRow("OK, a name offered") << NameFocus::OkWhenNamed << "Eero";
    }
    void aKeyHeldWhenTheEntryOpensDoesNotType() {
        QFETCH(NameFocus, focus);
        QFETCH(QString, offered);
        Window w(focus);
        // Stands for a name given in an earlier game; "(Nimesi)" stands for none.
        w.name->setText(offered);
        const auto held = [&w](Qt::Key key, const QString& text, bool press) {
            // The last argument marks each press as an auto-repeat, which is how a key held down
            // since before the entry opened arrives.
            QTest::simulateEvent(w.form.windowHandle(), press, key, Qt::NoModifier, text, press);
            testsupport::Settle();
        };
        w.EndGame(3);
        // Taken after the message that ends the game, so that any further one, be it a request for
        // a name or the table, shows up as a larger count.
        const int shown = w.messages.texts.size();
        for (int i = 0; i < 3; ++i) {
            held(Qt::Key_S, QStringLiteral("s"), true);
            held(Qt::Key_Space, QStringLiteral(" "), true);
            held(Qt::Key_Return, QStringLiteral("\r"), true);
        }
        // A Qt button clicks when Space is released, not when it is pressed, so letting go of a
        // key held from before must not press OK either.
        QTest::simulateEvent(w.form.windowHandle(), false, Qt::Key_Space, Qt::NoModifier,
                             QStringLiteral(" "), false);  // let go at last
        testsupport::Settle();
        QCOMPARE(w.name->text(), offered);
        QVERIFY(w.EntryShown());
        QCOMPARE(w.messages.texts.size(), shown);

        TypeChar(&w.form, u'a');
        // The new press replaces the offered name instead of adding to it, and does so even when
        // the focus was on OK.
        QCOMPARE(w.name->text(), QStringLiteral("a"));
    }

    void anUnreadableStoreLeavesNoEntryAndNoRecords() {
        // A folder where the store file should be cannot be read.
        Window w;
        QVERIFY(QDir().mkpath(SettingsStore::Location()));
        const QString readError = QStringLiteral("Asetuksia ei voitu lukea tiedostosta \"%1\".")
                                      .arg(QDir::toNativeSeparators(SettingsStore::Location()));
        w.EndGame(5);
        QTest::mouseClick(w.records, Qt::LeftButton);
        // One error for each attempt to read. The first takes the place of the message that ends
        // the game, since without the table nobody can tell whether the score belongs on it.
        QCOMPARE(w.messages.texts, (QStringList{readError, readError}));
        QCOMPARE(w.messages.errors(), w.messages.texts);
        QVERIFY(!w.EntryShown());
        QVERIFY(!w.scores.EntryOpen());
    }

    // Between the end of the game and OK another running copy of the program
    // stores its own record in the same table.
    void aRecordStoredMeanwhileByAnotherCopyStays_data() {
        QTest::addColumn<HighScoreTable>("meanwhile");
        QTest::addColumn<QString>("shown");
        // 9 beats only the 8, which drops off.
        QTest::newRow("a better score")
            << Table(12, 10, 8)
            << QStringLiteral("Ennätykset, normaali:      a:12!    b:10!    Aino:9!");
        // Aino's 9 goes below the 9 already stored, and the 8 drops off.
        QTest::newRow("the same score, which stays above the later one")
            << Table(10, 9, 8)
            << QStringLiteral("Ennätykset, normaali:      a:10!    b:9!    Aino:9!");
        // Nothing is written, and the player sees why.
        QTest::newRow("three better scores: no longer on the table")
            << Table(20, 15, 12)
            << QStringLiteral("Ennätykset, normaali:      a:20!    b:15!    c:12!");
    }
    void aRecordStoredMeanwhileByAnotherCopyStays() {
        QFETCH(HighScoreTable, meanwhile);
        QFETCH(QString, shown);
        Window w;
        w.Store("VäritN", Table(10, 8, 5));
        // 9 qualifies against 10, 8 and 5, so the entry opens. The table is then replaced in the
        // file, and OK has to place the score in what is stored by then, not in what was read
        // here.
        w.EndGame(9);
        w.TypeName(QStringLiteral("Aino"));
        w.Store("VäritN", meanwhile);
        // Taken after the other copy's write, so that it holds what must survive.
        const QByteArray before = ReadRaw(SettingsStore::Location());

        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(w.messages.texts.last(), shown);
        QCOMPARE(w.messages.errors(), QStringList());
        QVERIFY(!w.EntryShown());
        QVERIFY(!w.scores.EntryOpen());
        QCOMPARE(w.StoredRecords(), shown);
        // True only for the row with 20, 15 and 12, where 9 no longer gets in and the file must
        // stay as it was, byte for byte.
        if (!meanwhile.Qualifies(9)) {
            QCOMPARE(ReadRaw(SettingsStore::Location()), before);
        }
    }

    void aRefusedWriteKeepsTheEntryForAnotherTry_data() {
        QTest::addColumn<bool>("byLock");
        // Permissions do not stop root; these two stop anyone.
        QTest::newRow("another copy holds the lock past the wait") << true;
        QTest::newRow("a folder in the file's place") << false;
    }
    void aRefusedWriteKeepsTheEntryForAnotherTry() {
        QFETCH(bool, byLock);
        Window w;
        w.Store("VäritN", Table(10, 8, 5));
        w.EndGame(9);
        w.TypeName(QStringLiteral("Aino"));

        const QString path = SettingsStore::Location();
        const QString aside = w.store.FilePath(QStringLiteral("tallessa"));
        // Has the name of the store's own lock file. Creating the object locks nothing; the lock
        // is taken below, and only in the row that needs it.
        QLockFile lock(path + QStringLiteral(".lock"));
        if (byLock) {
            QVERIFY(lock.tryLock(0));
        } else {
            // The table is moved aside rather than deleted, so that it can come back with its
            // contents for the second try.
            QVERIFY(QFile::rename(path, aside) && QDir().mkdir(path));
        }
        const QString refused = QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".")
                                    .arg(QDir::toNativeSeparators(path));
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(w.messages.texts.last(), refused);
        // One click gives exactly one error, even though the store may have waited for the lock
        // first.
        QCOMPARE(w.messages.errors(), QStringList{refused});
        QVERIFY(w.EntryShown());
        QVERIFY(w.scores.EntryOpen());

        // The store takes writes again, and Enter presses OK once more.
        if (byLock) {
            lock.unlock();
        } else {
            // The folder has to go first to free the name for the file.
            QVERIFY(QDir().rmdir(path) && QFile::rename(aside, path));
        }
        // The name is not typed again: the entry kept "Aino" and the score through the failure.
        PressKey(&w.form, Qt::Key_Return);
        const QString shown = QStringLiteral("Ennätykset, normaali:      a:10!    Aino:9!    b:8!");
        QCOMPARE(w.messages.texts.last(), shown);
        // Still the one error from the first try; the second added none.
        QCOMPARE(w.messages.errors().size(), 1);
        QVERIFY(!w.EntryShown());
        QVERIFY(!w.scores.EntryOpen());
        QCOMPARE(w.StoredRecords(), shown);
    }
};

QTEST_MAIN(HighScoresTest)
#include "test_highscores.moc"
