// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QTest>

#include "common/gamerecord.h"
#include "common/playaids.h"
#include "common/settingsstore.h"
#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/error.h"
#include "toolkit/form.h"

namespace {
// Checks the stored tally of wins, draws and losses against each opponent, and the texts, buttons
// and tick box that help the player during a game. The store tests begin with a temporary store
// and read back through a new GameRecord or SettingsStore, so that they see what reached the file
// and not what the object under test remembers. The key test sends key presses to a shown window
// and gathers in two strings what the window received and which buttons were clicked.
const QString kSection = QStringLiteral("Peli");
}

// The record against each opponent and the texts of the aids.
class GameRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    // Finnish has its own form after one, so the rows cover zero, one and larger counts. The
    // numbers stand in the order wins, draws, losses.
    void theRecordsText_data() {
        QTest::addColumn<Tally>("tally");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << Tally{} << "Tulokset: 0 voittoa, 0 tasapeliä, 0 häviötä";
        QTest::newRow("ones") << Tally{1, 1, 1} << "Tulokset: 1 voitto, 1 tasapeli, 1 häviö";
        QTest::newRow("many") << Tally{12, 2, 31}
                              << "Tulokset: 12 voittoa, 2 tasapeliä, 31 häviötä";
    }
    void theRecordsText() {
        QFETCH(Tally, tally);
        QFETCH(QString, text);
        QCOMPARE(TallyText(tally), text);
    }

    // Each opponent its own value, kept from one record to the next (a new
    // run of the program), and a text the program never wrote is no games.
    void countedAndKept() {
        testsupport::TemporaryStore store;
        // Not three numbers, so it reads as no games, and the first count below starts from zero
        // instead of failing.
        SettingsStore().WriteText(kSection, QStringLiteral("Helppo"), QStringLiteral("x 1"));
        GameRecord record(kSection);
        QCOMPARE(record.Read(QStringLiteral("Helppo")), Tally{});
        record.Count(QStringLiteral("Helppo"), GameResult::Win);
        record.Count(QStringLiteral("Helppo"), GameResult::Loss);
        record.Count(QStringLiteral("Mestari"), GameResult::Draw);
        // The stored form is wins, draws and losses with spaces between: one win and one loss make
        // "1 0 1", with nothing left of the unreadable text.
        QCOMPARE(SettingsStore().ReadText(kSection, QStringLiteral("Helppo"), {}),
                 QStringLiteral("1 0 1"));
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Helppo")), (Tally{1, 0, 1}));
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Mestari")), (Tally{0, 1, 0}));
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Vaikea")), Tally{});
        // Another running copy's games stay counted.
        SettingsStore().WriteText(kSection, QStringLiteral("Helppo"), QStringLiteral("5 0 1"));
        // This record last stored 1 0 1 itself. The draw must be added to the 5 0 1 now in the
        // file, giving 5 1 1; adding it to the remembered tally would give 1 1 1 and lose four
        // wins.
        record.Count(QStringLiteral("Helppo"), GameResult::Draw);
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Helppo")), (Tally{5, 1, 1}));
    }

    // A refused write is an error; the result waits, shows in the record,
    // and is stored with the next count.
    void aRefusedWriteLosesNothing() {
        testsupport::TemporaryStore store;
        GameRecord record(kSection);
        record.Count(QStringLiteral("Vaikea"), GameResult::Win);
        SettingsStore::SetLocation(store.Folder());  // a folder, not a file
        QVERIFY_THROWS_EXCEPTION(toolkit::Error,
                                 record.Count(QStringLiteral("Vaikea"), GameResult::Loss));
        SettingsStore::SetLocation(store.Path());
        // The same object adds the waiting loss to the stored win, 1 0 1, while a new object sees
        // only the file, still 1 0 0.
        QCOMPARE(record.Read(QStringLiteral("Vaikea")), (Tally{1, 0, 1}));
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Vaikea")), (Tally{1, 0, 0}));
        // This count stores the waiting loss along with its own: 1 0 0 becomes 1 0 2.
        record.Count(QStringLiteral("Vaikea"), GameResult::Loss);
        QCOMPARE(GameRecord(kSection).Read(QStringLiteral("Vaikea")), (Tally{1, 0, 2}));
        // Once stored, the waiting loss must no longer be added on top, or this would read 1 0 3.
        QCOMPARE(record.Read(QStringLiteral("Vaikea")), (Tally{1, 0, 2}));
    }

    void theAidsTexts() {
        QCOMPARE(TurnText(QStringLiteral("Tietokone")), QStringLiteral("Vuorossa: Tietokone"));
        QCOMPARE(HintText(QStringLiteral("sarake"), 4), QStringLiteral("Vihje: sarake 4"));
        // Only the sign of the value chooses the word: 17 is a win, -2 a loss, 0 a draw. The moves
        // are a separate argument, with a singular form for one, and are left out when there is no
        // number.
        QCOMPARE(OutcomeDescription(QStringLiteral("Sarake 3"), 17, 3),
                 QStringLiteral("Sarake 3: voitto, 3 siirtoa"));
        QCOMPARE(OutcomeDescription(QStringLiteral("Sarake 1"), -2, 1),
                 QStringLiteral("Sarake 1: häviö, 1 siirto"));
        QCOMPARE(OutcomeDescription(QStringLiteral("Ruutu 5"), 0, std::nullopt),
                 QStringLiteral("Ruutu 5: tasapeli"));
        QCOMPARE(OutcomeDescription(QStringLiteral("Ruutu 2"), 1, std::nullopt),
                 QStringLiteral("Ruutu 2: voitto"));
    }

    // Off until it is set, and kept.
    void theValuesBoxIsRemembered() {
        testsupport::TemporaryStore store;
        QVERIFY(!ReadShowValues(kSection));
        WriteShowValues(kSection, true);
        QVERIFY(ReadShowValues(kSection));
        WriteShowValues(kSection, false);
        QVERIFY(!ReadShowValues(kSection));
    }

    // Digits reach the window whichever aid holds the focus; Space and Enter
    // stay with it, and the shortcuts click only what can be clicked.
    void theAidsKeys() {
        auto menu = testsupport::ShowMenu();
        toolkit::Form window(QStringLiteral("Peli"), 400, 100);
        QString typed;
        // Collects the characters that get past the aids to the window itself.
        window.OnKeyPress = [&](QChar& c) { typed += c; };
        toolkit::Button* hint = NewHintButton(&window, 0, 0, 80, 25);
        toolkit::Button* undo = NewUndoButton(&window, 80, 0, 80, 25);
        toolkit::Button* redo = NewRedoButton(&window, 160, 0, 80, 25);
        QCheckBox* values = NewValuesBox(&window, 240, 0, 120, 25);
        QString clicked;
        // One letter for each button, so that the string shows both which buttons were clicked and
        // in what order.
        hint->OnClick = [&] { clicked += u'V'; };
        undo->OnClick = [&] { clicked += u'K'; };
        redo->OnClick = [&] { clicked += u'T'; };
        QVERIFY(testsupport::OpenFromMenu(window, *menu));
        QVERIFY(hint->isHidden() && values->isHidden());  // until a game runs
        testsupport::TypeChar(&window, u'v');             // no shortcut: a key for the window
        testsupport::PressKey(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(clicked, QString());
        for (QWidget* aid : std::initializer_list<QWidget*>{hint, undo, redo, values}) {
            aid->show();
        }
        // A disabled button cannot hold the focus, so undo is missing from the loop below; it
        // stays disabled to show that its shortcut then does nothing.
        undo->setEnabled(false);
        for (QWidget* focus : std::initializer_list<QWidget*>{hint, redo, values}) {
            focus->setFocus();
            testsupport::TypeChar(&window, u'4');
        }
        // The "v" came while the hint button was hidden; each of the three focused aids then let
        // one "4" through.
        QCOMPARE(typed, QStringLiteral("v444"));
        redo->setFocus();
        testsupport::TypeChar(&window, u' ');
        testsupport::PressKey(&window, Qt::Key_Return);
        testsupport::TypeChar(&window, u'v');
        testsupport::PressKey(&window, Qt::Key_Z, Qt::ControlModifier);  // disabled
        testsupport::PressKey(&window, Qt::Key_Y, Qt::ControlModifier);
        testsupport::PressKey(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Space and Enter click the focused redo button, "TT"; v clicks the hint button, now
        // shown, "V"; Ctrl+Z finds undo disabled and adds nothing; Ctrl+Y and Ctrl+Shift+Z both
        // mean redo, "TT".
        QCOMPARE(clicked, QStringLiteral("TTVTT"));
        // Unchanged: a key that an aid uses must not reach the window as well.
        QCOMPARE(typed, QStringLiteral("v444"));
        testsupport::TypeChar(&window, u'a');
        QVERIFY(values->isChecked());
        QCOMPARE(values->accessibleName(), QStringLiteral("Näytä arvot"));
        for (QWidget* aid : std::initializer_list<QWidget*>{hint, undo, redo, values}) {
            QVERIFY(!aid->accessibleDescription().isEmpty());
        }
        // The handlers refer to typed and clicked, which are declared after the window and so are
        // destroyed before it; the window is hidden while both still exist.
        window.Hide();
    }
};

QTEST_MAIN(GameRecordTest)
#include "test_gamerecord.moc"
