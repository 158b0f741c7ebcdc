// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/mediaplayer.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QtEndian>

#include "toolkit/error.h"
#include "toolkit/event.h"
#include "toolkit/sound/soundloader.h"

namespace toolkit {

// Drives one sound device from a bar of buttons; the device is opened from a sound file, or from a
// CD track whose number comes from the file's content or else its name. At most one player has a
// device at a time: opening one closes the previous holder, and closing clears the shared pointer.
// Clicks, keys and program calls end in the same methods, which act on the device and then refresh
// which buttons are enabled. Open must succeed before Play, Pause, Stop, Next, Previous or Eject,
// which otherwise throw; failures to open or play are rethrown with the file's name.
int CdAudioTrack(const QString& fileName) {
    // A number outside 1 to 99 becomes 0, which stands for no track. Digits too long for an int
    // end here as well, since toInt() gives 0 for them.
    auto valid = [](int track) { return track >= 1 && track <= 99 ? track : 0; };
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(4096);
        if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "CDDA") {
            // Chunks follow the RIFF header; "fmt " holds a format version,
            // then the track number.
            qsizetype at = 12;
            while (at + 8 <= head.size()) {
                const quint32 size = qFromLittleEndian<quint32>(head.constData() + at + 4);
                // With the chunk at 12, its size is at 16, the version at 20 and the track at 22,
                // so 24 bytes must have been read.
                if (head.mid(at, 4) == "fmt " && size >= 4 && at + 12 <= head.size()) {
                    if (const int track =
                            valid(qFromLittleEndian<quint16>(head.constData() + at + 10))) {
                        return track;
                    }
                    // A format chunk without a usable number ends the search, and the file name
                    // decides.
                    break;
                }
                // RIFF pads odd chunks to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
                // The sum is taken in qsizetype, and the header's 8 bytes move the loop on even
                // for an empty chunk.
                at += 8 + qsizetype(size) + (size & 1);
            }
        }
    }
    // The digits must stand right before the extension: "Track07.cda" gives 7.
    static const QRegularExpression number(QStringLiteral("(\\d+)\\.cda$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = number.match(fileName);
    return match.hasMatch() ? valid(match.captured(1).toInt()) : 0;
}

namespace {

MediaPlayer* holder = nullptr;  // the player whose device holds the sound output
int players = 0;                // the sound output closes after the last one
// One drive for all players, created on first use; the reference lets SetCdDrive write to it.
QString& CdDrive() {
    static QString drive;
    return drive;
}

// A bar button that marks itself while the keyboard would press it.
class BarButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    bool marked = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        QToolButton::paintEvent(e);
        if (!marked) {
            return;
        }
        // The button itself never holds the focus, the bar does, so the focus frame has to be
        // drawn here.
        QStylePainter p(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

// The glyph of a bar button on a 16 × 16 grid; the style greys it out when
// the button is disabled.
QIcon Glyph(MediaPlayer::Button button) {
    // 32 device pixels at ratio 2 make the 16 × 16 grid that the coordinates below use.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    auto triangle = [&path](QPointF a, QPointF b, QPointF c) {
        path.addPolygon(QPolygonF({a, b, c, a}));
    };
    switch (button) {
        case MediaPlayer::Button::Play:
            triangle({5, 3}, {13, 8}, {5, 13});
            break;
        case MediaPlayer::Button::Pause:
            path.addRect(4, 3, 3, 10);
            path.addRect(9, 3, 3, 10);
            break;
        case MediaPlayer::Button::Stop:
            path.addRect(4, 4, 8, 8);
            break;
        case MediaPlayer::Button::Next:
            triangle({2, 3}, {7, 8}, {2, 13});
            triangle({7, 3}, {12, 8}, {7, 13});
            path.addRect(12, 3, 2, 10);
            break;
        case MediaPlayer::Button::Prev:
            path.addRect(2, 3, 2, 10);
            triangle({9, 3}, {4, 8}, {9, 13});
            triangle({14, 3}, {9, 8}, {14, 13});
            break;
        case MediaPlayer::Button::Eject:
            triangle({8, 3}, {13, 9}, {3, 9});
            path.addRect(3, 11, 10, 2);
            break;
    }
    // A path fills by the odd-even rule, so overlapping shapes would leave holes; the shapes above
    // only touch.
    p.fillPath(path, Qt::black);
    return QIcon(pixmap);
}

}  // namespace

// Runs on the window thread for every "the music may have ended" from SDL.
void DeliverSoundEnded() {
    // The player may have closed since the music ended, and another may hold the output, so the
    // current device is asked whether it has really ended.
    if (holder && holder->device_ && holder->device_->CheckEnded()) {
        holder->paused_ = false;
        holder->UpdateButtons();
    }
}

MediaPlayer::MediaPlayer(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent) {
    setGeometry(left, top, width, height);
    // One tab stop for the whole bar; the arrow keys choose a button.
    setFocusPolicy(Qt::TabFocus);
    const MediaTexts& texts = CurrentMediaTexts();
    setAccessibleName(texts.bar);
    setAccessibleDescription(texts.barHelp);
    // What each button does, in the order of the bar.
    static constexpr void (MediaPlayer::*kActions[])() = {
        &MediaPlayer::Play, &MediaPlayer::Pause,    &MediaPlayer::Stop,
        &MediaPlayer::Next, &MediaPlayer::Previous, &MediaPlayer::Eject};
    const int count = int(buttons_.size());
    for (int i = 0; i < count; ++i) {
        auto* button = new BarButton(this);
        // Both edges are rounded from the full width, so the buttons leave neither gaps nor a
        // rest: six on a width of 100 start at 0, 16, 33, 50, 66 and 83.
        const int x = width * i / count;
        button->setGeometry(x, 0, width * (i + 1) / count - x, height);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(Glyph(Button(i)));
        button->setIconSize(QSize(16, 16));
        button->setAccessibleName(texts.buttons[i]);
        connect(button, &QToolButton::clicked, this,
                [this, action = kActions[i]] { Dispatch([this, action] { (this->*action)(); }); });
        buttons_[i] = button;
    }
    ++players;
    // Needs every button in place, so it comes after the loop.
    UpdateButtons();
}

MediaPlayer::~MediaPlayer() {
    // The device goes before the output it plays through is closed, and the buttons that Close
    // updates still exist here.
    Close();
    const SoundLibrary* library = soundloader::Loaded();
    if (--players == 0 && library) {
        library->closeOutput();
    }
}

MediaPlayer::Device MediaPlayer::DeviceTypeFor(const QString& fileName) {
    return fileName.endsWith(QLatin1String("cda"), Qt::CaseSensitive) ? Device::CdAudio
                                                                      : Device::Automatic;
}

void MediaPlayer::SetCdDrive(const QString& drive) {
    CdDrive() = drive;
}

// Runs a step and puts the file's name in front of the text of an Error it throws; other
// exceptions pass unchanged.
template <typename Step>
void MediaPlayer::Naming(Step step) const {
    try {
        step();
    } catch (const Error& error) {
        // The sound library tells only why; the player tells which file.
        QString text = CurrentMediaTexts().cannotPlay.arg(QDir::toNativeSeparators(fileName_));
        if (!error.text().isEmpty()) {
            text += u'\n' + error.text();
        }
        throw Error(text);
    }
}

void MediaPlayer::Open() {
    // Clears holder if it was this player, so a holder found next is another one. Should opening
    // fail, both players stay closed and holder stays null.
    Close();
    if (holder) {
        holder->Close();
    }
    Naming([this] {
        const SoundLibrary& library = soundloader::Library();
        device_ = deviceType_ == Device::CdAudio
                      ? library.openCdAudio(CdAudioTrack(fileName_), CdDrive())
                      : library.openSoundFile(fileName_);
    });
    holder = this;
    UpdateButtons();
}

SoundDevice& MediaPlayer::RequireDevice() const {
    if (!device_) {
        throw Error(CurrentMediaTexts().notOpen);
    }
    return *device_;
}

void MediaPlayer::Play() {
    SoundDevice& device = RequireDevice();
    Naming([&device] { device.Play(); });
    // Reached only if the device started; after an error the flag and buttons stay as they were.
    paused_ = false;
    UpdateButtons();
}

void MediaPlayer::Pause() {
    SoundDevice& device = RequireDevice();
    // A second Pause changes nothing, so a paused player stays paused rather than becoming
    // stopped.
    if (device.Playing()) {
        device.Pause();
        paused_ = true;
    }
    UpdateButtons();
}

// Halts the device just as Pause does; only the cleared flag makes GetMode report Stopped instead
// of Paused.
void MediaPlayer::Stop() {
    RequireDevice().Pause();
    paused_ = false;
    UpdateButtons();
}

void MediaPlayer::Next() {
    SoundDevice& device = RequireDevice();
    Naming([&device] { device.Next(); });
    UpdateButtons();
}

void MediaPlayer::Previous() {
    SoundDevice& device = RequireDevice();
    Naming([&device] { device.Previous(); });
    UpdateButtons();
}

void MediaPlayer::Eject() {
    RequireDevice().Eject();
    // Skipped when Eject throws, which leaves the device open.
    Close();
}

void MediaPlayer::Close() {
    device_.reset();
    paused_ = false;
    if (holder == this) {
        holder = nullptr;
    }
    UpdateButtons();
}

MediaPlayer::Mode MediaPlayer::GetMode() const {
    if (!device_) {
        return Mode::NotOpen;
    }
    // The device's own answer comes before the flag, which matters only while nothing plays.
    if (device_->Playing()) {
        return Mode::Playing;
    }
    return paused_ ? Mode::Paused : Mode::Stopped;
}

int MediaPlayer::Position() const {
    return device_ ? device_->Position() : 0;
}

int MediaPlayer::Track() const {
    return device_ ? device_->Track() : 0;
}

void MediaPlayer::UpdateButtons() {
    const bool open = device_ != nullptr;
    // Each query of the device is guarded by open, because this also runs with no device, from the
    // constructor and from Close.
    const bool playing = open && device_->Playing();
    ButtonOf(Button::Play)->setEnabled(open && !playing);
    ButtonOf(Button::Pause)->setEnabled(playing);
    ButtonOf(Button::Stop)->setEnabled(playing);
    ButtonOf(Button::Next)->setEnabled(open && device_->CanNext());
    ButtonOf(Button::Prev)->setEnabled(open);
    ButtonOf(Button::Eject)->setEnabled(open && device_->CanEject());
}

// Moves the mark to another button. The old one is unmarked before selected_ changes, or it would
// keep its frame. Called with the current index, it only brings the mark in line with the focus.
void MediaPlayer::Select(int index) {
    static_cast<BarButton*>(buttons_[selected_])->marked = false;
    buttons_[selected_]->update();
    selected_ = index;
    static_cast<BarButton*>(buttons_[selected_])->marked = hasFocus();
    buttons_[selected_]->update();
}

void MediaPlayer::keyPressEvent(QKeyEvent* e) {
    const int count = int(buttons_.size());
    switch (e->key()) {
        case Qt::Key_Left:
            // Adding count keeps the remainder from going negative: from button 0 of six, (0 + 6 -
            // 1) % 6 is 5, the last one.
            Select((selected_ + count - 1) % count);
            break;
        case Qt::Key_Right:
            Select((selected_ + 1) % count);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            buttons_[selected_]->click();  // does nothing while it is disabled
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    // Keeps the key from going on to the parent, where Enter could also press a Form's default
    // button.
    e->accept();
}

void MediaPlayer::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    Select(selected_);
}

void MediaPlayer::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // Qt has already moved the focus, so hasFocus() is false here and the mark goes.
    Select(selected_);
}

}  // namespace toolkit
