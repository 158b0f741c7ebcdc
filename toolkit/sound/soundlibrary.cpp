// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the sound library: what it offers the media player, and what
// it borrows from the program that loaded it.

#include <QtGlobal>

#include "toolkit/sound/sounddevice.h"

namespace toolkit {

std::unique_ptr<SoundDevice> OpenSoundFile(const QString& fileName);
std::unique_ptr<SoundDevice> OpenCdAudio(int track, const QString& drive);

namespace {
const SoundHost* host = nullptr;
}  // namespace

namespace sound {

const MediaTexts& Texts() {
    return host->texts();
}

void PostEnded() {
    host->soundEnded();
}

}  // namespace sound

}  // namespace toolkit

extern "C" Q_DECL_EXPORT const toolkit::SoundLibrary* kisakulma_sound_library(
    const toolkit::SoundHost* host) {
    static constexpr toolkit::SoundLibrary library = {
        &toolkit::OpenSoundFile, &toolkit::OpenCdAudio, &toolkit::sound::CloseOutputNow};
    toolkit::host = host;
    return &library;
}
