// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/Unit10.h"

#include "toolkit/fonts.h"

using namespace toolkit;

// Builds the help window of the tic-tac-toe game: one memo that holds a fixed Finnish text. The
// constructor sets everything up once, so showing the window again needs no further preparation.
TForm10::TForm10() : Form(QStringLiteral("Ohje"), 538, 345) {
    // The memo starts at the corner and, at 537 by 345, covers the whole 538 by 345 form but for
    // one pixel column.
    Memo1 = new Memo(this, 0, 0, 537, 345);
    Memo1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 19));
    Memo1->setAccessibleName(QStringLiteral("Ristinollan ohje"));
    // Some lines end in a space, as they were written.
    Memo1->SetLines({
        QStringLiteral("Kaikkihan nyt osaavat ristinollaa pelata, mutta kerrotaan nyt "),
        QStringLiteral("kuitenkin perusasiat."),
        QStringLiteral("Sinun pitää vain saada kolme nollaa tai ristiä suoralle riville "),
        QStringLiteral("(vaaka- tai pystysuoraan tai vinosti)."),
        QStringLiteral("Valitset kummalla pelaat ja tietokone arpoo, kumpi saa aloittaa."),
        QStringLiteral("Sitten vain miettimään minne merkkisi pistät."),
        QStringLiteral("Tietokone osaa estää monia suoria joten sinun on oltava ovela, "),
        QStringLiteral("tosin tietokone ei välttämättä huomaa kuinka sinulla on jo "),
        QStringLiteral("melkein valmis suora."),
        QStringLiteral("Kaksinpelissä vastustaja1 valitsee ensin merkin."),
    });
}
