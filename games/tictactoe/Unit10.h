// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/form.h"
#include "toolkit/memo.h"

// Ristinolla's help, shown over the game until it is closed.
class TForm10 : public toolkit::Form {
    Q_OBJECT
public:
    TForm10();

    toolkit::Memo* Memo1;
};
