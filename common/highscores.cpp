// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/highscores.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <utility>

#include "common/settingsstore.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/messages.h"

namespace {
const QString kPlaceholder = QStringLiteral("(Nimesi)");

// OK has the focus with the last name offered, so that Enter confirms it; a
// player who starts typing instead means a new name. The typing goes into the
// field, in place of the old name. Space still presses OK.
class TypingIntoField : public QObject {
public:
    explicit TypingIntoField(toolkit::Edit* field) : field_(field) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint() && text != u" " &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typed) {
            return false;
        }
        field_->setFocus(Qt::OtherFocusReason);
        field_->selectAll();
        QCoreApplication::sendEvent(field_, key);
        return true;
    }

private:
    toolkit::Edit* field_;
};
}  // namespace

toolkit::Edit* MakeNameField(QWidget* parent, int left, int top) {
    auto* field = new toolkit::Edit(parent, kPlaceholder, left, top, 121, 28);
    field->setAccessibleName(QStringLiteral("Nimesi ennätyslistalle"));
    field->hide();
    return field;
}

toolkit::Button* MakeOkButton(QWidget* parent, int left, int top) {
    auto* button = new toolkit::Button(parent, QStringLiteral("OK"), left, top, 75, 25);
    button->setFont(toolkit::MakeFont(QStringLiteral("MS Sans Serif"), 19, toolkit::Bold));
    button->hide();
    return button;
}

toolkit::Button* MakeRecordsButton(QWidget* parent, int left, int top, int width) {
    auto* button = new toolkit::Button(parent, QStringLiteral("Ennätykset"), left, top, width, 25);
    button->setFont(toolkit::MakeFont(QStringLiteral("MS Sans Serif"), 16, toolkit::Bold));
    return button;
}

HighScores::HighScores(toolkit::Form& window, HighScoreGame game, toolkit::Edit* nameField,
                       toolkit::Button* okButton)
    : game_(std::move(game)),
      nameField_(nameField),
      okButton_(okButton),
      typingIntoField_(std::make_unique<TypingIntoField>(nameField)) {
    window.SetDefaultButton(okButton);
    // Installed after the redirection, so it sees every key first.
    okButton->installEventFilter(typingIntoField_.get());
    entryInput_.Watch(nameField);
    entryInput_.Watch(okButton);
}

HighScores::~HighScores() = default;

void HighScores::FinishGame(int score, Difficulty level, const EndMessages& messages) {
    const QString section = HighScoreSection(game_.layout, level);
    const HighScoreTable table = LoadTable(SettingsStore(), game_.layout, section);
    // The comparison is strict: with 30 in third place, a score of 30 ends here and 31 opens the
    // entry.
    if (!table.Qualifies(score)) {
        toolkit::ShowMessage(messages.other);
        return;
    }
    // EntryOpen is true from here on, before the message and the controls appear.
    pending_ = PendingEntry{section, level, score};
    toolkit::ShowMessage(messages.qualifies);
    ShowEntry(true);
    // While the field still holds the placeholder the focus goes to the field even with
    // OkWhenNamed, since ConfirmName would turn that text down.
    if (game_.focus == NameFocus::OkWhenNamed && nameField_->text() != kPlaceholder) {
        okButton_->setFocus();
    } else {
        nameField_->setFocus();
        nameField_->selectAll();  // typing replaces the offered name
    }
}

void HighScores::ConfirmName() {
    // Nothing is pending before a qualifying game or after the entry was confirmed or dropped; the
    // accesses through pending_ below depend on this check.
    if (!pending_) {
        return;
    }
    const QString name = nameField_->text();
    if (name == kPlaceholder) {
        toolkit::ShowMessage(QStringLiteral("Anna nimesi"));
        return;
    }
    // Into the table as stored now, not as it was when the game ended:
    // another running copy of the program may have stored a record since. A
    // refused write ends this handler with the entry still open, so that OK
    // can be pressed again.
    SettingsStore store;
    // The score is compared again inside this call. If third place has meanwhile reached it,
    // nothing is written and the returned table lacks this entry, but the entry still closes
    // below.
    const HighScoreTable table =
        InsertIntoStoredTable(store, game_.layout, pending_->section, name, pending_->score);
    // Copied out first, because reset destroys the PendingEntry and the records message still
    // needs its level.
    const Difficulty level = pending_->level;
    pending_.reset();
    ShowEntry(false);
    toolkit::ShowMessage(RecordsText(table, level));
}

void HighScores::ShowRecords(Difficulty level) {
    const QString section = HighScoreSection(game_.layout, level);
    toolkit::ShowMessage(RecordsText(LoadTable(SettingsStore(), game_.layout, section), level));
}

void HighScores::DropEntry() {
    pending_.reset();
    ShowEntry(false);
}

void HighScores::ShowEntry(bool shown) {
    if (shown) {
        // Keys held from play or from the message must not type.
        entryInput_.Restart();
    }
    nameField_->setVisible(shown);
    okButton_->setVisible(shown);
}
