#pragma once

#include "toolkit/form.h"

class TForm2 : public toolkit::Form {
    Q_OBJECT
public:
    TForm2();

    void FormClose();
};
