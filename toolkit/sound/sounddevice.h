// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "toolkit/mediatexts.h"

// The sound devices live in a library of their own (kisakulma_sound), loaded
// at the first Open of a media player: SDL, SDL_mixer with its codecs and
// libcdio are dozens of shared libraries that a player without music should
// not wait for at start. This header is all that the player and the library
// share.

namespace toolkit {

// One device that a media player has opened: a sound file or a CD audio
// track. The player lets one device at a time hold the sound output.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Starts from the current position and returns at once; at the end of the
    // sound it starts again from the beginning. Raises Error with the reason,
    // as Open does, when it cannot.
    virtual void Play() = 0;
    // Stops where it is; Play goes on from there.
    virtual void Pause() = 0;
    virtual bool Playing() const = 0;
    // Asked on the window thread after the audio thread said that the sound
    // may have ended: true when it has, and the device now stands at its end.
    virtual bool CheckEnded() = 0;
    // Milliseconds from the start of the file or of the track.
    virtual int Position() const = 0;
    // The CD track it stands at; 0 for a file.
    virtual int Track() const { return 0; }

    virtual bool CanNext() const { return false; }
    virtual void Next() {}
    // Back to the start (a file) or to the track before (a CD).
    virtual void Previous() = 0;
    virtual bool CanEject() const { return false; }
    // Gives the medium back; the player closes the device after it.
    virtual void Eject() {}
};

// The CD track that a .cda file stands for: the track recorded in the file (a
// small RIFF "CDDA" file) or, failing that, the number that ends its name
// ("Track03.cda"); 0 when neither tells.
int CdAudioTrack(const QString& fileName);

// What the program lends the sound library.
struct SoundHost {
    // The texts for errors that the sound system describes in no words of its own.
    const MediaTexts& (*texts)();
    // May be called on the audio thread: the window thread then asks the
    // device that holds the output whether its sound has ended.
    void (*soundEnded)();
};

// What the sound library offers. Opening raises Error with the reason it
// failed, one of the host's texts; the player names the file before it.
struct SoundLibrary {
    std::unique_ptr<SoundDevice> (*openSoundFile)(const QString& fileName);
    // track: from CdAudioTrack, 0 when the file tells none. drive: a CD drive
    // or a disc image; empty for the system's first CD drive.
    std::unique_ptr<SoundDevice> (*openCdAudio)(int track, const QString& drive);
    // Closes the sound output at once, once no player is left to use it.
    void (*closeOutput)();
};

// The one function the library exports, called once after loading.
using SoundLibraryEntry = const SoundLibrary* (*)(const SoundHost* host);
inline constexpr char kSoundLibraryEntry[] = "kisakulma_sound_library";

// Inside the sound library: the host's texts and its news of an ended sound.
namespace sound {
const MediaTexts& Texts();
void PostEnded();

// The sound output that the devices share, opened at the first device that
// needs it, so that starting the program never waits for the sound system.
// Raises Error with the text for no sound output when there is none; a later
// call tries again.
void OpenOutput();
// Where there is none, SDL's silent output in its place, so that the mixer can
// still be asked whether it reads a file; false if even that does not open.
bool OpenSilentOutput();
// Lets the output go: it closes a moment later, on a thread of its own, unless
// a device opens it again first.
void CloseOutput();
// Closes it at once: once no player is left, and after the silent output
// has answered its one question, so that no later Open takes it for sound.
void CloseOutputNow();
}  // namespace sound

}  // namespace toolkit
