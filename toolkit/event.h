// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

namespace toolkit {

// Runs one event handler. An error it raises is shown to the player and ends
// only that handler: nothing ever unwinds through Qt's own frames.
// Returns false when the handler ended in an error.
bool Dispatch(const std::function<void()>& handler);

// A control's or window's event: holds at most one handler, wired once by the
// window's constructor, and runs it through Dispatch.
template <typename... Args>
class Event {
public:
    Event& operator=(std::function<void(Args...)> handler) {
        handler_ = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // True when there was no handler or it finished without an error.
    bool operator()(Args... args) const {
        if (!handler_) {
            return true;
        }
        return Dispatch([&] { handler_(std::forward<Args>(args)...); });
    }

private:
    std::function<void(Args...)> handler_;
};

}  // namespace toolkit
