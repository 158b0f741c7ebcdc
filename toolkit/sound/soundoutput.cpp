// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "toolkit/error.h"
#include "toolkit/sound/sounddevice.h"

namespace toolkit::sound {

namespace {
using Clock = std::chrono::steady_clock;

// Closing the output waits for SDL's audio thread to finish its buffer, a
// tenth of a second or more, and an Open that only reads a file's length
// would pay it at every start. So the output is closed on a thread of its
// own, a moment after its last device let it go; a device that opens it
// again meanwhile (Play after Open, Play after Stop) finds it still open.
constexpr auto kLinger = std::chrono::milliseconds(300);

enum class State { Closed, InUse, Lingering, Closing };

std::mutex lock;
std::condition_variable changed;
State state = State::Closed;
Clock::time_point closeAt;
bool ending = false;  // the last player has gone: close now, then stop

// Runs on the audio thread, or on the window thread inside Mix_HaltMusic:
// only hands the news on.
void SDLCALL OnMusicFinished() {
    PostEnded();
}

void Shut() {
    Mix_HookMusicFinished(nullptr);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool closerRunning = false;

// The closing thread: it ends once there is nothing left for it to close.
void CloseWhenLeft() {
    std::unique_lock held(lock);
    while (state == State::Lingering && !ending && Clock::now() < closeAt) {
        changed.wait_until(held, closeAt);
    }
    if (state == State::Lingering) {
        state = State::Closing;
        held.unlock();
        Shut();
        held.lock();
        state = State::Closed;
        changed.notify_all();
    }
    closerRunning = false;
}

// Ended with the library at the latest.
struct Closer {
    std::thread thread;
    void End() {
        {
            const std::lock_guard held(lock);
            ending = true;
        }
        changed.notify_all();
        if (thread.joinable()) {
            thread.join();
        }
        const std::lock_guard held(lock);
        ending = false;
    }
    ~Closer() { End(); }
} closer;
}  // namespace

void OpenOutput() {
    std::unique_lock held(lock);
    changed.wait(held, [] { return state != State::Closing; });
    if (state != State::Closed) {
        state = State::InUse;
        return;
    }
    // The program ends through its own SIGINT and SIGTERM handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's own text ("ALSA: Couldn't open audio device: ...") is in English
    // and tells a player nothing more than that there is no sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw Error(Texts().noSoundOutput);
    }
    // CD audio is handed over as it comes off the disc, so the output takes
    // exactly that format and SDL converts for the hardware.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw Error(Texts().noSoundOutput);
    }
    Mix_HookMusicFinished(OnMusicFinished);
    state = State::InUse;
}

bool OpenSilentOutput() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = true;
    try {
        OpenOutput();
    } catch (const Error&) {
        opened = false;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
#else
    return false;  // no way back from the hint above to the player's choice
#endif
}

void CloseOutput() {
    {
        const std::lock_guard held(lock);
        if (state != State::InUse) {
            return;
        }
        state = State::Lingering;
        closeAt = Clock::now() + kLinger;
        if (!closerRunning) {
            if (closer.thread.joinable()) {
                closer.thread.join();  // done already, or just about
            }
            closer.thread = std::thread(CloseWhenLeft);
            closerRunning = true;
        }
    }
    changed.notify_all();
}

void CloseOutputNow() {
    closer.End();
    const std::lock_guard held(lock);
    if (state == State::InUse) {
        Shut();
        state = State::Closed;
    }
}

}  // namespace toolkit::sound
