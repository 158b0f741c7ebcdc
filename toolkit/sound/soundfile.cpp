// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "toolkit/error.h"
#include "toolkit/sound/sounddevice.h"

namespace toolkit {

namespace {

// A kind of sound file, named as the mixer names its decoder for it; null for
// a sound format that the mixer does not play as music.
using Kind = const char*;
constexpr Kind kUnknown = nullptr;
constexpr Kind kWave = "WAVE", kFlac = "FLAC", kOgg = "OGG", kOpus = "OPUS", kMp3 = "MP3",
               kMidi = "MIDI", kMod = "MOD";

bool At(const QByteArray& head, qsizetype at, const char* bytes) {
    return head.mid(at, qsizetype(std::strlen(bytes))) == bytes;
}

// What the first bytes of a file say it is.
std::optional<Kind> KindByContent(const QByteArray& head) {
    if (At(head, 0, "RIFF")) {
        if (At(head, 8, "WAVE")) {
            return kWave;
        }
        if (At(head, 8, "RMID")) {
            return kMidi;
        }
    }
    if (At(head, 0, "FORM") && (At(head, 8, "AIFF") || At(head, 8, "AIFC"))) {
        return kWave;
    }
    if (At(head, 0, "fLaC")) {
        return kFlac;
    }
    if (At(head, 0, "OggS")) {
        return At(head, 28, "OpusHead") ? kOpus : kOgg;
    }
    if (At(head, 0, "ID3") ||
        (head.size() >= 2 && uchar(head[0]) == 0xff && (uchar(head[1]) & 0xe0) == 0xe0)) {
        return kMp3;
    }
    if (At(head, 0, "MThd")) {
        return kMidi;
    }
    if (At(head, 0, "Extended Module:") || At(head, 0, "IMPM") || At(head, 44, "SCRM") ||
        At(head, 1080, "M.K.")) {
        return kMod;
    }
    // Sound formats of their own that the mixer does not play as music.
    if (At(head, 0, ".snd") || At(head, 0, "Creative Voice File\x1a")) {
        return kUnknown;
    }
    return std::nullopt;
}

// What the name of a file says it is.
Kind KindByName(const QString& fileName) {
    static const std::pair<const char*, Kind> kinds[] = {
        {"wav", kWave},  {"wave", kWave}, {"aif", kWave},  {"aiff", kWave}, {"aifc", kWave},
        {"flac", kFlac}, {"ogg", kOgg},   {"oga", kOgg},   {"opus", kOpus}, {"mp3", kMp3},
        {"mp2", kMp3},   {"mid", kMidi},  {"midi", kMidi}, {"kar", kMidi},  {"rmi", kMidi},
        {"mod", kMod},   {"s3m", kMod},   {"xm", kMod},    {"it", kMod}};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto& [name, kind] : kinds) {
        if (suffix == QLatin1String(name)) {
            return kind;
        }
    }
    return kUnknown;
}

// Why a file that the mixer would not load cannot be played, in the player's
// words: the mixer's own texts ("ModPlug_Load failed") are in English and
// name its parts, not the fault. A file of a kind the mixer plays, by its
// content or else by its name, is damaged; any other is of a format the
// program does not play.
QString LoadFailure(const QString& fileName, const QByteArray& head) {
    const Kind kind = KindByContent(head).value_or(KindByName(fileName));
    // The mixer lists the decoders it has tried; this has it try them all.
    Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID |
             MIX_INIT_OPUS);
    return kind && Mix_HasMusicDecoder(kind) ? sound::Texts().damagedFile
                                             : sound::Texts().unknownFormat;
}

// Why the mixer would not read a file, asked where there is no sound output;
// nullopt when it reads the file, or when it cannot be asked.
std::optional<QString> FaultWithoutOutput(const QByteArray& file, const QByteArray& head) {
    if (!sound::OpenSilentOutput()) {
        return std::nullopt;
    }
    std::optional<QString> fault;
    if (Mix_Music* music = Mix_LoadMUS(file.constData())) {
        Mix_FreeMusic(music);
    } else {
        fault = LoadFailure(QFile::decodeName(file), head);
    }
    sound::CloseOutputNow();
    return fault;
}

// The music volume for MIDI. The synthesiser (FluidSynth) takes its gain from
// it: its own default gain is 0.2, where a file of full-velocity notes at full
// channel volume still clips; at 0.15 it does not.
int MidiVolume() {
    constexpr double kGain = 0.15;
    // The mixer's full volume is a gain of 1.2 before its version 2.8, 1.0 since.
    const SDL_version* linked = Mix_Linked_Version();
    const bool before28 =
        SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) < SDL_VERSIONNUM(2, 8, 0);
    const double fullGain = before28 ? 1.2 : 1.0;
    return int(std::lround(kGain / fullGain * MIX_MAX_VOLUME));
}

// The first bytes of an ordinary file, or Error with why it cannot be read.
QByteArray ReadHead(const QByteArray& file) {
    const QFileInfo info(QFile::decodeName(file));
    if (!info.exists()) {
        throw Error(sound::Texts().missingFile);
    }
    // The mixer reads what it is given until it finds sound: a named pipe
    // that nobody writes, or a device such as /dev/zero, would hold the
    // window for ever.
    if (!info.isFile()) {
        throw Error(sound::Texts().notAFile);
    }
    std::FILE* f = std::fopen(file.constData(), "rb");
    if (!f) {
        const int error = errno;
        throw Error(error == EACCES || error == EPERM     ? sound::Texts().noPermission
                    : error == ENOENT || error == ENOTDIR ? sound::Texts().missingFile
                                                          : QString());
    }
    QFile opened;
    QByteArray head;
    if (opened.open(f, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        head = opened.read(2048);
        opened.close();
    }
    std::fclose(f);
    return head;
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
        // At the mixer's full music volume the synthesiser plays MIDI at five
        // or six times its own gain, and a loud file clips; other music plays
        // as it was made.
        Mix_VolumeMusic(Mix_GetMusicType(music_) == MUS_MID ? MidiVolume() : MIX_MAX_VOLUME);
        if (Mix_PlayMusic(music_, 0) != 0) {
            Unload();
            throw Error(QString());  // the mixer's text would say nothing more to a player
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
        // The file first: a missing or unreadable file is the fault to tell,
        // whether or not there is sound output.
        const QByteArray head = ReadHead(file_);
        try {
            sound::OpenOutput();
        } catch (const Error& noOutput) {
            // When both are wrong, the file's fault is the one a player can mend.
            throw Error(FaultWithoutOutput(file_, head).value_or(noOutput.text()));
        }
        music_ = Mix_LoadMUS(file_.constData());
        if (!music_) {
            // Asked while the output is open: closing it forgets the decoders.
            const QString reason = LoadFailure(QFile::decodeName(file_), head);
            sound::CloseOutput();
            throw Error(reason);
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
