#pragma once

#include <QString>
#include <memory>

namespace toolkit {

// One device that a media player has opened: a sound file or a CD audio
// track. The player lets one device at a time hold the sound output.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Starts from the current position and returns at once; at the end of the
    // sound it starts again from the beginning.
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

// Both raise Error with the device's own description when they cannot open.
std::unique_ptr<SoundDevice> OpenSoundFile(const QString& fileName);
// drive: a CD drive or a disc image; empty for the system's first CD drive.
std::unique_ptr<SoundDevice> OpenCdAudio(const QString& fileName, const QString& drive);

// The CD track that a .cda file stands for: the track recorded in the file (a
// small RIFF "CDDA" file) or, failing that, the number that ends its name
// ("Track03.cda"); 0 when neither tells.
int CdAudioTrack(const QString& fileName);

// May be called on the audio thread: the window thread then asks the device
// that holds the output whether its sound has ended.
void PostSoundEnded();

// The sound output that the devices share, opened at the first device that
// needs it, so that starting the program never waits for the sound system.
namespace soundoutput {
// Raises Error with the sound system's text when there is no output; a later
// call tries again.
void Open();
// The output stays open while anything holds it, and closes after the last.
void Hold();
void Release();
}  // namespace soundoutput

}  // namespace toolkit
