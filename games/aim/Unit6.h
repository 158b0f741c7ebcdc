#pragma once

#include "toolkit/form.h"

class TForm6 : public toolkit::Form {
    Q_OBJECT
public:
    TForm6();

    void FormClose();
};
