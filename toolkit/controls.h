// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/event.h"

class QMouseEvent;

namespace toolkit {

// Text colour and background colour of any control or window.
void SetFontColor(QWidget* control, const QColor& color);
void SetColor(QWidget* control, const QColor& color);

// The mouse events of a label, a picture or a window. A click is the left
// button pressed and released over the same one, where the second press of a
// double-click is a double-click and never a second click; mouse-down sees
// every press. Push buttons keep clicking on every press and release.
//
// A window where the player aims at moving pictures takes a click at the
// press instead: the picture moves on while a person holds the button, so the
// release would land beside it. Then every left press clicks, the second one
// of a double-click too, and the release decides nothing.
class ClickRule {
public:
    using MouseDown = Event<Qt::MouseButton, int, int>;
    // For a press and for the second press of a double-click alike.
    void Press(QMouseEvent* e, const MouseDown& onMouseDown, const Event<>& onClick);
    void Release(QMouseEvent* e, const QRect& area, const Event<>& onClick);
    void SetClickOnPress(bool onPress) { onPress_ = onPress; }

private:
    bool armed_ = false;
    bool onPress_ = false;
};

class Button : public QPushButton {
    Q_OBJECT
public:
    Button(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    Event<> OnClick;
};

// A text that can be clicked; the click stays with the label.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    Event<> OnClick;
    ClickRule::MouseDown OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    ClickRule clicks_;
};

// A label sized to fit its caption, as a designer's auto-sized label is.
Label* AutoSizeLabel(QWidget* parent, const QString& caption, int left, int top);

// A one-line edit field. Its exit handler runs after the focus has moved to
// another control of the same window, never when a message box or another
// program takes the activation.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    Edit(QWidget* parent, const QString& text, int left, int top, int width, int height);
    Event<> OnExit;
    Event<> OnChange;

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// A clickable caption centred in a sunken border.
class StaticText : public Label {
    Q_OBJECT
public:
    StaticText(QWidget* parent, const QString& caption, int left, int top, int width, int height);
};

// A sunken or raised box or line that only decorates.
class Bevel : public QFrame {
    Q_OBJECT
public:
    enum class Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
    enum class Style { Lowered, Raised };
    Bevel(QWidget* parent, int left, int top, int width, int height, Shape shape = Shape::Box,
          Style style = Style::Lowered);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Shape shape_;
    Style style_;
};

// A clickable raised panel with an optional centred caption.
class Panel : public Label {
    Q_OBJECT
public:
    Panel(QWidget* parent, const QString& caption, int left, int top, int width, int height);
};

}  // namespace toolkit
