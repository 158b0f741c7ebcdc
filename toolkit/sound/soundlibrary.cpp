// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the sound library: what it offers the media player, and what
// it borrows from the program that loaded it.

#include <QtGlobal>
#include <utility>

#include "toolkit/sound/quiet.h"
#include "toolkit/sound/sounddevice.h"

namespace toolkit {

// Wraps each opened sound device in one that holds a QuietLibraries guard while it plays, pauses,
// moves, ejects, checks for its end or is destroyed. The exported entry keeps the host pointer and
// hands back a table of functions; calls go from that table through the wrapper to the real
// device, while Texts and PostEnded go the other way, to the host. The entry must therefore run
// before any device is opened.
std::unique_ptr<SoundDevice> OpenSoundFile(const QString& fileName);
std::unique_ptr<SoundDevice> OpenCdAudio(int track, const QString& drive);

namespace {
const SoundHost* host = nullptr;

// A device whose every call from the player keeps the libraries' own
// messages off the terminal.
class QuietDevice final : public SoundDevice {
public:
    explicit QuietDevice(std::unique_ptr<SoundDevice> device) : device_(std::move(device)) {}
    ~QuietDevice() override {
        // Reset here, under the guard: left to the member's own destruction, the device would go
        // only after the guard had ended.
        const sound::QuietLibraries quiet;
        device_.reset();
    }

    void Play() override {
        const sound::QuietLibraries quiet;
        device_->Play();
    }
    void Pause() override {
        const sound::QuietLibraries quiet;
        device_->Pause();
    }
    bool Playing() const override { return device_->Playing(); }
    bool CheckEnded() override {
        const sound::QuietLibraries quiet;
        return device_->CheckEnded();
    }
    int Position() const override { return device_->Position(); }
    int Track() const override { return device_->Track(); }
    bool CanNext() const override { return device_->CanNext(); }
    void Next() override {
        const sound::QuietLibraries quiet;
        device_->Next();
    }
    void Previous() override {
        const sound::QuietLibraries quiet;
        device_->Previous();
    }
    bool CanEject() const override { return device_->CanEject(); }
    void Eject() override {
        const sound::QuietLibraries quiet;
        device_->Eject();
    }

private:
    std::unique_ptr<SoundDevice> device_;
};

std::unique_ptr<SoundDevice> OpenQuietSoundFile(const QString& fileName) {
    // If opening raises Error, the guard still puts standard error back as the exception leaves.
    const sound::QuietLibraries quiet;
    return std::make_unique<QuietDevice>(OpenSoundFile(fileName));
}

std::unique_ptr<SoundDevice> OpenQuietCdAudio(int track, const QString& drive) {
    const sound::QuietLibraries quiet;
    return std::make_unique<QuietDevice>(OpenCdAudio(track, drive));
}

void CloseQuietOutput() {
    const sound::QuietLibraries quiet;
    sound::CloseOutputNow();
}

}  // namespace

namespace sound {

const MediaTexts& Texts() {
    return host->texts();
}

void PostEnded() {
    // Can run on the audio thread, so it takes no QuietLibraries, whose depth is a plain int.
    host->soundEnded();
}

}  // namespace sound

}  // namespace toolkit

extern "C" Q_DECL_EXPORT const toolkit::SoundLibrary* kisakulma_sound_library(
    const toolkit::SoundHost* host) {
    // Static, since the caller keeps the pointer; the order must match SoundLibrary's fields.
    static constexpr toolkit::SoundLibrary library = {
        &toolkit::OpenQuietSoundFile, &toolkit::OpenQuietCdAudio, &toolkit::CloseQuietOutput};
    toolkit::host = host;
    return &library;
}
