// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "toolkit/mediatexts.h"

namespace toolkit {

class SoundDevice;

// A bar of Play, Pause, Stop, Next, Prev and Eject buttons over one sound
// device: a sound file (WAV, MP3, OGG, FLAC, MIDI, ...) or a CD audio track.
// The program sets the file name and device type and calls Open; the player
// opens nothing by itself, and each button is usable only where the device's
// state allows it. Only one player at a time holds the sound output: opening
// one closes any other. The bar and its buttons take the names a screen
// reader tells from the media texts in use when the player is created.
class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum class Device { Automatic, CdAudio };
    enum class Mode { NotOpen, Stopped, Playing, Paused };
    enum class Button { Play, Pause, Stop, Next, Prev, Eject };

    MediaPlayer(QWidget* parent, int left, int top, int width, int height);
    ~MediaPlayer() override;

    // CD audio for a name ending in exactly "cda"; automatic otherwise.
    static Device DeviceTypeFor(const QString& fileName);
    // The drive (or disc image) that CD audio plays from; empty for the
    // system's first CD drive.
    static void SetCdDrive(const QString& drive);

    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    Device DeviceType() const { return deviceType_; }
    void SetDeviceType(Device type) { deviceType_ = type; }

    // Closes an open device, then opens one for the file name, standing at the
    // start. On failure raises Error with the media texts' cannotPlay for the
    // file name and the reason below it, and the player stays closed.
    void Open();
    // Plays from the current position and returns at once; fails as Open does.
    void Play();
    void Pause();
    // Stops where it is; needs an open device.
    void Stop();
    void Next();
    void Previous();
    void Eject();
    void Close();

    Mode GetMode() const;
    // Milliseconds from the start of the file or the CD track.
    int Position() const;
    // The CD track the player stands at; 0 for a file or when closed.
    int Track() const;
    QToolButton* ButtonOf(Button button) const { return buttons_[int(button)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend void DeliverSoundEnded();

    SoundDevice& RequireDevice() const;
    // Runs a step of the sound device; an Error it raises comes out naming
    // the file, with the device's reason after it.
    template <typename Step>
    void Naming(Step step) const;
    void UpdateButtons();
    void Select(int index);

    QString fileName_;
    Device deviceType_ = Device::Automatic;
    std::unique_ptr<SoundDevice> device_;
    bool paused_ = false;
    std::array<QToolButton*, 6> buttons_{};
    int selected_ = 0;  // the button that the keyboard presses
};

}  // namespace toolkit
