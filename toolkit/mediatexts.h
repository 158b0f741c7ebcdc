// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace toolkit {

// What the player says where the sound system gives no text of its own. The
// program sets them in the language of its users.
struct MediaTexts {
    QString notOpen = QStringLiteral("The player is not open.");
    QString cannotPlayFile = QStringLiteral("The file cannot be played.");
    QString noSoundOutput = QStringLiteral("The sound output does not open.");
    QString noTrackInFile = QStringLiteral("The file does not tell a CD track.");
    QString noDrive = QStringLiteral("No CD drive found.");
    QString noDisc = QStringLiteral("There is no disc in the CD drive.");
    QString noAudioTrack = QStringLiteral("The disc has no audio track %1.");  // %1: the track
    QString cannotReadAudio = QStringLiteral("The CD drive cannot read audio.");
    // %1: the system's reason, as the loader tells it
    QString noSoundLibrary = QStringLiteral("The sound library does not load (%1).");
    // What a screen reader calls the bar and its buttons (in the bar's order),
    // and how the keyboard uses the bar.
    QString bar = QStringLiteral("Media player");
    QString barHelp = QStringLiteral("The arrow keys choose a button; Space or Enter presses it.");
    std::array<QString, 6> buttons = {QStringLiteral("Play"),     QStringLiteral("Pause"),
                                      QStringLiteral("Stop"),     QStringLiteral("Next"),
                                      QStringLiteral("Previous"), QStringLiteral("Eject")};
};

// The texts in use; the program sets its own once, at start.
const MediaTexts& CurrentMediaTexts();
void SetMediaTexts(const MediaTexts& texts);

}  // namespace toolkit
