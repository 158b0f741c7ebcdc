#pragma once

#include "toolkit/form.h"

class TForm5 : public toolkit::Form {
    Q_OBJECT
public:
    TForm5();

    void FormClose();
};
