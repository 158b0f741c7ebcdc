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

QString TextOf(const char* error) {
    const QString text = QString::fromUtf8(error).trimmed();
    return text.isEmpty() ? Texts().noSoundOutput : text;
}
}  // namespace

void OpenOutput() {
    if (open) {
        return;
    }
    // The program ends through its own SIGINT and SIGTERM handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw Error(TextOf(SDL_GetError()));
    }
    // CD audio is handed over as it comes off the disc, so the output takes
    // exactly that format and SDL converts for the hardware.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
        const QString text = TextOf(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw Error(text);
    }
    Mix_HookMusicFinished(OnMusicFinished);
    open = true;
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
