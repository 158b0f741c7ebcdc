// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "toolkit/error.h"
#include "toolkit/sound/sounddevice.h"

namespace toolkit {

namespace {

QString DeviceText() {
    const QString text = QString::fromUtf8(Mix_GetError()).trimmed();
    return text.isEmpty() ? sound::Texts().cannotPlayFile : text;
}

// A sound file of any kind SDL_mixer reads (WAV, MP3, OGG, FLAC, MIDI, ...),
// played once on the mixer's music channel. The file is loaded, and the sound
// output open, only while it plays: SDL's audio thread runs for as long as the
// output is open, silence or not, so a stopped player would otherwise wake the
// program twenty times a second.
class SoundFile final : public SoundDevice {
public:
    explicit SoundFile(const QString& fileName) : file_(QFile::encodeName(fileName)) {
        Load();  // tells at once whether the file can be played, in the sound system's words
        // Played later by the same file, wherever the working folder is then.
        file_ = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
        const double seconds = Mix_MusicDuration(music_);
        duration_ = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
        Unload();
    }

    ~SoundFile() override { Unload(); }

    void Play() override {
        if (state_ == State::Playing) {
            return;
        }
        const int from = state_ == State::Paused ? pausedAt_ : 0;
        Load();
        if (Mix_PlayMusic(music_, 0) != 0) {
            const QString text = DeviceText();
            Unload();
            throw Error(text);
        }
        if (from > 0) {
            // Half a millisecond on, so that the position reads back as it was.
            Mix_SetMusicPosition((from + 0.5) / 1000);
        }
        playedFrom_ = from;
        state_ = State::Playing;
    }

    void Pause() override {
        if (state_ == State::Playing) {
            pausedAt_ = PlayedMs();
            Unload();
            state_ = State::Paused;
        }
    }

    bool Playing() const override { return state_ == State::Playing; }

    bool CheckEnded() override {
        if (state_ != State::Playing || Mix_PlayingMusic()) {
            return false;
        }
        Unload();
        state_ = State::AtEnd;
        return true;
    }

    int Position() const override {
        switch (state_) {
            case State::AtStart:
                return 0;
            case State::AtEnd:
                return duration_;
            case State::Paused:
                return pausedAt_;
            case State::Playing:
                // The mixer tells the new place only once it has played on from it.
                return std::max(PlayedMs(), playedFrom_);
        }
        return 0;
    }

    void Previous() override {
        if (state_ == State::Playing) {
            Mix_RewindMusic();
            playedFrom_ = 0;
            return;
        }
        state_ = State::AtStart;
    }

private:
    enum class State { AtStart, Playing, Paused, AtEnd };

    void Load() {
        // The mixer reads what it is given until it finds sound: a named pipe
        // that nobody writes, or a device such as /dev/zero, would hold the
        // window for ever. A folder or a missing file it refuses in its own words.
        const QFileInfo info(QFile::decodeName(file_));
        if (info.exists() && !info.isFile() && !info.isDir()) {
            throw Error(sound::Texts().cannotPlayFile);
        }
        sound::OpenOutput();
        music_ = Mix_LoadMUS(file_.constData());
        if (!music_) {
            const QString text = DeviceText();
            sound::CloseOutput();
            throw Error(text);
        }
    }

    void Unload() {
        if (!music_) {
            return;
        }
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        sound::CloseOutput();
    }

    int PlayedMs() const {
        const double seconds = Mix_GetMusicPosition(music_);
        return seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    }

    QByteArray file_;
    Mix_Music* music_ = nullptr;
    State state_ = State::AtStart;
    int duration_ = 0;
    int pausedAt_ = 0;
    int playedFrom_ = 0;  // where the last Play started
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSoundFile(const QString& fileName) {
    return std::make_unique<SoundFile>(fileName);
}

}  // namespace toolkit
