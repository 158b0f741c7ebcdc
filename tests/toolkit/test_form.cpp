// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/memo.h"
#include "toolkit/messages.h"

using namespace toolkit;
using testsupport::MessageRecorder;
using testsupport::PressKey;
using testsupport::Settle;
using testsupport::TypeChar;

namespace {
// A window with two edits and two buttons, the second button its default.
struct Window {
    // Declared first because the initialisers below pass form.get() as the parent. The controls
    // are plain pointers that the form, as their Qt parent, deletes, so a test must not delete
    // them or use them after the form is gone.
    std::unique_ptr<Form> form = std::make_unique<Form>(QStringLiteral("Testi"), 200, 100);
    Edit* edit1 = new Edit(form.get(), QString(), 0, 0, 25, 24);
    Edit* edit2 = new Edit(form.get(), QString(), 30, 0, 25, 24);
    Button* start = new Button(form.get(), QStringLiteral("Aloita"), 0, 40, 75, 25);
    Button* other = new Button(form.get(), QStringLiteral("Muu"), 80, 40, 75, 25);
    QString typed;
    int startClicks = 0;
    int otherClicks = 0;
    QStringList exits;

    // The handlers capture this and write to the members, so a Window has to stay at the address
    // where it was built. A test that needs other behaviour replaces a handler after construction.
    Window() {
        form->SetDefaultButton(start);
        // Collects the characters that reach the window itself. An empty typed therefore means
        // that the focused control, or the default button, kept the key.
        form->OnKeyPress = [this](QChar& c) { typed += c; };
        start->OnClick = [this] { ++startClicks; };
        other->OnClick = [this] { ++otherClicks; };
        edit1->OnExit = [this] { exits << QStringLiteral("edit1"); };
        edit2->OnExit = [this] { exits << QStringLiteral("edit2"); };
        form->Show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks make sense only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
};

// A window with one control of each clickable kind, a decoration and a hidden
// label, logging every click and mouse-down.
struct ClickWindow {
    // The positions matter to the tests, which aim at window coordinates: (5, 5) hits the label,
    // (105, 5) the panel, (5, 45) the image, and (180, 110) no control at all.
    std::unique_ptr<Form> form = std::make_unique<Form>(QStringLiteral("Hiiri"), 200, 120);
    Label* label = new Label(form.get(), QStringLiteral("<"), 0, 0, 40, 20);
    StaticText* text = new StaticText(form.get(), QStringLiteral("1"), 50, 0, 40, 20);
    Panel* panel = new Panel(form.get(), QString(), 100, 0, 40, 20);
    Image* image = new Image(form.get(), 0, 40, 32, 32);
    Button* button = new Button(form.get(), QStringLiteral("Ok"), 50, 40, 60, 25);
    // Has no handler. It covers (130, 50), where a click has to show up in the window's log
    // entries with the window's coordinates.
    Bevel* bevel = new Bevel(form.get(), 120, 40, 40, 40);
    Label* hidden = new Label(form.get(), QStringLiteral("x"), 0, 90, 40, 20);
    QStringList log;

    ClickWindow() {
        // Builds a handler that holds its own copy of the name, since the handlers run long after
        // this local lambda and its argument are gone.
        auto logged = [this](const QString& what) { return [this, what] { log << what; }; };
        label->OnClick = logged(QStringLiteral("label"));
        text->OnClick = logged(QStringLiteral("text"));
        panel->OnClick = logged(QStringLiteral("panel"));
        image->OnClick = logged(QStringLiteral("image"));
        button->OnClick = logged(QStringLiteral("button"));
        hidden->OnClick = logged(QStringLiteral("hidden"));
        form->OnClick = logged(QStringLiteral("form"));
        image->Canvas().Rectangle(0, 0, 32, 32);
        // Coordinates arrive relative to the image: a press at window point (5, 45) is logged as
        // "5,5", because the image starts at (0, 40). The button is logged as its Qt number, 1 for
        // left and 2 for right.
        image->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
            log << QStringLiteral("image down %1 %2,%3").arg(b).arg(x).arg(y);
        };
        form->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
            log << QStringLiteral("form down %1 %2,%3").arg(b).arg(x).arg(y);
        };
        // An explicit hide() before the window is shown keeps the label hidden, as Qt shows only
        // those children that were not hidden by hand.
        hidden->hide();
        form->Show();
        // The mouse tests send events to the window's QWindow, which exists only once the window
        // has been created on the platform.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
};
}  // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once, before the first test function.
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

        // With the focus on the window itself no control claims the keys. The four characters add
        // up in typed, so the comparison below also checks their order, a non-ASCII letter and the
        // space.
        w.form->setFocus();
        for (QChar c : QStringLiteral("xä +")) {
            TypeChar(w.form.get(), c);
        }
        QCOMPARE(w.typed, QStringLiteral("xä +"));
    }

    // Each row runs the test below once, with a fresh window.
    void hidingOrDisablingTheFocusedControlGivesTheFocusToTheWindow_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }
    void hidingOrDisablingTheFocusedControlGivesTheFocusToTheWindow() {
        QFETCH(bool, hide);
        Window w;
        // The list type is spelled out because a Button* and an Edit* have no common type to
        // deduce. Both kinds of control are tried, and the first is still hidden or disabled when
        // the second takes its turn.
        for (QWidget* control : std::initializer_list<QWidget*>{w.start, w.edit2}) {
            control->setFocus();
            // Lets an exit check queued by this focus move finish, so that clearing exits leaves
            // only what hiding or disabling causes.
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
        // Holding the focus is not enough: the window must also receive what is typed after its
        // control went away.
        TypeChar(w.form.get(), 'k');
        QCOMPARE(w.typed, QStringLiteral("k"));

        // Also while another window (a message box) is active at the time.
        w.other->setFocus();
        QWidget box;
        box.show();
        box.activateWindow();
        // Without this wait the control could be hidden while its own window was still active,
        // which is the case already covered above.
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
        // The edit has the focus but does not use Enter, so the key goes on to the default button,
        // start.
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
        // typed was never cleared, so a lone "\r" also shows that the two earlier presses, each
        // taken by a button, were not passed on as characters.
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
        // The edit gets its focus back when the window does, and the list below has not grown:
        // neither leaving nor returning counted as an exit.
        QCOMPARE(w.focus(), w.edit2);
        QCOMPARE(w.exits, QStringList{QStringLiteral("edit1")});

        w.start->setFocus();
        // The exit check is queued, so its result can be read only after the event loop has run.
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
        // Declared before the window so that it outlives the handlers that may show messages.
        MessageRecorder messages;
        Window w;
        // Replaces the logging handler. It has no return value to refuse with: a rejected field
        // shows its message and takes the focus back, and the click on start must then come to
        // nothing.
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
        // The cast gives both branches the type QWidget*, as an Edit* and a Button* do not convert
        // to each other.
        QCOMPARE(w.focus(), rejected ? static_cast<QWidget*>(w.edit1) : w.start);
        QCOMPARE(messages.texts.size(), rejected ? 1 : 0);
        Settle();  // and the check never runs twice
        QCOMPARE(messages.texts.size(), rejected ? 1 : 0);
    }

    // Real presses through the platform, which makes the second press of two
    // quick ones a double-click.
    void theSecondPressOfADoubleClickIsNoClick_data() {
        // The point is in window coordinates. The click column is the whole expected log of one
        // click, and doubleClick that of one double-click, both in order.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("click");
        QTest::addColumn<QStringList>("doubleClick");
        const QStringList none;
        auto once = [](const QString& s) { return QStringList{s}; };
        QTest::newRow("label") << QPoint(5, 5) << int(Qt::LeftButton) << once("label")
                               << once("label");
        QTest::newRow("static text")
            << QPoint(55, 5) << int(Qt::LeftButton) << once("text") << once("text");
        QTest::newRow("panel") << QPoint(105, 5) << int(Qt::LeftButton) << once("panel")
                               << once("panel");
        // The point (5, 45) is (5, 5) inside the image. A double-click logs down, click, down: the
        // second press still reports the mouse-down but adds no click.
        QTest::newRow("image: a mouse-down for each press")
            << QPoint(5, 45) << int(Qt::LeftButton) << QStringList{"image down 1 5,5", "image"}
            << QStringList{"image down 1 5,5", "image", "image down 1 5,5"};
        // The exception to the rule: two quick presses of a push button are two clicks.
        QTest::newRow("push button: a click for each press")
            << QPoint(60, 50) << int(Qt::LeftButton) << once("button")
            << QStringList{"button", "button"};
        QTest::newRow("bare window: client coordinates")
            << QPoint(180, 110) << int(Qt::LeftButton) << QStringList{"form down 1 180,110", "form"}
            << QStringList{"form down 1 180,110", "form", "form down 1 180,110"};
        QTest::newRow("a decoration leaves the click to the window")
            << QPoint(130, 50) << int(Qt::LeftButton) << QStringList{"form down 1 130,50", "form"}
            << QStringList{"form down 1 130,50", "form", "form down 1 130,50"};
        QTest::newRow("a hidden control takes no click")
            << QPoint(5, 95) << int(Qt::LeftButton) << QStringList{"form down 1 5,95", "form"}
            << QStringList{"form down 1 5,95", "form", "form down 1 5,95"};
        QTest::newRow("right button: mouse-down only")
            << QPoint(180, 110) << int(Qt::RightButton) << QStringList{"form down 2 180,110"}
            << QStringList{"form down 2 180,110", "form down 2 180,110"};
        // The label handles no right click, yet it keeps the press from the window, so there is no
        // "form down 2" entry either.
        QTest::newRow("right button on a label: nothing")
            << QPoint(5, 5) << int(Qt::RightButton) << none << none;
    }
    void theSecondPressOfADoubleClickIsNoClick() {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(QStringList, click);
        QFETCH(QStringList, doubleClick);
        ClickWindow w;
        // Events sent to the QWindow take the platform's route, where Qt picks the control under
        // the point and recognises double-clicks. Events sent straight to a widget would skip
        // both.
        QWindow* window = w.form->windowHandle();
        QTest::mouseClick(window, Qt::MouseButton(button), {}, at);
        QCOMPARE(w.log, click);
        w.log.clear();
        QTest::mouseDClick(window, Qt::MouseButton(button), {}, at);
        QCOMPARE(w.log, doubleClick);
        w.log.clear();
        // Quick clicks that are no double-click each count.
        QTest::mouseClick(window, Qt::MouseButton(button), {}, at);
        QTest::mouseClick(window, Qt::MouseButton(button), {}, at);
        // Two separate clicks give the single click's log twice. For the image that is down,
        // click, down, click, one entry more than its double-click.
        QCOMPARE(w.log, click + click);
    }

    void aClickIsAPressAndReleaseOnTheSameControl() {
        ClickWindow w;
        QWindow* window = w.form->windowHandle();
        // Pressed on the label and released on the window; pressed on the
        // window and released beyond it.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(180, 110));
        // The window gets nothing, not even a mouse-down: the press belonged to the label, and a
        // release alone is no click.
        QCOMPARE(w.log, QStringList());
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(180, 110));
        // The window is 200 wide, so x = 250 lies outside it. The press has already been logged as
        // a mouse-down, but the click is lost.
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(250, 110));
        QCOMPARE(w.log, QStringList{"form down 1 180,110"});
    }

    // A window that aims at moving pictures clicks at the press: the release
    // decides nothing, and every press clicks, the second of a double-click
    // too. Its labels keep the usual rule.
    void clicksAtThePress() {
        ClickWindow w;
        // The setting belongs to each control: it is made for the window and for the image, and
        // the label, left alone, still waits for the release.
        w.form->SetClickOnPress(true);
        w.image->SetClickOnPress(true);
        QWindow* window = w.form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 45));
        // Checked before the release, so the click can only have come from the press. The
        // mouse-down comes first.
        QCOMPARE(w.log, (QStringList{"image down 1 5,5", "image"}));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(180, 110));
        QCOMPARE(w.log.size(), 2);
        w.log.clear();
        QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(180, 110));
        const QStringList once{"form down 1 180,110", "form"};
        // In the usual mode the same double-click gives down, click, down. Here the second press
        // adds its click as well.
        QCOMPARE(w.log, once + once);
        w.log.clear();
        // Clicking at the press holds for the left button only; the right one still gives just its
        // mouse-down.
        QTest::mousePress(window, Qt::RightButton, {}, QPoint(180, 110));
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(180, 110));
        QCOMPARE(w.log, QStringList{"form down 2 180,110"});
        w.log.clear();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(180, 110));
        QCOMPARE(w.log, QStringList());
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
        // Showing the form that is already the active one is no new activation.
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

        // Once first has been shown, it is the form that was active before, so showing second
        // again counts.
        second.Hide();
        first.Show();
        second.Show();
        QCOMPARE(activations, 2);
    }

    void anErrorEndsOnlyItsHandlerAndIsReported() {
        MessageRecorder messages;
        Window w;
        // Stays false only if the throw really leaves the handler at that point.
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

    void theRealMessageBoxIsPlainAndShowsTextAsTyped() {
        Window w;
        QString shown;
        // These start with values the checks below reject, so the test fails if the timer finds no
        // message box.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QStringList buttons;
        bool buttonIcon = true;
        // ShowMessage blocks until the box is closed, so the box has to be inspected from inside
        // its own event loop. The timer is therefore set before the call.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                format = box->textFormat();
                icon = box->icon();
                for (QAbstractButton* button : box->buttons()) {
                    buttons << button->text();
                    buttonIcon = !button->icon().isNull();
                }
                // Closes the box. Without it ShowMessage would not return.
                box->accept();
            }
        });
        // An error too: the classic box has no icon, only its text and OK.
        ShowMessage(QStringLiteral("<b>Aino</b>:5!    a&lt;b"), MessageKind::Error);
        // The tags, the run of spaces and the "&lt;" all come through unchanged, where rich text
        // would have turned each into something else.
        QCOMPARE(shown, QStringLiteral("<b>Aino</b>:5!    a&lt;b"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(!buttonIcon);
    }

    // A refused write in a close handler is shown, and the window closes all
    // the same; the main window comes back unless another window is shown.
    void aCloseHandlerThatFailsStillCloses() {
        MessageRecorder messages;
        Form main(QStringLiteral("Pää"), 100, 100);  // first form: the main window
        Form other(QStringLiteral("Toinen"), 100, 100);
        Window w;
        QVERIFY(Form::MainForm() != w.form.get());
        int closes = 0;
        w.form->OnClose = [&] {
            // Counted before the throw, so closes shows that the handler ran even though it
            // failed.
            ++closes;
            throw Error(QStringLiteral("Ei onnistu."));
        };
        w.form->Close();
        QVERIFY(!w.form->isVisible());
        // main was never shown by this test: closing the other window is what brought it up.
        QVERIFY(main.isVisible());
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Ei onnistu.")});

        // Now another form is visible when the window closes, so main has to stay hidden.
        main.Hide();
        other.Show();
        w.form->Show();
        w.form->Close();
        QVERIFY(!w.form->isVisible());
        QVERIFY(!main.isVisible());
        QVERIFY(other.isVisible());
        QCOMPARE(closes, 2);
        QCOMPARE(messages.texts.size(), 2);
    }

    // Work that waits for the disk comes once the window has been drawn: it
    // runs once, behind the first paint, as a handler of its own.
    void aStepAfterTheFirstFrameRunsBehindThePaint() {
        MessageRecorder messages;
        Form form(QStringLiteral("Kehys"), 100, 100);
        QStringList log;
        // Logs paint events on their way to the form. It adds no signals or slots, so this local
        // class needs no Q_OBJECT.
        struct PaintLog : QObject {
            QStringList* log;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) {
                    *log << QStringLiteral("paint");
                }
                // False passes the event on, so the form is still painted as usual.
                return false;
            }
        } paints;
        paints.log = &log;
        form.installEventFilter(&paints);
        form.AfterFirstFrame([&log] {
            log << QStringLiteral("step");
            throw Error(QStringLiteral("Levy on täynnä."));
        });
        // The event loop runs while the form is hidden, and the step must not: it waits for a
        // paint, not merely for the next turn of the loop.
        Settle();
        QCOMPARE(log, QStringList());
        form.Show();
        QTRY_VERIFY(log.contains(QStringLiteral("step")));
        // Only the first entry is checked, because the platform may paint more than once before
        // the step runs.
        QCOMPARE(log.first(), QStringLiteral("paint"));
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Levy on täynnä.")});
        // Forces a second paint, which must not run the step again.
        form.repaint();
        Settle();
        QCOMPARE(log.count(QStringLiteral("step")), 1);
    }

    // Closed before it was ever drawn, the window still does the work, first.
    void aStepAfterTheFirstFrameIsNotLostToAnEarlyClose() {
        Form main(QStringLiteral("Pää"), 100, 100);
        Form form(QStringLiteral("Kehys"), 100, 100);
        QStringList log;
        form.AfterFirstFrame([&log] { log << QStringLiteral("step"); });
        form.OnClose = [&log] { log << QStringLiteral("close"); };
        form.Close();
        // Closing runs the waiting step before OnClose, so a close handler can count on its work
        // being done.
        QCOMPARE(log, (QStringList{"step", "close"}));
        // The first real paint comes only now. The step has been used up, so the log stays at two
        // entries.
        form.Show();
        Settle();
        QCOMPARE(log.size(), 2);
    }

    void aModalWindowReturnsWhenClosed() {
        Form owner(QStringLiteral("Omistaja"), 100, 100);
        Form modal(QStringLiteral("Modaali"), 100, 100);
        owner.Show();
        int activations = 0;
        modal.OnActivate = [&] { ++activations; };
        // Queued beforehand because ShowModal returns only when the window is closed. The timer
        // fires in the modal event loop and closes it from there.
        QTimer::singleShot(0, &modal, [&] {
            QVERIFY(modal.isVisible());
            QCOMPARE(QApplication::activeModalWidget(), &modal);
            modal.Close();
        });
        modal.ShowModal();
        QVERIFY(!modal.isVisible());
        QVERIFY(owner.isVisible());
        QCOMPARE(activations, 1);
        // Closing the modal form makes its owner the active form again.
        QCOMPARE(Form::ActiveForm(), &owner);
    }

    // A window shown over the others is a dialog: Escape closes it, also from
    // the text it shows. Any other window keeps Escape as a typed character.
    void escapeClosesAModalWindow() {
        MessageRecorder messages;
        Form owner(QStringLiteral("Omistaja"), 100, 100);
        Form modal(QStringLiteral("Ohje"), 100, 100);
        auto* memo = new Memo(&modal, 0, 0, 100, 100);
        memo->SetLines({QStringLiteral("Ohjeen rivi.")});
        owner.Show();
        QString ownerTyped;
        owner.OnKeyPress = [&](QChar& c) { ownerTyped += c; };
        bool closed = false;
        QTimer::singleShot(0, &modal, [&] {
            // Puts the focus in the text, so that Escape has to get from the memo to the window.
            memo->setFocus();
            PressKey(&modal, Qt::Key_Escape);
            closed = !modal.isVisible();
            // Closes the window by other means if Escape did not, so that a failure shows up in
            // the check of closed instead of hanging in ShowModal.
            if (!closed) {
                modal.Close();
            }
        });
        modal.ShowModal();
        QVERIFY(closed);
        QCOMPARE(Form::ActiveForm(), &owner);
        // The text is given along with the key, as OnKeyPress deals in characters: Escape should
        // arrive there as "\x1b".
        QTest::sendKeyEvent(QTest::Click, owner.windowHandle(), Qt::Key_Escape,
                            QStringLiteral("\x1b"), Qt::NoModifier);
        QVERIFY(owner.isVisible());
        QCOMPARE(ownerTyped, QStringLiteral("\x1b"));
    }
};

// Supplies main(), which creates the QApplication and runs the test slots. The class is defined in
// a source file, so its moc output is included after it.
QTEST_MAIN(FormTest)
#include "test_form.moc"
