#pragma once

#include "toolkit/form.h"

class TForm8 : public toolkit::Form {
    Q_OBJECT
public:
    TForm8();

    void FormClose();
};
