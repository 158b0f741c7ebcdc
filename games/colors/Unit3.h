#pragma once

#include "toolkit/form.h"

class TForm3 : public toolkit::Form {
    Q_OBJECT
public:
    TForm3();

    void FormClose();
};
