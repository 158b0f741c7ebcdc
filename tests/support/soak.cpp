// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/soak.h"

#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <iterator>
#include <numeric>

#include "common/random.h"
#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/filedialog.h"
#include "toolkit/form.h"
#include "toolkit/keyedit.h"
#include "toolkit/mediatexts.h"
#include "toolkit/session/application.h"
#include "toolkit/time/timer.h"
#include "toolkit/time/virtualclock.h"

namespace testsupport {

using toolkit::Form;

namespace {

// Adds the bytes handed out from the allocator's arenas to those in separately mapped blocks.
// Freed memory that the allocator keeps for itself is left out, so the figure falls when objects
// are deleted, unlike a resident size.
qint64 HeapKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>((info.uordblks + info.hblkhd) / 1024);
}

// Line breaks are replaced before the length is measured, so the number in brackets counts the
// escaped text. With the default limit a text of 40 characters stays whole, and one of 45 becomes
// its first 40 followed by "…(45)".
QString Shown(const QString& text, int most = 40) {
    QString s = text;
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s.size() > most ? s.left(most) + QStringLiteral("…(%1)").arg(s.size()) : s;
}

// Names a control for the action log by class, caption and position. Kinds other than buttons,
// labels and line edits get an empty caption, and the position is relative to the control's
// parent, not to the form.
QString Describe(QWidget* control) {
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        caption = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        caption = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        caption = edit->text();
    }
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(control->metaObject()->className()), Shown(caption, 20))
        .arg(control->x())
        .arg(control->y());
}

}  // namespace

// The driver works on the caller's menu, recorder and clock, so these must outlive it. An empty
// storePath turns off the store's exception in ErrorAllowed.
SoakDriver::SoakDriver(Form& menu, MessageRecorder& messages, toolkit::VirtualClock& clock,
                       QString storePath)
    : menu_(menu), messages_(messages), clock_(clock), storePath_(std::move(storePath)) {}

SoakDriver::~SoakDriver() = default;

// A variable that is unset or not an unsigned number gives the fallback. 0 counts as a seed given.
unsigned SoakDriver::SeedFromEnvironment(unsigned fallback) {
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("KISAKULMA_SOAK_SEED").toUInt(&ok);
    return ok ? seed : fallback;
}

// Gives the process's highest resident size so far, which includes whatever ran before this play.
// 0 means the figure could not be read.
qint64 SoakDriver::PeakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Files under /proc report no size, so the whole text is read at once and then split. From
    // "VmHWM:   5120 kB" the steps below leave "5120 kB", then 5120.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// Plays until virtualMs has passed or something fails. It installs hooks that point back to this
// driver, acts in a loop while sampling the heap, then takes the hooks away. The first failure
// comes back as text in the figures; an empty text means none.
SoakFigures SoakDriver::Play(const SoakTarget& target, unsigned seed, qint64 virtualMs) {
    target_ = &target;
    seed_ = seed;
    // The driver's own choices come from rng_, and SeedRandom seeds the shared generator. Both
    // must start from the same seed for a replay to repeat the run.
    rng_.seed(seed);
    SeedRandom(seed);
    HoldSeed(true);  // the windows' clock seeds would make the run unrepeatable
    failure_.clear();
    recent_.clear();
    actions_ = 0;

    // A box stays open a while now and then, with the games going on below.
    messages_.whileOpen = [this](const QString& text) {
        // Judged while the box is open: the file it speaks of is named then.
        if (messages_.kinds.value(messages_.kinds.size() - 1) == toolkit::MessageKind::Error &&
            !ErrorAllowed(text)) {
            Fail(QStringLiteral("error report \"%1\"").arg(text));
        }
        const int open = Chance(30) ? Draw(3000) : 0;
        Log(QStringLiteral("box \"%1\", open %2 ms").arg(Shown(text)).arg(open));
        if (open > 0) {
            clock_.Advance(open);
        }
    };
    // Stands in for the user at a file dialog: false cancels it, true accepts the name set. The
    // test for no samples comes first, as there would be nothing to pick from.
    toolkit::SetOpenDialogHandler([this](toolkit::OpenDialog& dialog) {
        if (samples_.isEmpty() || Chance(50)) {
            Log(QStringLiteral("file dialog cancelled"));
            return false;
        }
        dialog.SetFileName(samples_.at(Draw(static_cast<int>(samples_.size()))));
        Log(QStringLiteral("file dialog chose \"%1\"").arg(dialog.FileName()));
        return true;
    });
    // Filtering on the application object shows the driver the events of every window, including
    // modal ones that it did not open itself.
    qApp->installEventFilter(this);

    SoakFigures figures;
    QElapsedTimer wall;
    wall.start();
    const qint64 start = clock_.Now();
    // Kept in a member because PlayModal, running inside a window's own loop, has to stop at the
    // same moment.
    end_ = start + virtualMs;
    // The heap after the first quarter, then after each eighth of the rest,
    // each taken with the same windows on screen: a shown window holds a
    // picture of itself, a megabyte for the larger ones.
    std::vector<qint64> heap;
    QList<QWidget*> sampledWith;
    const auto shown = [] {
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                windows << w;
            }
        }
        // The order of topLevelWidgets is not something to rely on. Sorted by address, two lists
        // are equal exactly when the same windows are visible.
        std::sort(windows.begin(), windows.end());
        return windows;
    };
    // Nine samples at most. For a play of 800 000 ms they fall due at 200 000 and then every 75
    // 000, the ninth at 800 000, which is the end itself.
    const auto sampleDue = [&] {
        const qint64 at =
            start + virtualMs / 4 + static_cast<qint64>(heap.size()) * (virtualMs * 3 / 4) / 8;
        return heap.size() <= 8 && clock_.Now() >= at;
    };
    // The first sample fixes the set of windows. When another set is on screen nothing is stored,
    // so the sample stays due and is tried again after the next action.
    const auto sample = [&] {
        if (heap.empty()) {
            sampledWith = shown();
        }
        if (shown() == sampledWith) {
            heap.push_back(HeapKb());
        }
    };
    while (clock_.Now() < end_ && failure_.isEmpty()) {
        // A hidden target means that an action closed it or that play has just begun; Reach brings
        // it up before play goes on.
        if (!target.form->isVisible()) {
            Reach();
        } else {
            Act(target.form);
        }
        if (sampleDue()) {
            sample();
        }
    }
    // One more try when samples are still wanting. A play that fails before its first quarter gets
    // its single sample here, so front() and back() below have something to read.
    if (heap.size() <= 8) {
        sample();
    }
    if (heap.empty()) {
        heap.push_back(HeapKb());
    }

    // The filter and both handlers hold a pointer to this driver, so they must go before it can be
    // destroyed.
    qApp->removeEventFilter(this);
    toolkit::SetOpenDialogHandler({});
    messages_.whileOpen = {};
    HoldSeed(false);
    figures.actions = actions_;
    figures.virtualMs = clock_.Now() - start;
    figures.wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    figures.heapWarmKb = heap.front();
    figures.heapEndKb = heap.back();
    // Scales the growth of the later half up to the whole sampled span. With nine samples mid is
    // 4, so a rise of 100 KB from heap[4] to heap[8] counts as 100 * 8 / 4 = 200 KB. Two samples
    // or fewer leave the figure at its default.
    if (heap.size() > 2) {
        // Caches and first showings fill up early; a leak goes on to the end.
        const size_t mid = (heap.size() - 1) / 2;
        figures.heapGrowthKb = (heap.back() - heap[mid]) * static_cast<qint64>(heap.size() - 1) /
                               static_cast<qint64>(heap.size() - 1 - mid);
    }
    figures.peakRssKb = PeakRssKb();
    figures.failure = failure_;
    target_ = nullptr;
    return figures;
}

// Watches for modal forms being shown and lets each event through by returning false.
bool SoakDriver::eventFilter(QObject* watched, QEvent* e) {
    // A modal window runs its own loop: the player goes on inside it.
    if (e->type() == QEvent::Show) {
        auto* form = qobject_cast<Form*>(watched);
        if (form && form->windowModality() == Qt::ApplicationModal) {
            // Play is put off to the next turn of the event loop, because the Show event comes
            // while the window is still being opened. By then the window may be hidden or deleted,
            // hence the QPointer and the second look.
            QTimer::singleShot(0, this, [this, shown = QPointer<Form>(form)] {
                if (shown && shown->isVisible()) {
                    PlayModal(shown);
                }
            });
        }
    }
    return false;
}

void SoakDriver::Reach() {
    // Back to the menu through the close boxes, then in as the player goes.
    for (int i = 0; i < 4 && !menu_.isVisible(); ++i) {
        // The active form may be none, the menu or a hidden one. Then any other visible form is
        // closed instead. Closing one can uncover another, so up to four are tried.
        Form* shown = Form::ActiveForm();
        if (!shown || shown == &menu_ || !shown->isVisible()) {
            shown = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<Form*>(w);
                if (form && form != &menu_ && form->isVisible()) {
                    shown = form;
                    break;
                }
            }
        }
        if (!shown) {
            break;
        }
        Log(QStringLiteral("close %1").arg(shown->windowTitle().simplified()));
        shown->Close();
        // No form is passed: the action belongs to the way back to the menu, and AfterAction then
        // goes by whether the target is hidden.
        AfterAction(nullptr);
        if (!failure_.isEmpty()) {
            return;
        }
    }
    if (!menu_.isVisible()) {
        Fail(QStringLiteral("the menu did not come back"));
        return;
    }
    if (target_->form == &menu_) {
        return;
    }
    Log(QStringLiteral("open %1 from the menu").arg(target_->name));
    // Cleared before open(), because a modal target is played and closed inside that call, and
    // PlayModal sets the flag meanwhile. Clearing it afterwards would report such a window as not
    // opened.
    targetWasModal_ = false;
    target_->open();
    AfterAction(nullptr);
    if (failure_.isEmpty() && !target_->form->isVisible() && !targetWasModal_) {
        // Modal windows are played inside their own loop and are closed by now.
        Fail(QStringLiteral("the window did not open from the menu"));
    }
}

// Plays a modal window from inside its own event loop. Nested windows come back here through
// eventFilter, so calls can stack up.
void SoakDriver::PlayModal(Form* form) {
    // A fourth level is a failure. The loop below then does nothing, but the window is still
    // closed and the depth counted down, so the outer loops can finish.
    if (++modalDepth_ > 3) {
        Fail(QStringLiteral("modal windows nest too deep"));
    }
    Log(QStringLiteral("modal %1").arg(form->windowTitle().simplified()));
    targetWasModal_ = targetWasModal_ || form == target_->form;
    // The target is played for as long as time lasts, while a modal window met on the way gets 1
    // to 15 actions.
    int budget = form == target_->form ? INT_MAX : 1 + Draw(15);
    while (form->isVisible() && failure_.isEmpty() && clock_.Now() < end_ && budget-- > 0) {
        Act(form);
    }
    // The code that opened the window waits for its loop to end, so it must be closed here even
    // when time is up or a failure has been noted.
    if (form->isVisible()) {
        Log(QStringLiteral("close %1").arg(form->windowTitle().simplified()));
        form->Close();
        AfterAction(form);
    }
    --modalDepth_;
}

// Does one random action on the form and then settles and checks. A case that finds nothing to act
// on breaks out without acting, but still counts as an action.
void SoakDriver::Act(Form* form) {
    enum Kind {
        Waiting,
        OwnKeys,
        OtherKeys,
        SpecialKeys,
        Burst,
        Point,
        Control,
        Double,
        Level,
        Text,
        Closing
    };
    // Relative weights in the order of Kind; the two must be changed together. They add up to 98,
    // so Closing comes about twice in 98 draws.
    static constexpr int weights[] = {8, 22, 8, 8, 5, 10, 18, 6, 4, 7, 2};
    int pick = Draw(std::accumulate(std::begin(weights), std::end(weights), 0));
    int kind = 0;
    // Walks the weights until the pick falls inside one. A pick of 35 loses 8 and then 22, and the
    // 5 left is below the next 8, giving OtherKeys. The pick is below the sum, so the walk ends
    // within the table.
    while (pick >= weights[kind]) {
        pick -= weights[kind++];
    }
    switch (kind) {
        case Waiting: {
            const int ms = Draw(3000);
            Log(QStringLiteral("wait %1 ms").arg(ms));
            clock_.Advance(ms);
            break;
        }
        case OwnKeys:
        case OtherKeys: {
            // A window without any filled key field gets a key from the general set instead.
            QString c = kind == OwnKeys ? OwnKey(form) : QString();
            if (c.isEmpty()) {
                static const QString others =
                    QStringLiteral("abcdefghijklmnopqrstuvwxyzäöå0123456789AÖ.,-+");
                c = others.at(Draw(static_cast<int>(others.size())));
            }
            Log(QStringLiteral("key '%1'").arg(c));
            Key(form, KeyFor(c.at(0)), c);
            break;
        }
        case SpecialKeys: {
            static const struct {
                int key;
                const char* text;
                const char* name;
            } keys[] = {{Qt::Key_Return, "\r", "Enter"},
                        {Qt::Key_Tab, "\t", "Tab"},
                        {Qt::Key_Space, " ", "space"},
                        {Qt::Key_Escape, "\x1b", "Esc"},
                        {Qt::Key_Up, "", "Up"},
                        {Qt::Key_Down, "", "Down"},
                        {Qt::Key_Backspace, "\b", "Backspace"}};
            const auto& k = keys[Draw(std::size(keys))];
            Log(QStringLiteral("key %1").arg(QLatin1String(k.name)));
            Key(form, k.key, QString::fromLatin1(k.text));
            break;
        }
        case Burst: {
            QString c = OwnKey(form);
            if (c.isEmpty()) {
                c = QStringLiteral(" ");
            }
            const int n = 2 + Draw(30);
            Log(QStringLiteral("held '%1', %2 repeats").arg(c).arg(n));
            Key(form, KeyFor(c.at(0)), c, false);
            // Any repeat may close the window, so its visibility is tested before each one. There
            // are 2 to 31 repeats.
            for (int i = 0; i < n && form->isVisible(); ++i) {
                Key(form, KeyFor(c.at(0)), c, true);
                if (Chance(30)) {
                    clock_.Advance(33);  // the keyboard's repeat rate
                }
            }
            // The release is skipped when the window has closed under the held key.
            if (QWindow* window = form->windowHandle(); window && form->isVisible()) {
                qt_handleKeyEvent(window, QEvent::KeyRelease, KeyFor(c.at(0)), Qt::NoModifier, c,
                                  false);
            }
            break;
        }
        case Point:
        case Double: {
            // Some double-clicks aim at the middle of a control. The rest, and those that find no
            // usable control, fall through to a random point anywhere in the form.
            if (kind == Double && Chance(50)) {
                QPoint at;
                QWidget* control = RandomControl(form, false);
                if (control && PointIn(form, control, &at, true)) {
                    Log(QStringLiteral("double-click %1").arg(Describe(control)));
                    Click(form, at, true);
                    break;
                }
            }
            const QPoint at(Draw(form->width()), Draw(form->height()));
            Log(QStringLiteral("%1 %2,%3")
                    .arg(kind == Double ? QStringLiteral("double-click") : QStringLiteral("click"))
                    .arg(at.x())
                    .arg(at.y()));
            Click(form, at, kind == Double);
            break;
        }
        case Control: {
            QWidget* control = RandomControl(form, false);
            QPoint at;
            if (!control || !PointIn(form, control, &at, false)) {
                break;
            }
            Log(QStringLiteral("click %1").arg(Describe(control)));
            Click(form, at, false);
            break;
        }
        case Level: {
            // The difficulty selector, where the window has one.
            const auto selectors = form->findChildren<toolkit::StaticText*>();
            if (selectors.isEmpty()) {
                break;
            }
            QWidget* selector = selectors.at(Draw(static_cast<int>(selectors.size())));
            QPoint at;
            // Selectors on hidden pages are passed over, and so are those lying wholly outside the
            // form.
            if (!selector->isVisibleTo(form) || !PointIn(form, selector, &at, true)) {
                break;
            }
            Log(QStringLiteral("level %1").arg(Describe(selector)));
            Click(form, at, false);
            break;
        }
        case Text: {
            QWidget* edit = RandomControl(form, true);
            if (!edit) {
                break;
            }
            const QString text = RandomText();
            Log(QStringLiteral("type \"%1\" into %2").arg(Shown(text), Describe(edit)));
            TypeInto(form, edit, text);
            break;
        }
        case Closing:
            if (form == &menu_) {
                break;  // that would end the program
            }
            Log(QStringLiteral("close %1").arg(form->windowTitle().simplified()));
            form->Close();
            break;
    }
    AfterAction(form);
}

// Follows each action: lets events settle, checks, moves the clock on and checks again. A null
// form means that the action had no window of its own to judge.
void SoakDriver::AfterAction(Form* form) {
    ++actions_;
    Settle();
    // Timers are examined when the target has just been closed, or is hidden after an action
    // without a form. This comes before the clock moves, so no later tick can change what the
    // close left behind.
    const bool closed = form && form == target_->form && !form->isVisible();
    if (closed || (!form && !target_->form->isVisible())) {
        for (toolkit::Timer* timer : target_->stoppedByClose) {
            if (timer->Enabled()) {
                Fail(QStringLiteral("a timer that the close stops still runs after it"));
                return;
            }
        }
    }
    Check(form);
    if (failure_.isEmpty()) {
        // The player's pace: mostly quick, now and then a pause.
        clock_.Advance(Chance(10) ? Draw(2000) : 1 + Draw(250));
        // Timers may have fired during the advance, so the state is judged a second time.
        Check(form);
    }
}

void SoakDriver::Check(Form*) {
    // Emptied after each action even when a failure is known. Messages kept through a long play
    // would show up as heap growth.
    messages_.texts.clear();
    messages_.kinds.clear();
    if (!failure_.isEmpty()) {
        return;
    }
    if (toolkit::Terminated()) {
        Fail(QStringLiteral("the program ended"));
        return;
    }
    if (target_->check) {
        // The target's own check answers with an empty text when all is well, otherwise with the
        // reason for the failure.
        const QString wrong = target_->check();
        if (!wrong.isEmpty()) {
            Fail(wrong);
        }
    }
}

// Decides whether an error box is a fair answer to the random input. It accepts errors about the
// store, about media that will not play, or shown while some text field names an existing path.
bool SoakDriver::ErrorAllowed(const QString& text) const {
    // The store's own errors name its file.
    if (!storePath_.isEmpty() && (text.contains(QDir::toNativeSeparators(storePath_)) ||
                                  text.contains(QFileInfo(storePath_).fileName()))) {
        return true;
    }
    // The media player names the music file that would not play.
    const toolkit::MediaTexts& media = toolkit::CurrentMediaTexts();
    for (const QString& own : {media.notOpen, media.cannotPlay}) {
        // Compares the part before the place of the file name: "Cannot play %1" would give "Cannot
        // play ". A text without "%1" is compared whole. An empty beginning is skipped, since
        // every message starts with it.
        const QString fixed = own.left(own.indexOf(QLatin1String("%1")));
        if (!fixed.isEmpty() && text.startsWith(fixed)) {
            return true;
        }
    }
    // Otherwise a file must be involved: one that a field of the program names.
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QString path = edit->text().trimmed();
            if (!path.isEmpty() && QFileInfo::exists(path)) {
                return true;
            }
        }
    }
    return false;
}

// Keeps the first failure, as later ones may merely follow from it. It does not stop anything
// itself: the loops look at failure_, and callers return on their own.
void SoakDriver::Fail(const QString& why) {
    if (!failure_.isEmpty()) {
        return;
    }
    QStringList lines;
    lines << QStringLiteral("%1 at %2 ms of play, action %3: %4")
                 .arg(target_ ? target_->name : QString())
                 .arg(clock_.Now())
                 .arg(actions_)
                 .arg(why);
    lines << QStringLiteral("seed %1; replay with KISAKULMA_SOAK_SEED=%1").arg(seed_);
    lines << QStringLiteral("last actions:");
    for (const QString& action : recent_) {
        lines << QStringLiteral("  ") + action;
    }
    failure_ = lines.join(QLatin1Char('\n'));
}

// Keeps the last 20 actions for the failure report; the 21st pushes out the oldest.
void SoakDriver::Log(const QString& action) {
    recent_.push_back(QStringLiteral("%1 ms: %2").arg(clock_.Now()).arg(action));
    if (recent_.size() > 20) {
        recent_.pop_front();
    }
}

// Gives 0 to n - 1. For n of 1 or less it gives 0 without using up a random number, so a caller
// that indexes a list must first see that it is not empty.
int SoakDriver::Draw(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

// One draw in five takes a fixed awkward text, one gives 100 to 499 letters, and one a sample file
// name. The other two, and the third when there are no samples, give 1 to 8 letters.
QString SoakDriver::RandomText() {
    static const QStringList fixed = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("(Nimesi)"),
        QStringLiteral("Äijä Öljynen"),
        QStringLiteral("Ωμέγα Щука 日本語"),
        QStringLiteral("🙂🎮 e\u0301"),
        QStringLiteral("<b>nimi</b><img src=x>"),
        QStringLiteral("&amp; &lt;%1 %n \\n"),
        QStringLiteral("[Ammu]\npolku=x"),
        QStringLiteral("-2147483648"),
        QStringLiteral("a;b=c"),
    };
    switch (Draw(5)) {
        case 0:
            return fixed.at(Draw(static_cast<int>(fixed.size())));
        case 1: {
            QString s;
            const int n = 100 + Draw(400);
            for (int i = 0; i < n; ++i) {
                s += QChar(u'a' + Draw(26));
            }
            return s;
        }
        case 2:
            if (!samples_.isEmpty()) {
                return samples_.at(Draw(static_cast<int>(samples_.size())));
            }
            [[fallthrough]];
        default: {
            QString s;
            const int n = 1 + Draw(8);
            for (int i = 0; i < n; ++i) {
                s += QChar(u'a' + Draw(26));
            }
            return s;
        }
    }
}

// Reads the key fields anew at each call, so keys that the play itself has changed are followed.
QString SoakDriver::OwnKey(Form* form) {
    QStringList keys;
    for (toolkit::KeyEdit* edit : form->findChildren<toolkit::KeyEdit*>()) {
        if (!edit->text().isEmpty()) {
            keys << edit->text();
        }
    }
    return keys.isEmpty() ? QString() : keys.at(Draw(static_cast<int>(keys.size())));
}

// Searches all levels of children, so containers and labels can be picked as well as buttons.
// Disabled controls are not left out.
QWidget* SoakDriver::RandomControl(Form* form, bool editsOnly) {
    QList<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->width() <= 0 || w->height() <= 0) {
            continue;
        }
        if (editsOnly && !qobject_cast<QLineEdit*>(w)) {
            continue;
        }
        controls << w;
    }
    return controls.isEmpty() ? nullptr : controls.at(Draw(static_cast<int>(controls.size())));
}

void SoakDriver::Key(Form* form, int key, const QString& text, bool autoRepeat) {
    QWindow* window = form->windowHandle();
    // An earlier event may have closed the form, so the window is looked at anew for each key.
    if (!window || !form->isVisible()) {
        return;
    }
    if (autoRepeat) {
        // A held key: presses flagged as repeats, then one release.
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QCoreApplication::processEvents();
        return;
    }
    QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), text, Qt::NoModifier);
}

void SoakDriver::Click(Form* form, QPoint at, bool twice) {
    QWindow* window = form->windowHandle();
    if (!window || !form->isVisible()) {
        return;
    }
    const Qt::MouseButton button = Chance(10) ? Qt::RightButton : Qt::LeftButton;
    if (twice) {
        QTest::mouseDClick(window, button, {}, at);
    } else {
        QTest::mouseClick(window, button, {}, at);
    }
}

// Finds a point of the control in the form's coordinates, within the part that overlaps the form.
// A control 30 wide starting at -10 leaves 0 to 19 to draw from. With no overlap it returns false
// and leaves the point untouched.
bool SoakDriver::PointIn(Form* form, QWidget* control, QPoint* at, bool centre) {
    const QRect r = QRect(control->mapTo(form, QPoint(0, 0)), control->size()) & form->rect();
    if (r.isEmpty()) {
        return false;
    }
    *at = centre ? r.center() : QPoint(r.left() + Draw(r.width()), r.top() + Draw(r.height()));
    return true;
}

void SoakDriver::TypeInto(Form* form, QWidget* edit, const QString& text) {
    QPoint at;
    if (PointIn(form, edit, &at, true)) {
        Click(form, at, false);
    }
    Settle();
    // The click may have closed the form, so this is tested after it and before any key is sent.
    QWindow* window = form->windowHandle();
    if (!window || !form->isVisible()) {
        return;
    }
    // Keys go where the focus is, which may not be the field after all.
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_A, QStringLiteral("\x01"),
                        Qt::ControlModifier);
    // Ctrl+A has selected the old text, which the first typed character replaces. An empty text
    // types nothing, so Backspace does the clearing.
    if (text.isEmpty()) {
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Backspace, QStringLiteral("\b"),
                            Qt::NoModifier);
    }
    for (int i = 0; i < text.size() && form->isVisible(); ++i) {
        QString c = text.at(i);
        // A character outside the basic plane takes two units of the string. Both go in one key
        // event, as either half alone is no valid character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            c += text.at(++i);
        }
        QTest::sendKeyEvent(QTest::Click, window, KeyFor(c.at(0)), c, Qt::NoModifier);
    }
    // One time in three Enter follows, one time in three Tab, and otherwise the text is left as
    // typed. Key itself does nothing if the form has closed meanwhile.
    switch (Draw(3)) {
        case 0:
            Key(form, Qt::Key_Return, QStringLiteral("\r"));
            break;
        case 1:
            Key(form, Qt::Key_Tab, QStringLiteral("\t"));
            break;
        default:
            break;
    }
}

}  // namespace testsupport
