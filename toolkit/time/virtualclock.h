// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <vector>

namespace toolkit {

class Timer;

// Test time. While a VirtualClock exists, every window timer that starts a
// period runs on it instead of real time, and ticks only when the test calls
// Advance(). Due ticks fire in time order; ticks due at the same moment fire
// in the order their periods began.
class VirtualClock {
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // Moves time forward by ms, firing every tick that falls due on the way.
    // Handlers may start and stop timers, and may advance the clock further
    // themselves (a message box that stays open for a while).
    void Advance(int ms);
    qint64 Now() const { return now_; }

    static VirtualClock* Current();

private:
    friend class Timer;
    struct Entry {
        Timer* timer;
        qint64 due;
        quint64 order;
    };
    void Schedule(Timer* timer);
    void Unschedule(Timer* timer);

    qint64 now_ = 0;
    quint64 nextOrder_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace toolkit
