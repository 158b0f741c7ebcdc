// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/event.h"

class QAbstractButton;
class QEventLoop;

namespace toolkit {

// The base of every window: a fixed client size and border, opened centred on
// the screen or at a designed place, and the window events a game handles.
//
// The first window created is the main window: closing it ends the program.
// Any other window is only hidden by its close box, after its close handler,
// also when the handler ends in an error; the main window then comes back if
// no other window of the program is left.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString& caption, int clientWidth, int clientHeight);
    ~Form() override;

    // Opens the window at left, top instead of centred on the screen; either
    // way every opening puts it there again.
    void SetDesignedPosition(int left, int top);
    // The button that Enter presses while it is visible and enabled.
    void SetDefaultButton(QAbstractButton* button);
    QAbstractButton* DefaultButton() const { return defaultButton_; }
    // Tab order of the window's controls, first to last.
    static void SetTabOrder(std::initializer_list<QWidget*> controls);

    // Makes the window visible and the active window of the program; its
    // activation handler runs here when another window was active before.
    void Show();
    void Hide();
    // Shows the window over the others, which cannot be used until it is
    // closed, by its close box or by Escape; returns after it has closed.
    void ShowModal();
    // As the close box does.
    void Close();
    // The last step of a game window's close handler: the main window comes
    // back and this one goes. Which comes first is the window's own, since it
    // decides which window a window manager activates, so it is named at the
    // call.
    enum class HandBack { MainWindowFirst, HideFirst };
    void ReturnToMainForm(HandBack order);

    // Runs the creation handler; the window set calls it right after creating
    // the window, before the next window exists.
    void RunCreate();
    // Runs a step, as a handler of its own, once the window's first frame has
    // been drawn: work that waits for the disk must not hold up the first
    // sight of the program. A window closed before it was ever drawn runs the
    // step as it closes, before its close handler.
    void AfterFirstFrame(std::function<void()> step);

    Event<> OnCreate;
    Event<> OnActivate;
    Event<> OnClose;
    // A typed character, while none of the window's controls holds the focus.
    Event<QChar&> OnKeyPress;
    // The mouse on the bare client area: a control that is shown there keeps
    // its own clicks. Client coordinates; clicks follow ClickRule.
    Event<> OnClick;
    ClickRule::MouseDown OnMouseDown;
    void SetClickOnPress(bool onPress) { clicks_.SetClickOnPress(onPress); }

    // An edit's exit handler, run as an event of its own once Qt has moved
    // the focus, or earlier by RunPendingExit.
    void QueueExit(std::function<void()> exit);
    // Runs the queued exit handlers now; true if there was one. A click runs it
    // first, so that it never overtakes the check of the field it left.
    bool RunPendingExit();

    static Form* MainForm();
    // The window of this program that the player is using, if any.
    static Form* ActiveForm();

protected:
    // Runs the steps waiting for the first frame now, for a window used
    // before it was drawn.
    void RunStepsAfterFirstFrame();
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void BecomeActive();
    // Gives the focus to the window itself when the control holding it can
    // no longer be used; true if it did.
    bool ReleaseFocusOfUnusableControl(Qt::FocusReason reason);
    void PlaceOnScreen();
    static bool AnyFormVisible();

    bool designedPosition_ = false;
    QMargins centredWithFrame_;
    int designedLeft_ = 0;
    int designedTop_ = 0;
    bool closing_ = false;
    QAbstractButton* defaultButton_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    std::vector<std::function<void()>> pendingExits_;
    std::vector<std::function<void()>> afterFirstFrame_;
    ClickRule clicks_;
};

}  // namespace toolkit
