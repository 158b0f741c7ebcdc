/*
 * Plays one sound file as the mixer's music and offers it as a SoundDevice. The constructor opens
 * the shared output first, since loading depends on it, and throws if either step fails. From then
 * on the calls steer by a state kept here, which decides whether Play resumes or starts afresh and
 * where Position reads from. Running out does not change that state by itself; CheckEnded does so
 * when asked.
 */
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>

#include "toolkit/error.h"
#include "toolkit/sounddevice.h"

namespace toolkit {

namespace {

QString DeviceText() {
    const QString text = QString::fromUtf8(Mix_GetError()).trimmed();
    return text.isEmpty() ? sound::Texts().cannotPlayFile : text;
}

// A sound file of any kind SDL_mixer reads (WAV, MP3, OGG, FLAC, MIDI, ...),
// played once on the mixer's music channel.
class SoundFile final : public SoundDevice {
public:
    explicit SoundFile(const QString& fileName) {
        sound::OpenOutput();
        music_ = Mix_LoadMUS(QFile::encodeName(fileName).constData());
        if (!music_) {
            throw Error(DeviceText());
        }
    }

    ~SoundFile() override {
        // The mixer has a single music channel, so a halt from a file that is not using it could
        // stop another one's sound.
        if (state_ == State::Playing || state_ == State::Paused) {
            Mix_HaltMusic();
        }
        Mix_FreeMusic(music_);
    }

    void Play() override {
        if (state_ == State::Paused) {
            Mix_ResumeMusic();
        } else if (state_ != State::Playing) {
            if (Mix_PlayMusic(music_, 0) != 0) {
                throw Error(DeviceText());
            }
        }
        // A failed start throws before this, leaving the old state in place.
        state_ = State::Playing;
    }

    void Pause() override {
        if (state_ == State::Playing) {
            Mix_PauseMusic();
            state_ = State::Paused;
        }
    }

    bool Playing() const override { return state_ == State::Playing; }

    bool CheckEnded() override {
        // Halting also reports a finish; after Previous has halted a paused sound the state is
        // AtStart, so that report is not taken for an end.
        if (state_ != State::Playing || Mix_PlayingMusic()) {
            return false;
        }
        state_ = State::AtEnd;
        return true;
    }

    int Position() const override {
        double seconds = 0;
        switch (state_) {
            case State::AtStart:
                break;
            case State::AtEnd:
                seconds = Mix_MusicDuration(music_);
                break;
            case State::Playing:
            case State::Paused:
                seconds = Mix_GetMusicPosition(music_);
                break;
        }
        // The mixer answers with a negative number when it cannot tell, which becomes 0; 1.5
        // seconds gives 1500.
        return seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    }

    void Previous() override {
        if (state_ == State::Playing) {
            Mix_RewindMusic();
            return;
        }
        if (state_ == State::Paused) {
            // Without the halt, the next Play would have to resume in the middle instead of
            // starting over.
            Mix_HaltMusic();
        }
        state_ = State::AtStart;
    }

private:
    enum class State { AtStart, Playing, Paused, AtEnd };

    Mix_Music* music_ = nullptr;
    State state_ = State::AtStart;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSoundFile(const QString& fileName) {
    return std::make_unique<SoundFile>(fileName);
}

}  // namespace toolkit
