// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit::sound {

// The name of the environment variable that lets the sound libraries' own
// messages through to standard error.
inline constexpr char kSoundMessagesVariable[] = "KISAKULMA_SOUND_MESSAGES";

// While one exists, what the sound libraries write to standard error goes
// nowhere: "ALSA lib ..." lines where there is no sound card, a decoder's
// notes on a damaged file. The player tells every fault in the program's own
// words, and a player who wants the libraries' too sets the variable above.
// Qt's messages of the time still reach the terminal. For the window thread's
// calls into the sound libraries; ALSA's messages stay quiet on the audio
// thread too.
class QuietLibraries {
public:
    QuietLibraries();
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;
};

}  // namespace toolkit::sound
