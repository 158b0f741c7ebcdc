#pragma once

#include "toolkit/form.h"

class TForm10 : public toolkit::Form {
    Q_OBJECT
public:
    TForm10();
};
