// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace toolkit {

enum class MessageKind { Information, Error };

// The one way the program speaks to the player: a modal box with one text
// and OK. Returns when the box has been dismissed.
void ShowMessage(const QString& text, MessageKind kind = MessageKind::Information);

// The general error report: the error's own text in a message box.
void ReportError(const QString& text);

// Replaces the real message box, e.g. by a test's recorder. The handler runs
// where the box would be open; an empty handler brings the real box back.
using MessageHandler = std::function<void(const QString& text, MessageKind kind)>;
void SetMessageHandler(MessageHandler handler);

// Keeps back every message while it lives, for a moment when no box may open.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    // Ends the holding and hands over what was kept, to be shown or dropped.
    std::vector<std::pair<QString, MessageKind>> Take();

private:
    MessageHandler previous_;
    std::vector<std::pair<QString, MessageKind>> held_;
    bool holding_ = true;
};

// What the error report says of an error that carries no text of its own.
void SetUnknownErrorText(const QString& text);

}  // namespace toolkit
