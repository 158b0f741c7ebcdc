#include "toolkit/messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>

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

void ShowMessage(const QString& text, MessageKind kind) {
    if (Handler()) {
        Handler()(text, kind);
        return;
    }
    // Parented to the window the player is using, so the box stands in front
    // of it and blocks it until dismissed.
    QPointer<Form> owner = Form::ActiveForm();
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    owner && owner->isVisible() ? owner.data() : nullptr);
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
