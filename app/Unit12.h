#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/timer.h"

// The About window: the makers' credit inside a frame of four bars, painted
// line by line in a colour that walks round the colour circle.
class TForm12 : public toolkit::Form {
    Q_OBJECT
public:
    TForm12();

    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Image* Image3;
    toolkit::Image* Image1;
    toolkit::Image* Image2;
    toolkit::Image* Image4;
    toolkit::Timer* Timer1;

    void FormActivate();
    void FormClose();
    void Timer1Timer();

private:
    void StepColour();

    int FrameRed = 255;
    int FrameGreen = 0;
    int FrameBlue = 0;
    int SweepPosition = 0;
};
