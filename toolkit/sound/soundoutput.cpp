// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <SDL.h>
#include <SDL_mixer.h>

#include "toolkit/error.h"
#include "toolkit/sound/sounddevice.h"

namespace toolkit::sound {

namespace {
bool open = false;

// Runs on the audio thread, or on the window thread inside Mix_HaltMusic:
// only hands the news on.
void SDLCALL OnMusicFinished() {
    PostEnded();
}
}  // namespace

void OpenOutput() {
    if (open) {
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
    open = true;
}

bool OpenSilentOutput() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    try {
        OpenOutput();
    } catch (const Error&) {
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return open;
#else
    return false;  // no way back from the hint above to the player's choice
#endif
}

void CloseOutput() {
    if (!open) {
        return;
    }
    Mix_HookMusicFinished(nullptr);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

}  // namespace toolkit::sound
