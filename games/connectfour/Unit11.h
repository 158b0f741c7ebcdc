#pragma once

#include "toolkit/form.h"

class TForm11 : public toolkit::Form {
    Q_OBJECT
public:
    TForm11();

    void FormClose();
};
