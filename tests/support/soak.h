// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <random>
#include <vector>

class QWidget;

namespace toolkit {
class Form;
class Timer;
class VirtualClock;
}  // namespace toolkit

namespace testsupport {

class MessageRecorder;

// One window as the soak plays it: how the player reaches it from the menu and
// what must hold of it whatever the player does.
struct SoakTarget {
    QString name;
    toolkit::Form* form = nullptr;
    // Opens the window from the visible menu, as the player would.
    std::function<void()> open;
    // What the window's close stops; none of it may run after a close.
    std::vector<toolkit::Timer*> stoppedByClose;
    // Moving pictures, counts and labels; an empty text when all holds.
    std::function<QString()> check;
};

struct SoakFigures {
    qint64 actions = 0;
    qint64 virtualMs = 0;
    double wallSeconds = 0;
    // Heap in use after the first quarter of play and at the end, and the
    // process's peak resident size, in KiB.
    qint64 heapWarmKb = 0;
    qint64 heapEndKb = 0;
    qint64 peakRssKb = 0;
    // How the heap grows with play time: its growth over the second half of
    // the sampled play, made up to the whole of it. One-time costs (a first
    // showing, the sound library) and caches fill up early; a leak goes on.
    qint64 heapGrowthKb = 0;
    QString failure;  // empty when every check held; else the seed and the last actions
};

// Plays one window the way a restless player would: keys of its own and
// others, Enter, Tab, space, auto-repeat bursts, clicks at random points and
// on random controls, double-clicks, the level selector, random text in the
// edits, closing and reopening through the menu, message boxes left open for
// a while. Virtual time passes between actions, and every draw, the games'
// included, follows from one seed, so a failing run can be replayed.
class SoakDriver : public QObject {
    Q_OBJECT
public:
    SoakDriver(toolkit::Form& menu, MessageRecorder& messages, toolkit::VirtualClock& clock,
               QString storePath);
    ~SoakDriver() override;

    // Files the player may name in a path field or choose in a file dialog.
    void SetSampleFiles(const QStringList& paths) { samples_ = paths; }

    SoakFigures Play(const SoakTarget& target, unsigned seed, qint64 virtualMs);

    // The seed to use: KISAKULMA_SOAK_SEED when set, else the given one.
    static unsigned SeedFromEnvironment(unsigned fallback);
    // The process's peak resident size in KiB.
    static qint64 PeakRssKb();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Reach();
    void PlayModal(toolkit::Form* form);
    void Act(toolkit::Form* form);
    void AfterAction(toolkit::Form* form);
    void Check(toolkit::Form* form);
    bool ErrorAllowed(const QString& text) const;
    void Fail(const QString& why);
    void Log(const QString& action);

    int Draw(int n);
    bool Chance(int percent) { return Draw(100) < percent; }
    QString RandomText();
    QString OwnKey(toolkit::Form* form);
    QWidget* RandomControl(toolkit::Form* form, bool editsOnly);
    void Key(toolkit::Form* form, int key, const QString& text, bool autoRepeat = false);
    void Click(toolkit::Form* form, QPoint at, bool twice);
    // A point of the control that lies in the window, if any.
    bool PointIn(toolkit::Form* form, QWidget* control, QPoint* at, bool centre);
    void TypeInto(toolkit::Form* form, QWidget* edit, const QString& text);

    toolkit::Form& menu_;
    MessageRecorder& messages_;
    toolkit::VirtualClock& clock_;
    QString storePath_;
    QStringList samples_;

    const SoakTarget* target_ = nullptr;
    std::mt19937 rng_;
    unsigned seed_ = 0;
    qint64 end_ = 0;
    qint64 actions_ = 0;
    int modalDepth_ = 0;
    bool targetWasModal_ = false;
    std::deque<QString> recent_;
    QString failure_;
};

}  // namespace testsupport
