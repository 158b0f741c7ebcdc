#pragma once

#include "toolkit/form.h"

class TForm4 : public toolkit::Form {
    Q_OBJECT
public:
    TForm4();

    void FormClose();
};
