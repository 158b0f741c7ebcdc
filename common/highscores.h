// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "common/difficulty.h"
#include "common/highscoretable.h"
#include "toolkit/freshinput.h"

class QObject;

namespace toolkit {
class Button;
class Edit;
class Form;
}  // namespace toolkit

// Where the focus goes when the name entry opens.
enum class NameFocus {
    NameField,    // always the name field
    OkWhenNamed,  // OK if the field holds a name already, so Enter confirms it
};

// What differs between the games that keep records.
struct HighScoreGame {
    HighScoreLayout layout;
    NameFocus focus;
};

// The two messages at the end of a game: the score got onto the table, or not.
struct EndMessages {
    QString qualifies;
    QString other;
};

// The name entry and records controls, as every game with records has them.
toolkit::Edit* MakeNameField(QWidget* parent, int left, int top);
toolkit::Button* MakeOkButton(QWidget* parent, int left, int top);
toolkit::Button* MakeRecordsButton(QWidget* parent, int left, int top, int width);

// A game window's records: the end-of-game step, the name entry confirmed with
// OK, and the records button. The store is opened at each step and nothing
// read from it is kept between steps; an unusable store ends the step with the
// error report and no records message: at the end of a game without a name
// entry, at OK with the entry still open for another try.
class HighScores {
public:
    // The OK button becomes the window's default button. A key already down
    // when the entry opens does not type, and typing while OK has the focus
    // writes a new name in place of the one offered.
    HighScores(toolkit::Form& window, HighScoreGame game, toolkit::Edit* nameField,
               toolkit::Button* okButton);
    ~HighScores();

    // The end of a game played at level: tells the player, and opens the name
    // entry if the score beats the third place.
    void FinishGame(int score, Difficulty level, const EndMessages& messages);
    // OK: the name goes into the table of the game that opened the entry, even
    // if the level has been changed since, as that table is stored now. When
    // the store refuses the write, the entry stays open for another try.
    void ConfirmName();
    // The records button: the table of the level selected now.
    void ShowRecords(Difficulty level);
    // A new game: an open entry is dropped without writing anything.
    void DropEntry();

    bool EntryOpen() const { return pending_.has_value(); }

private:
    struct PendingEntry {
        QString section;
        Difficulty level;
        int score;
    };

    void ShowEntry(bool shown);

    HighScoreGame game_;
    toolkit::Edit* nameField_;
    toolkit::Button* okButton_;
    std::optional<PendingEntry> pending_;
    std::unique_ptr<QObject> typingIntoField_;
    toolkit::FreshInput entryInput_;
};
