#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/messages.h"

using namespace toolkit;
using testsupport::MessageRecorder;
using testsupport::PressKey;
using testsupport::Settle;
using testsupport::TypeChar;

namespace {
// A window with two edits and two buttons, the second button its default.
struct Window {
    std::unique_ptr<Form> form = std::make_unique<Form>(QStringLiteral("Testi"), 200, 100);
    Edit* edit1 = new Edit(form.get(), QString(), 0, 0, 25, 24);
    Edit* edit2 = new Edit(form.get(), QString(), 30, 0, 25, 24);
    Button* start = new Button(form.get(), QStringLiteral("Aloita"), 0, 40, 75, 25);
    Button* other = new Button(form.get(), QStringLiteral("Muu"), 80, 40, 75, 25);
    QString typed;
    int startClicks = 0;
    int otherClicks = 0;
    QStringList exits;

    Window() {
        form->SetDefaultButton(start);
        form->OnKeyPress = [this](QChar& c) { typed += c; };
        start->OnClick = [this] { ++startClicks; };
        other->OnClick = [this] { ++otherClicks; };
        edit1->OnExit = [this] { exits << QStringLiteral("edit1"); };
        edit2->OnExit = [this] { exits << QStringLiteral("edit2"); };
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
};
}  // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void typedCharactersReachTheWindowOnlyWithoutAFocusedControl() {
        Window w;
        w.edit1->setFocus();
        TypeChar(w.form.get(), 'a');
        QCOMPARE(w.edit1->text(), QStringLiteral("a"));
        QCOMPARE(w.typed, QString());

        w.other->setFocus();  // a button ignores letters, but they are its own
        TypeChar(w.form.get(), 'b');
        QCOMPARE(w.typed, QString());

        w.form->setFocus();
        for (QChar c : QStringLiteral("xä +")) {
            TypeChar(w.form.get(), c);
        }
        QCOMPARE(w.typed, QStringLiteral("xä +"));
    }

    void hidingOrDisablingTheFocusedControlGivesTheFocusToTheWindow_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }
    void hidingOrDisablingTheFocusedControlGivesTheFocusToTheWindow() {
        QFETCH(bool, hide);
        Window w;
        for (QWidget* control : std::initializer_list<QWidget*>{w.start, w.edit2}) {
            control->setFocus();
            Settle();
            QCOMPARE(w.focus(), control);
            w.exits.clear();
            if (hide) {
                control->hide();
            } else {
                control->setEnabled(false);
            }
            Settle();
            QCOMPARE(w.focus(), w.form.get());
            QCOMPARE(w.exits, QStringList());  // the window is no control: no exit check
        }
        TypeChar(w.form.get(), 'k');
        QCOMPARE(w.typed, QStringLiteral("k"));

        // Also while another window (a message box) is active at the time.
        w.other->setFocus();
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        if (hide) {
            w.other->hide();
        } else {
            w.other->setEnabled(false);
        }
        box.hide();
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QCOMPARE(w.focus(), w.form.get());
    }

    void enterPressesTheDefaultButtonWhileItIsUsable() {
        Window w;
        w.edit1->setFocus();
        PressKey(w.form.get(), Qt::Key_Return);
        QCOMPARE(w.startClicks, 1);

        w.other->setFocus();  // a focused button takes Enter itself
        PressKey(w.form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.otherClicks, 1);
        QCOMPARE(w.startClicks, 1);

        w.start->hide();  // while playing: Enter is just a character
        w.form->setFocus();
        PressKey(w.form.get(), Qt::Key_Return);
        QCOMPARE(w.startClicks, 1);
        QCOMPARE(w.typed, QStringLiteral("\r"));
    }

    void exitRunsOnlyWhenTheFocusMovesToAnotherControl() {
        Window w;
        w.edit1->setFocus();
        PressKey(w.form.get(), Qt::Key_Tab);
        QCOMPARE(w.focus(), w.edit2);
        QCOMPARE(w.exits, QStringList{QStringLiteral("edit1")});

        // Another window taking the activation is not an exit.
        QWidget elsewhere;
        elsewhere.setFocusPolicy(Qt::StrongFocus);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        Settle();
        QCOMPARE(w.focus(), w.edit2);
        QCOMPARE(w.exits, QStringList{QStringLiteral("edit1")});

        w.start->setFocus();
        Settle();
        QCOMPARE(w.exits, (QStringList{QStringLiteral("edit1"), QStringLiteral("edit2")}));
    }

    void aClickWaitsForTheCheckOfTheFieldItLeft_data() {
        QTest::addColumn<bool>("rejected");
        QTest::newRow("key rejected: the click does not count") << true;
        QTest::newRow("key accepted: the click counts") << false;
    }
    void aClickWaitsForTheCheckOfTheFieldItLeft() {
        QFETCH(bool, rejected);
        MessageRecorder messages;
        Window w;
        w.edit1->OnExit = [&] {
            if (rejected) {
                ShowMessage(QStringLiteral("Nappia ei löydy!"));
                w.edit1->setFocus();
            }
        };
        w.edit1->setFocus();
        Settle();
        // Press and release arrive together, before the queued check could run.
        QTest::mouseClick(w.start, Qt::LeftButton);
        QCOMPARE(w.startClicks, rejected ? 0 : 1);
        QCOMPARE(w.focus(), rejected ? static_cast<QWidget*>(w.edit1) : w.start);
        QCOMPARE(messages.texts.size(), rejected ? 1 : 0);
        Settle();  // and the check never runs twice
        QCOMPARE(messages.texts.size(), rejected ? 1 : 0);
    }

    void activationRunsWhenAnotherWindowOfTheProgramWasActive() {
        Form first(QStringLiteral("Yksi"), 100, 100);
        Form second(QStringLiteral("Kaksi"), 100, 100);
        int activations = 0;
        second.OnActivate = [&] { ++activations; };
        first.Show();
        second.Show();
        QCOMPARE(activations, 1);  // at once, not when the platform gets round to it
        QVERIFY(QTest::qWaitForWindowActive(&second));
        second.Show();
        QCOMPARE(activations, 1);

        // A box or another program taking the activation for a while is not it.
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        QCOMPARE(activations, 1);

        second.Hide();
        first.Show();
        second.Show();
        QCOMPARE(activations, 2);
    }

    void anErrorEndsOnlyItsHandlerAndIsReported() {
        MessageRecorder messages;
        Window w;
        bool after = false;
        w.start->OnClick = [&] {
            throw Error(QStringLiteral("Levy on täynnä."));
            after = true;
        };
        QTest::mouseClick(w.start, Qt::LeftButton);
        QCOMPARE(messages.errors(), QStringList{QStringLiteral("Levy on täynnä.")});
        QVERIFY(!after);
        QTest::mouseClick(w.other, Qt::LeftButton);  // the program goes on
        QCOMPARE(w.otherClicks, 1);
    }

    void theRealMessageBoxShowsTextAsTyped() {
        Window w;
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                format = box->textFormat();
                box->accept();
            }
        });
        ShowMessage(QStringLiteral("<b>Aino</b>:5!    a&lt;b"));
        QCOMPARE(shown, QStringLiteral("<b>Aino</b>:5!    a&lt;b"));
        QCOMPARE(format, Qt::PlainText);
    }

    void closingHidesAfterTheHandlerUnlessItFailed() {
        MessageRecorder messages;
        Form main(QStringLiteral("Pää"), 100, 100);  // first form: the main window
        Window w;
        QVERIFY(Form::MainForm() != w.form.get());
        int closes = 0;
        w.form->OnClose = [&] {
            if (++closes == 1) {
                throw Error(QStringLiteral("Ei onnistu."));
            }
        };
        w.form->Close();
        QVERIFY(w.form->isVisible());
        w.form->Close();
        QVERIFY(!w.form->isVisible());
        QCOMPARE(closes, 2);
    }

    void aModalWindowReturnsWhenClosed() {
        Form owner(QStringLiteral("Omistaja"), 100, 100);
        Form modal(QStringLiteral("Modaali"), 100, 100);
        owner.Show();
        int activations = 0;
        modal.OnActivate = [&] { ++activations; };
        QTimer::singleShot(0, &modal, [&] {
            QVERIFY(modal.isVisible());
            QCOMPARE(QApplication::activeModalWidget(), &modal);
            modal.Close();
        });
        modal.ShowModal();
        QVERIFY(!modal.isVisible());
        QVERIFY(owner.isVisible());
        QCOMPARE(activations, 1);
        QCOMPARE(Form::ActiveForm(), &owner);
    }
};

QTEST_MAIN(FormTest)
#include "test_form.moc"
