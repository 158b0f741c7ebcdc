// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

namespace toolkit {

// Gives screen readers a window role for forms and a button role for labels and images that have a
// click or mouse-down handler. Qt asks Factory for an object's interface, which asks TakesClicks
// afresh whenever it reports its role or actions, so handlers wired later still count. A press
// action goes to Press, which sends the control a left press and release.
bool TakesClicks(const QWidget* control) {
    if (auto* label = qobject_cast<const Label*>(control)) {
        return label->OnClick || label->OnMouseDown;
    }
    if (auto* image = qobject_cast<const Image*>(control)) {
        return image->OnClick || image->OnMouseDown;
    }
    return false;
}

namespace {

// A press from a screen reader is a left click in the middle of the control,
// through the same mouse handlers (and the same input filters) as the
// player's own. A control the player could not click now is not pressed.
void Press(QWidget* control) {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal box blocks the other windows, but a control inside the box passes, because its own
    // window is the modal one.
    if (!control->isVisible() || !control->isEnabled() || (modal && modal != control->window())) {
        return;
    }
    // The press handler may delete the control; the guarded pointer then turns null and no release
    // goes to freed memory.
    QPointer<QWidget> alive(control);
    // The floating-point centre of a 32 by 32 control is (16, 16); QRect's integer centre would
    // give (15, 15).
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    if (!alive) {
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
}

class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(QWidget* control, QAccessible::Role otherwise)
        : QAccessibleWidget(control, otherwise), otherwise_(otherwise) {}

    QAccessible::Role role() const override {
        return TakesClicks(widget()) ? QAccessible::Button : otherwise_;
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // A name set with setAccessibleName wins; the caption only fills in for an empty one.
        if (t == QAccessible::Name && text.isEmpty()) {
            if (auto* label = qobject_cast<const QLabel*>(widget())) {
                text = label->text();
            }
        }
        return text;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (TakesClicks(widget())) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && TakesClicks(widget())) {
            Press(widget());
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAccessible::Role otherwise_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    // A plain widget would read as a "filler"; our windows are windows.
    if (auto* form = qobject_cast<Form*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    if (auto* label = qobject_cast<Label*>(object)) {
        return new ClickableAccessible(label, QAccessible::StaticText);
    }
    if (auto* image = qobject_cast<Image*>(object)) {
        return new ClickableAccessible(image, QAccessible::Graphic);
    }
    // Null leaves other objects, such as push buttons, to Qt's own interfaces.
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The static is initialised on the first call only, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace toolkit
