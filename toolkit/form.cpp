// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "toolkit/accessibility.h"
#include "toolkit/fonts.h"
#include "toolkit/session/application.h"

namespace toolkit {

namespace {
Form* mainForm = nullptr;
QPointer<Form> activeForm;
// The window manager's frame around our windows, all alike, as far as it is
// known yet: nothing is known until it has framed the first window.
QMargins knownFrame;

QMargins FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}
}  // namespace

Form::Form(const QString& caption, int clientWidth, int clientHeight) : QWidget(nullptr) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    // Our own light face, never the desktop's: a dark theme would hide the
    // games' dark pictures and blue captions. Message boxes and the file
    // dialog are windows of their own and follow the desktop.
    setPalette(LightPalette());
    // The window itself takes the focus when no control has it, so that typed
    // characters reach the key-press handler; it is never a tab stop.
    setFocusPolicy(Qt::NoFocus);
    InstallAccessibility();
    if (!mainForm) {
        mainForm = this;
    }
}

Form::~Form() {
    if (mainForm == this) {
        mainForm = nullptr;
    }
}

Form* Form::MainForm() {
    return mainForm;
}
Form* Form::ActiveForm() {
    return activeForm;
}

void Form::SetDesignedPosition(int left, int top) {
    designedPosition_ = true;
    designedLeft_ = left;
    designedTop_ = top;
    move(left, top);
}

void Form::SetDefaultButton(QAbstractButton* button) {
    // The look that tells the player Enter presses it.
    if (auto* previous = qobject_cast<QPushButton*>(defaultButton_)) {
        previous->setDefault(false);
    }
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setDefault(true);
    }
    defaultButton_ = button;
}

void Form::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void Form::QueueExit(std::function<void()> exit) {
    pendingExits_.push_back(std::move(exit));
    QTimer::singleShot(0, this, [this] { RunPendingExit(); });
}

bool Form::RunPendingExit() {
    if (pendingExits_.empty()) {
        return false;
    }
    for (const std::function<void()>& exit : std::exchange(pendingExits_, {})) {
        exit();
    }
    return true;
}

void Form::RunCreate() {
    OnCreate();
}

void Form::AfterFirstFrame(std::function<void()> step) {
    afterFirstFrame_.push_back(std::move(step));
}

void Form::RunStepsAfterFirstFrame() {
    for (const std::function<void()>& step : std::exchange(afterFirstFrame_, {})) {
        Dispatch(step);
    }
}

void Form::PlaceOnScreen() {
    if (designedPosition_) {
        move(designedLeft_, designedTop_);
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // Centred is the whole window, frame and all; move() places the frame.
    const QRect area = screen->availableGeometry();
    const QSize frame = size().grownBy(knownFrame);
    move(area.left() + (area.width() - frame.width()) / 2,
         area.top() + (area.height() - frame.height()) / 2);
    centredWithFrame_ = knownFrame;
}

void Form::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The first window is placed before its frame is known: once the window
    // manager has framed it, it is centred again with the frame it got.
    const QMargins frame = FrameOf(this);
    if (designedPosition_ || frame.isNull() || frame == centredWithFrame_) {
        return;
    }
    knownFrame = frame;
    PlaceOnScreen();
}

void Form::Show() {
    PlaceOnScreen();
    QWidget::show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();  // the headless platform has no stacking to change
    }
    activateWindow();
    BecomeActive();
}

void Form::Hide() {
    QWidget::hide();
}

// The program's windows take turns: one window (and a modal one over it) is
// shown at a time, so the active window changes only where the program shows
// one. The platform's own activation events, which arrive late or not at all
// without a window manager, play no part.
void Form::BecomeActive() {
    if (activeForm == this) {
        return;
    }
    activeForm = this;
    OnActivate();
}

void Form::ShowModal() {
    QPointer<Form> opener = activeForm.data();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    if (opener && opener->isVisible()) {
        opener->activateWindow();
        opener->BecomeActive();
    }
}

void Form::Close() {
    QWidget::close();
}

void Form::ReturnToMainForm(HandBack order) {
    if (order == HandBack::HideFirst) {
        Hide();
    }
    if (mainForm) {
        mainForm->Show();
    }
    if (order == HandBack::MainWindowFirst) {
        Hide();
    }
}

void Form::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (isVisible()) {
        return;  // only minimised
    }
    if (activeForm == this) {
        activeForm = nullptr;
    }
    if (modalLoop_) {
        modalLoop_->quit();
    }
}

void Form::closeEvent(QCloseEvent* e) {
    // Visibility is ours to decide: the main window ends the program, any
    // other window hides once its close handler has finished.
    e->ignore();
    if (closing_) {
        return;
    }
    closing_ = true;
    if (this == mainForm) {
        BeginEnd();
    }
    // Closed before it was ever drawn: the work still comes before the close.
    RunStepsAfterFirstFrame();
    const bool handled = OnClose();
    closing_ = false;
    if (this == mainForm) {
        // Even when the handler failed: a window that refuses to close would
        // leave the player no way out of the program.
        QWidget::hide();
        Terminate();
        return;
    }
    if (isVisible()) {
        Hide();
    }
    // A handler that failed (a refused write, its error already shown) never
    // holds the window back, and the player is never left without one.
    if (!handled && mainForm && !AnyFormVisible()) {
        mainForm->Show();
    }
}

bool Form::AnyFormVisible() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form*>(window) && window->isVisible()) {
            return true;
        }
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* e) {
    QWidget* focus = focusWidget();
    const bool controlHasFocus = focus && focus != this;
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused button takes Enter itself, otherwise the default button.
        auto* focusedButton = qobject_cast<QAbstractButton*>(focus);
        QAbstractButton* button = focusedButton ? focusedButton : defaultButton_;
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    if (key == Qt::Key_Escape && modalLoop_ && e->modifiers() == Qt::NoModifier) {
        // A window shown over the others is a dialog, and Escape closes a dialog.
        Close();
        return;
    }
    if (controlHasFocus || e->text().isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    for (QChar c : e->text()) {
        OnKeyPress(c);
    }
}

void Form::mousePressEvent(QMouseEvent* e) {
    clicks_.Press(e, OnMouseDown, OnClick);
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
    clicks_.Release(e, rect(), OnClick);
}

bool Form::ReleaseFocusOfUnusableControl(Qt::FocusReason reason) {
    QWidget* focus = focusWidget();
    if (focus && focus != this && (!focus->isVisible() || !focus->isEnabled())) {
        setFocus(reason);
        return true;
    }
    return false;
}

bool Form::event(QEvent* e) {
    // A control hidden or disabled while another window was active kept the
    // window's focus; Qt would hand it to the first control on return.
    if (e->type() == QEvent::WindowActivate) {
        ReleaseFocusOfUnusableControl(Qt::ActiveWindowFocusReason);
    }
    if (e->type() == QEvent::Paint && !afterFirstFrame_.empty()) {
        // Queued behind the paint, so the frame reaches the screen first.
        QTimer::singleShot(0, this, [this] { RunStepsAfterFirstFrame(); });
    }
    return QWidget::event(e);
}

bool Form::focusNextPrevChild(bool next) {
    // Qt hands the focus of a control that is hidden or disabled to the next
    // control; it belongs to the window itself, so that keys reach the window.
    if (ReleaseFocusOfUnusableControl(Qt::OtherFocusReason)) {
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

}  // namespace toolkit
