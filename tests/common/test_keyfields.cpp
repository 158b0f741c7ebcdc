// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <memory>

#include "common/keyfields.h"
#include "tests/support/testsupport.h"
#include "toolkit/form.h"
#include "toolkit/keyedit.h"

using namespace toolkit;
using testsupport::MessageRecorder;
using testsupport::PressKey;
using testsupport::Settle;
using testsupport::TypeChar;

namespace {
// Drives key fields in a real window by typing and moving the focus. Leaving a KeyEdit runs its
// OnExit, which calls CheckKeyFields with the keys to compare; a rejected check shows a message
// and returns the focus to the field just left. The tests therefore let pending events run before
// they compare the recorded messages and the focused widget. KeyIndex, which finds the field for a
// typed character, is tried on bare line edits without a window.
const QString kTaken = QStringLiteral("Nappia ei löydy tai se on jo käytössä!");

// A window with three key fields, each checked against all three on exit.
struct Window {
    std::unique_ptr<Form> form = std::make_unique<Form>(QStringLiteral("Testi"), 200, 60);
    QList<KeyEdit*> edits;

    explicit Window(const QStringList& keys) {
        for (const QString& key : keys) {
            KeyEdit* edit = new KeyEdit(form.get(), key, 30 * edits.size(), 0, 24);
            // The list is read when the field is left, not here, so it is complete by then
            // although the first handlers are made while it is still filling. All three entries
            // are used, so the constructor needs three keys. The handler keeps this, so the Window
            // must stay where it was built.
            edit->OnExit = [this, edit] { CheckKeyFields(edit, {edits[0], edits[1], edits[2]}); };
            edits << edit;
        }
        form->Show();
        // Qt reports a focused widget only for an active window, so the tests cannot start before
        // this.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
};

// Handling one event may post another, so a single round could stop before a returning focus has
// arrived.
void SettleLong() {
    for (int i = 0; i < 10; ++i) {
        Settle();
    }
}
}  // namespace

class KeyFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void leavingAFieldChecksEveryKeyOfTheWindow_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");  // into the first field; "\b" empties it
        QTest::addColumn<bool>("rejected");
        QTest::newRow("emptied") << QStringList{"a", "s", "d"} << "\b" << true;
        QTest::newRow("taken by another field") << QStringList{"a", "s", "d"} << "d" << true;
        // The field takes the capital as its small letter, which the second field already has.
        QTest::newRow("Shift+S is s, taken") << QStringList{"a", "s", "d"} << "S" << true;
        // The field being left is fine here. The check still fails, because it compares all the
        // keys with each other and not just this one with the rest.
        QTest::newRow("a pair without this field") << QStringList{"a", "s", "s"} << "" << true;
        QTest::newRow("a new key") << QStringList{"a", "s", "d"} << "ö" << false;
        QTest::newRow("space is a key") << QStringList{"a", "s", "d"} << " " << false;
        QTest::newRow("unchanged") << QStringList{"a", "s", "d"} << "" << false;
    }
    void leavingAFieldChecksEveryKeyOfTheWindow() {
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(bool, rejected);
        MessageRecorder messages;
        Window w(keys);
        // Focus that arrives by Tab makes a Qt line edit select its text, so what is typed next
        // replaces the old key.
        w.edits[0]->setFocus(Qt::TabFocusReason);
        if (typed == "\b") {
            PressKey(w.form.get(), Qt::Key_Backspace);
        } else if (!typed.isEmpty()) {
            // A capital is sent with Shift held, as a keyboard would send it.
            TypeChar(w.form.get(), typed[0],
                     typed[0].isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
        PressKey(w.form.get(), Qt::Key_Tab);
        SettleLong();
        QCOMPARE(messages.texts, rejected ? QStringList{kTaken} : QStringList());
        QCOMPARE(w.focus(), rejected ? w.edits[0] : w.edits[1]);
    }

    // Two bad fields: the one left takes its focus back once, and the field it
    // takes it from is not checked, or the two would trade it forever.
    void twoBadFieldsDoNotTradeTheFocus_data() {
        QTest::addColumn<bool>("boxTakesActivation");
        QTest::newRow("box in the window") << false;
        QTest::newRow("box takes the activation") << true;
    }
    void twoBadFieldsDoNotTradeTheFocus() {
        QFETCH(bool, boxTakesActivation);
        MessageRecorder messages;
        QWidget box;
        if (boxTakesActivation) {
            // Runs while the message is open and lets another window take the activation, so the
            // form loses its focus in the middle of the check.
            messages.whileOpen = [&](const QString&) {
                box.show();
                box.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&box));
                box.hide();
            };
        }
        // The first two fields share a key, so a check on leaving either one would fail.
        Window w({"a", "a", "d"});
        w.edits[0]->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.edits[1], Qt::LeftButton);
        SettleLong();
        if (boxTakesActivation) {
            // After the box has had the activation, the form must be active again before its
            // focused widget can be read.
            w.form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
            SettleLong();
        }
        QCOMPARE(messages.texts, QStringList{kTaken});
        QCOMPARE(w.focus(), w.edits[0]);

        // Once the focus is back the checks run as before.
        messages.whileOpen = nullptr;
        // The first field becomes q, which gives q, a, d and passes. The second then becomes q as
        // well, which gives q, q, d, so leaving it is rejected and brings the second message.
        TypeChar(w.form.get(), 'q');
        PressKey(w.form.get(), Qt::Key_Tab);
        QCOMPARE(w.focus(), w.edits[1]);
        TypeChar(w.form.get(), 'q');
        PressKey(w.form.get(), Qt::Key_Tab);
        SettleLong();
        QCOMPARE(messages.texts, (QStringList{kTaken, kTaken}));
        QCOMPARE(w.focus(), w.edits[1]);
    }

    // Only the fields handed to CheckKeyFields count. The other field holds the same key without
    // causing a rejection, and with a single field the message speaks of a missing key alone.
    void aSingleFieldOnlyNeedsAKey() {
        MessageRecorder messages;
        Form form(QStringLiteral("Testi"), 100, 60);
        auto* edit = new KeyEdit(&form, QStringLiteral("a"), 0, 0, 28);
        auto* other = new KeyEdit(&form, QStringLiteral("a"), 30, 0, 28);  // not a key of the check
        edit->OnExit = [edit] { CheckKeyFields(edit, {edit}); };
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus(Qt::TabFocusReason);
        PressKey(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(messages.texts, QStringList());

        edit->setFocus(Qt::TabFocusReason);
        PressKey(&form, Qt::Key_Backspace);
        PressKey(&form, Qt::Key_Tab);
        SettleLong();
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Nappia ei löydy!")});
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void aTypedCharacterFindsTheFirstFieldWithItsKey_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << QChar('a') << 0;
        QTest::newRow("plus") << QChar('+') << 1;
        QTest::newRow("space") << QChar(' ') << 2;
        QTest::newRow("same key twice: the first") << QChar(0xE4) << 3;
        QTest::newRow("upper case") << QChar('A') << -1;
        QTest::newRow("no key") << QChar('b') << -1;
    }
    // The result is a position in the given list, or -1 if no field has the character. Case
    // matters here: 'A' does not match the field holding a, although a KeyEdit would have stored
    // it in lower case.
    void aTypedCharacterFindsTheFirstFieldWithItsKey() {
        QFETCH(QChar, typed);
        QFETCH(int, index);
        QLineEdit a(QStringLiteral("a")), plus(QStringLiteral("+")), space(QStringLiteral(" ")),
            ae1(QStringLiteral("ä")), ae2(QStringLiteral("ä"));
        QCOMPARE(KeyIndex(typed, {&a, &plus, &space, &ae1, &ae2}), index);
    }
};

QTEST_MAIN(KeyFieldsTest)
#include "test_keyfields.moc"
