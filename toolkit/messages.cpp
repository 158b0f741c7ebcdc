// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/messages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <exception>
#include <utility>

#include "toolkit/error.h"
#include "toolkit/event.h"
#include "toolkit/form.h"
#include "toolkit/freshinput.h"

namespace toolkit {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
QString& UnknownErrorText() {
    static QString text = QStringLiteral("?");
    return text;
}

// How long a box that has just opened takes no press: a key or click meant
// for the game underneath would otherwise close it before it is read.
constexpr int kUnreadMs = 400;

// The window manager draws the title in a face of its own, between the
// window's icon and its buttons; a box only as wide as a short text would
// have it cut. Room for the title in a bold face a quarter larger than ours,
// and for the icon and three buttons, each as wide as two lines of our text.
void LeaveRoomForTitle(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0) {
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    } else {
        titleFont.setPixelSize(titleFont.pixelSize() * 5 / 4);
    }
    const int lineHeight = QFontMetrics(box.font()).height();
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * 2 * lineHeight;
    // The box takes its width from what its text needs; a longer text
    // already gives the room, and keeps the box's own wrapping.
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (text && QFontMetrics(text->font()).boundingRect(QRect(), 0, box.text()).width() < width) {
        text->setMinimumWidth(width);
    }
}
}  // namespace

void SetUnknownErrorText(const QString& text) {
    UnknownErrorText() = text;
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

HeldMessages::HeldMessages() : previous_(Handler()) {
    Handler() = [this](const QString& text, MessageKind kind) { held_.emplace_back(text, kind); };
}

HeldMessages::~HeldMessages() {
    Take();
}

std::vector<std::pair<QString, MessageKind>> HeldMessages::Take() {
    if (holding_) {
        holding_ = false;
        Handler() = std::move(previous_);
    }
    return std::exchange(held_, {});
}

void ShowMessage(const QString& text, MessageKind kind) {
    if (Handler()) {
        Handler()(text, kind);
        return;
    }
    // Parented to the window the player is using, so the box stands in front
    // of it and blocks it until dismissed.
    QPointer<Form> owner = Form::ActiveForm();
    // The classic box: no icon, errors included, and one plain "OK" button.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, owner && owner->isVisible() ? owner.data() : nullptr);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setIcon(QIcon());
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setTextFormat(Qt::PlainText);  // a player's name is shown as typed, never as markup
    LeaveRoomForTitle(box);
    // A key still held from play, its repeats, or a click begun on the game
    // are the game's, not an answer to the box.
    FreshInput fresh(kUnreadMs);
    box.winId();
    fresh.Watch(box.windowHandle());
    box.exec();
    // Without a window manager nobody else hands the keyboard back.
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
}

void ReportError(const QString& text) {
    ShowMessage(text, MessageKind::Error);
}

bool Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Error& e) {
        ReportError(e.text());
    } catch (const std::exception& e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportError(UnknownErrorText());
    }
    return false;
}

}  // namespace toolkit
