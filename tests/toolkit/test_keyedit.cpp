// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <memory>

#include "tests/support/testsupport.h"
#include "toolkit/form.h"
#include "toolkit/keyedit.h"

using namespace toolkit;
using testsupport::PressKey;
using testsupport::TypeChar;

// Checks a field that holds one key as a lower-case character. Each test gets a fresh, active form
// with two fields, "a" and "Q", made by init and dropped by cleanup. Characters are sent to the
// form rather than to a field, so keyboard focus decides which field receives them.
class KeyEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> form;
    // Both are created with the form as parent and set again by init; they must not be used after
    // cleanup has reset the form.
    KeyEdit* first = nullptr;
    KeyEdit* second = nullptr;

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void init() {
        form = std::make_unique<Form>(QStringLiteral("Testi"), 100, 50);
        first = new KeyEdit(form.get(), QStringLiteral("a"), 0, 0, 24);
        second = new KeyEdit(form.get(), QStringLiteral("Q"), 40, 0, 24);
        form->Show();
        // Focus and Tab work only in an active window, so no test may start before this.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void isOneCharacterWideAndLowerCasesWhatIsSet() {
        QCOMPARE(first->width(), 25);
        QCOMPARE(first->height(), 24);
        QCOMPARE(second->text(), QStringLiteral("q"));
        // Of two characters only the first is kept, and the lower-casing reaches beyond ASCII:
        // "ÄB" becomes "ä".
        second->setText(QStringLiteral("ÄB"));
        QCOMPARE(second->text(), QStringLiteral("ä"));
    }

    void typedCharactersBecomeLowerCase_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("stored");
        QTest::newRow("W with Shift")
            << QChar('W') << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("w");
        QTest::newRow("Ä") << QChar(0xC4) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << QStringLiteral("ä");
        QTest::newRow("Ö") << QChar(0xD6) << Qt::KeyboardModifiers() << QStringLiteral("ö");
        QTest::newRow("Å") << QChar(0xC5) << Qt::KeyboardModifiers() << QStringLiteral("å");
        QTest::newRow("space") << QChar(' ') << Qt::KeyboardModifiers() << QStringLiteral(" ");
        QTest::newRow("plus") << QChar('+') << Qt::KeyboardModifiers() << QStringLiteral("+");
    }
    void typedCharactersBecomeLowerCase() {
        QFETCH(QChar, typed);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, stored);
        first->setFocus();
        // The field starts with "a" and a full field takes no more, so it must be emptied before
        // typing.
        first->clear();
        TypeChar(form.get(), typed, modifiers);
        QCOMPARE(first->text(), stored);
    }

    void aFullFieldTakesNoMoreButTabbingInReplacesItsKey() {
        first->setFocus(Qt::MouseFocusReason);
        // Puts the cursor at the end with nothing selected. A selected "a" would be replaced by
        // the "x" instead of blocking it.
        first->end(false);
        TypeChar(form.get(), 'x');
        QCOMPARE(first->text(), QStringLiteral("a"));

        // Tabbing in selects the content of the second field, so "z" replaces "q" although the
        // field is full.
        PressKey(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        TypeChar(form.get(), 'z');
        QCOMPARE(second->text(), QStringLiteral("z"));
    }
};

QTEST_MAIN(KeyEditTest)
#include "test_keyedit.moc"
