// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/messages.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <exception>
#include <utility>

#include "toolkit/error.h"
#include "toolkit/event.h"
#include "toolkit/form.h"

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
