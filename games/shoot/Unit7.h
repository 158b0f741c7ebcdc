#pragma once

#include "toolkit/form.h"

class TForm7 : public toolkit::Form {
    Q_OBJECT
public:
    TForm7();

    void FormClose();
};
