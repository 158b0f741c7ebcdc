// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "toolkit/event.h"

class QTimer;

namespace toolkit {

class VirtualClock;

// A window timer. Enabling a running timer keeps its period; disabling and
// enabling it again, or a new interval, starts a fresh period. A tick is an
// ordinary event and never interrupts a handler, not even its own: a tick that
// falls due while the timer's handler is still running (say, under a message
// box) is skipped. An interval of 0 never ticks.
//
// It runs on a precise Qt timer, or on the virtual clock while one exists.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* owner, int intervalMs = 1000, bool enabled = true);
    ~Timer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int intervalMs);

    Event<> OnTimer;

private:
    friend class VirtualClock;
    void Restart();
    void Halt();
    void Tick();

    bool enabled_ = false;
    int interval_ = 1000;
    bool ticking_ = false;
    QTimer* real_ = nullptr;
    VirtualClock* virtual_ = nullptr;
};

}  // namespace toolkit
