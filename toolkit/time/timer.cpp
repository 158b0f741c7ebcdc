// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/time/timer.h"

#include <QTimer>
#include <algorithm>

#include "toolkit/time/virtualclock.h"

namespace toolkit {

namespace {
VirtualClock* currentClock = nullptr;
}

Timer::Timer(QObject* owner, int intervalMs, bool enabled) : QObject(owner), interval_(intervalMs) {
    SetEnabled(enabled);
}

Timer::~Timer() {
    Halt();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        Restart();
    } else {
        Halt();
    }
}

void Timer::SetInterval(int intervalMs) {
    if (intervalMs == interval_) {
        return;
    }
    interval_ = intervalMs;
    if (enabled_) {
        Restart();
    }
}

void Timer::Restart() {
    // Dropping the old period first keeps a timer to one entry on the virtual clock.
    Halt();
    // On the virtual clock a period of 0 would stay due at the same moment, and Advance would
    // never finish.
    if (interval_ <= 0) {
        return;
    }
    if (VirtualClock* clock = VirtualClock::Current()) {
        virtual_ = clock;
        clock->Schedule(this);
        return;
    }
    if (!real_) {
        real_ = new QTimer(this);
        real_->setTimerType(Qt::PreciseTimer);
        connect(real_, &QTimer::timeout, this, &Timer::Tick);
    }
    real_->start(interval_);
}

void Timer::Halt() {
    if (real_) {
        real_->stop();
    }
    if (virtual_) {
        virtual_->Unschedule(this);
        virtual_ = nullptr;
    }
}

void Timer::Tick() {
    // Advance has already moved the entry to its next period, so a tick refused here is lost, not
    // postponed.
    if (ticking_ || !enabled_) {
        return;
    }
    ticking_ = true;
    OnTimer();
    ticking_ = false;
}

VirtualClock::VirtualClock() {
    Q_ASSERT(!currentClock);
    currentClock = this;
}

VirtualClock::~VirtualClock() {
    // Cleared so that a timer outliving the clock does not unschedule itself from a destroyed
    // object.
    for (const Entry& e : entries_) {
        e.timer->virtual_ = nullptr;
    }
    currentClock = nullptr;
}

VirtualClock* VirtualClock::Current() {
    return currentClock;
}

void VirtualClock::Schedule(Timer* timer) {
    entries_.push_back({timer, now_ + timer->Interval(), nextOrder_++});
}

void VirtualClock::Unschedule(Timer* timer) {
    std::erase_if(entries_, [timer](const Entry& e) { return e.timer == timer; });
}

void VirtualClock::Advance(int ms) {
    // A handler may advance the clock again (nested); the outer call then
    // only continues up to its own target.
    const qint64 target = std::max(now_, now_ + ms);
    for (;;) {
        auto next =
            std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                // Equal times go by order: with A every 20 and B every 10, both begun at 0 with A
                // first, B renews at 10, so at 20 A ticks before B.
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == entries_.end() || next->due > target) {
            break;
        }
        now_ = next->due;
        Timer* timer = next->timer;
        // The entry is renewed before the tick because the handler may add or erase entries, which
        // invalidates next; hence also the copied timer pointer. From 0 with a period of 30,
        // Advance(100) ticks at 30, 60 and 90 and leaves 120 due.
        next->due += timer->Interval();
        next->order = nextOrder_++;
        timer->Tick();
    }
    // Time never runs back: if a handler at 30 advances by 100 inside Advance(50), now_ stays at
    // 130.
    now_ = std::max(now_, target);
}

}  // namespace toolkit
