// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QCheckBox;
class QWidget;

namespace toolkit {
class Button;
class Form;
}  // namespace toolkit

// The aids a board game offers while a game runs: a hint, taking moves back
// and playing them again, and each move's outcome shown. These make the
// controls with their texts, shortcuts and screen-reader names and
// descriptions, and the texts the window shows; where the controls stand and
// what they do is the window's.
//
// Every control made here passes the characters typed while it holds the
// focus, other than Space and Enter, on to the window's key-press handler:
// digits play whichever of them has the focus. A shortcut works while its
// control is visible and enabled, and a click by shortcut is immediate.

// "Vihje", shortcut V.
toolkit::Button* NewHintButton(toolkit::Form* window, int left, int top, int width, int height);
// "Kumoa", shortcut Ctrl+Z.
toolkit::Button* NewUndoButton(toolkit::Form* window, int left, int top, int width, int height);
// "Tee uudelleen", shortcuts Ctrl+Y and Ctrl+Shift+Z.
toolkit::Button* NewRedoButton(toolkit::Form* window, int left, int top, int width, int height);
// The check box "Näytä arvot", shortcut A, off.
QCheckBox* NewValuesBox(toolkit::Form* window, int left, int top, int width, int height);

// Sends the characters typed into control, other than Space and Enter, to the
// window's key-press handler instead.
void PassTypedKeys(QWidget* control, toolkit::Form* window);

// Whether "Näytä arvot" was on, as the store's section keeps it (off when it
// has never been set), and keeping it. Writing throws toolkit::Error when the
// store refuses.
bool ReadShowValues(const QString& section);
void WriteShowValues(const QString& section, bool on);

// "Vuorossa: NAME".
QString TurnText(const QString& name);
// "Vihje: sarake N", with the game's own word for a place ("sarake", "ruutu").
QString HintText(const QString& placeWord, int place);

// A move's outcome for the player to move, by the sign of value: more than 0
// a win, 0 a draw, less than 0 a loss. The description of its place, named
// as the player hears it ("Sarake 3"): "Sarake 3: voitto", "…: tasapeli" or
// "…: häviö", and ", N siirtoa" (", 1 siirto") when the player's own moves
// up to the end are known.
QString OutcomeDescription(const QString& placeName, int value, std::optional<int> ownMovesToEnd);
