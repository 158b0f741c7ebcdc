#pragma once

#include "toolkit/form.h"

class TForm9 : public toolkit::Form {
    Q_OBJECT
public:
    TForm9();

    void FormClose();
};
