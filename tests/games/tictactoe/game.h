// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>
#include <array>

#include "common/random.h"
#include "games/tictactoe/Unit10.h"
#include "games/tictactoe/Unit8.h"
#include "games/tictactoe/Unit9.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

namespace tictactoetest {
using namespace toolkit;

inline const QString kStarting = QStringLiteral("Arvotaan kumpi aloittaa...");
inline const QString kPressNewGame = QStringLiteral("Paina \"Uusi peli\"!");
inline const QString kWon = QStringLiteral("Hyvä Sinä! Voitit! Minä hävisi!");
inline const QString kLost = QStringLiteral("Hävisit, Sinä! Minä voitti!");

// The three Ristinolla windows on virtual time, entered from a menu through
// the name window with the default names. The windows come after the stage,
// so their timers find its clock.
struct Game : testsupport::GameStage {
    TForm8 names;
    TForm9 form{names};
    TForm10 help;

    explicit Game(Form& menu) {
        names.SetGameWindow(form);
        form.SetHelpWindow(help);
        names.Show();
        menu.Hide();
        QTest::mouseClick(names.Button1, Qt::LeftButton);
        messages.texts.clear();
    }

    Panel* Cell(int n) const {
        return std::array{form.Panel1, form.Panel2, form.Panel3, form.Panel4, form.Panel5,
                          form.Panel6, form.Panel7, form.Panel8, form.Panel9}[n - 1];
    }
    // The grid row by row: "0", "X" or "." for an empty cell.
    QString Grid() const {
        QString grid;
        for (int n = 1; n <= 9; ++n) {
            grid += Cell(n)->text().isEmpty() ? QStringLiteral(".") : Cell(n)->text();
        }
        return grid;
    }
    // Every "0" is drawn blue and every "X" red.
    bool MarksInTheirColours() const {
        for (int n = 1; n <= 9; ++n) {
            const QColor text = Cell(n)->palette().color(QPalette::WindowText);
            if ((Cell(n)->text() == QStringLiteral("0") && text != colors::Blue) ||
                (Cell(n)->text() == QStringLiteral("X") && text != colors::Red)) {
                return false;
            }
        }
        return true;
    }

    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void Play(const QList<int>& cells) {
        for (int n : cells) {
            Click(Cell(n));
        }
    }
    void TwoPlayers() {
        if (form.Button1->text() == QStringLiteral("Yksinpeli")) {
            Click(form.Button1);
        }
    }
    // Player 1 picks "0" (1) or "X" (2).
    void Pick(int mark) {
        Click(form.Button3);
        Click(mark == 1 ? form.Label1 : form.Label2);
    }
    // "Uusi peli" with the draw for the first move (and any draws after it).
    void NewGame(std::initializer_list<int> draws) {
        ScriptRandom(draws);
        Click(form.Button2);
    }
    // The buttons that are offered: Uusi peli, mode, Valitse merkki, Vaihda nimet.
    QString Offered() const {
        QString offered;
        for (QWidget* b : {form.Button2, form.Button1, form.Button3, form.Button6}) {
            offered += b->isHidden() ? u'-' : u'+';
        }
        return offered;
    }
};
}  // namespace tictactoetest
