// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "toolkit/form.h"

namespace toolkit {

// Implements the basic controls on top of Qt widgets, placed by fixed pixel geometry and reporting
// through handlers such as OnClick, OnChange and OnExit. Labels, and the StaticText and Panel
// built on them, pass their mouse events to a ClickRule, which decides when a press or release
// counts as a click. Leaving an Edit does not run its OnExit at once: the call is queued on the
// Form, and a Button runs what is pending before its own OnClick. That order lets a field refuse
// its contents and cancel the click.
void SetFontColor(QWidget* control, const QColor& color) {
    // A disabled control keeps the greyed text that tells the player so.
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            palette.setColor(group, role, color);
        }
    }
    control->setPalette(palette);
}

void SetColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    // A child widget otherwise lets its parent's background show through, and the Window colour
    // would not be seen.
    control->setAutoFillBackground(true);
}

Button::Button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QPushButton(caption, parent) {
    setGeometry(left, top, width, height);
    // In a QDialog push buttons are auto-default, and Enter could press one that nobody chose.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // The exit check of the field the click has just left comes first; a
        // field that rejected its key and took the focus back cancels the click.
        auto* form = qobject_cast<Form*>(window());
        // Both parts are needed: an exit check must have run, and the focus must no longer be on
        // this button. If the check left the focus here, the click goes on.
        if (form && form->RunPendingExit() && QApplication::focusWidget() != this) {
            return;
        }
        OnClick();
    });
}

Label::Label(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QLabel(caption, parent) {
    setGeometry(left, top, width, height);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
}

Label* AutoSizeLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new Label(parent, caption, left, top, 0, 0);
    label->adjustSize();
    return label;
}

// With onPress_ set, a left press clicks at once, including the second press of a double-click.
// Otherwise the press only arms the rule and Release does the clicking. A double-click event does
// not arm, so press, release, double-click, release gives one click but two mouse-downs. Other
// buttons reach onMouseDown and leave armed_ as it was.
void ClickRule::Press(QMouseEvent* e, const MouseDown& onMouseDown, const Event<>& onClick) {
    e->accept();
    // Qt hands a widget the second press of a double-click as a double-click
    // event alone, through the press handler.
    if (e->button() == Qt::LeftButton) {
        armed_ = !onPress_ && e->type() != QEvent::MouseButtonDblClick;
    }
    const QPoint at = e->position().toPoint();
    onMouseDown(e->button(), at.x(), at.y());
    if (onPress_ && e->button() == Qt::LeftButton) {
        onClick();
    }
}

void ClickRule::Release(QMouseEvent* e, const QRect& area, const Event<>& onClick) {
    e->accept();
    // The button is tested first, so releasing the right button does not disarm a held left one.
    // The exchange disarms before onClick runs and also when the release falls outside the area,
    // so one press gives at most one click.
    if (e->button() == Qt::LeftButton && std::exchange(armed_, false) &&
        area.contains(e->position().toPoint())) {
        onClick();
    }
}

void Label::mousePressEvent(QMouseEvent* e) {
    clicks_.Press(e, OnMouseDown, OnClick);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    clicks_.Release(e, rect(), OnClick);
}

Edit::Edit(QWidget* parent, const QString& text, int left, int top, int width, int height)
    : QLineEdit(text, parent) {
    setGeometry(left, top, width, height);
    // Connected after the base constructor has set the text, so the initial text raises no
    // OnChange. Later changes do, whether typed or set by code, since textChanged covers both.
    connect(this, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

void Edit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    QWidget* next = QApplication::focusWidget();
    // Only a move to another control of the same window counts as leaving. Switching to another
    // program, or opening a message box, gives no such control and must not run the exit check.
    if (!next || next == this || next == window() || next->window() != window()) {
        return;
    }
    // Runs once Qt has finished moving the focus, as an event of its own, so
    // that the handler may show a message or take the focus back.
    QPointer<Edit> self(this);
    // The field may be destroyed before the queued call runs, hence the guarded pointer.
    auto exit = [self] {
        if (self) {
            self->OnExit();
        }
    };
    if (auto* form = qobject_cast<Form*>(window())) {
        // Queued on the form rather than on a timer, so that a Button can run it ahead of its
        // click.
        form->QueueExit(exit);
    } else {
        QTimer::singleShot(0, this, exit);
    }
}

StaticText::StaticText(QWidget* parent, const QString& caption, int left, int top, int width,
                       int height)
    : Label(parent, caption, left, top, width, height) {
    // Replaces the top-left alignment that the Label constructor has just set.
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

Bevel::Bevel(QWidget* parent, int left, int top, int width, int height, Shape shape, Style style)
    : QFrame(parent), shape_(shape), style_(style) {
    setGeometry(left, top, width, height);
    // The bevel is decoration: clicks on it go to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = style_ == Style::Lowered ? dark : light;
    const QColor second = style_ == Style::Lowered ? light : dark;
    // The last column and row inside the widget: 99 and 49 for a size of 100 x 50.
    const int r = width() - 1;
    const int b = height() - 1;
    auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
        case Shape::Box:
            line(first, 0, 0, r, 0);
            line(first, 0, 0, 0, b);
            // Drawn after the first colour, so the top-right and bottom-left corners take the
            // second.
            line(second, r, 0, r, b);
            line(second, 0, b, r, b);
            break;
        case Shape::Frame:
            p.setPen(first);
            // A one-pixel outline covers one pixel more than the size given. At 100 x 50 this one
            // spans columns 0 to 98 and the next 1 to 99, so the pair looks like a groove or ridge
            // and stays inside the widget.
            p.drawRect(0, 0, r - 1, b - 1);
            p.setPen(second);
            p.drawRect(1, 1, r - 1, b - 1);
            break;
        case Shape::TopLine:
            line(first, 0, 0, r, 0);
            line(second, 0, 1, r, 1);
            break;
        case Shape::BottomLine:
            // The pair sits on the last two rows, b - 1 and b; starting at b would push the second
            // line out of the widget.
            line(first, 0, b - 1, r, b - 1);
            line(second, 0, b, r, b);
            break;
        case Shape::LeftLine:
            line(first, 0, 0, 0, b);
            line(second, 1, 0, 1, b);
            break;
        case Shape::RightLine:
            line(first, r - 1, 0, r - 1, b);
            line(second, r, 0, r, b);
            break;
    }
}

Panel::Panel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : Label(parent, caption, left, top, width, height) {
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // A plain QLabel paints no background of its own; with this the panel covers what lies behind
    // it.
    setAutoFillBackground(true);
}

}  // namespace toolkit
