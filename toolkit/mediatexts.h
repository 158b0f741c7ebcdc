// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace toolkit {

// What the player says where the sound system gives no text of its own. The
// program sets them in the language of its users.
struct MediaTexts {
    QString notOpen = QStringLiteral("The player is not open.");
    // A failed Open or Play: %1 names the file as the program gave it; the
    // reason, one of the texts below, follows on a line of its own.
    QString cannotPlay = QStringLiteral("The music file \"%1\" cannot be played.");
    QString noSoundOutput = QStringLiteral("The sound output does not open.");
    QString unknownFormat = QStringLiteral("The file's format is not supported.");
    QString damagedFile = QStringLiteral("The file is damaged.");
    QString noPermission = QStringLiteral("There is no permission to read the file.");
    QString missingFile = QStringLiteral("The file is not found.");
    QString notAFile = QStringLiteral("It is not an ordinary file.");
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
