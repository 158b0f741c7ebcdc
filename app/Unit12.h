// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/time/timer.h"

// The About window: the makers' credit inside a frame of four bars, painted
// line by line in a colour that walks round the colour circle.
class TForm12 : public toolkit::Form {
    Q_OBJECT
public:
    TForm12();

    toolkit::Label* Label1;  // "Ohjelman on teille tuottanut:", in blue
    toolkit::Label* Label2;  // the author credit, in lime, right after Label1
    // The four bars of the frame, swept line by line in a walking colour.
    toolkit::Image* Image3;  // top bar
    toolkit::Image* Image1;  // bottom bar
    toolkit::Image* Image2;  // left bar
    toolkit::Image* Image4;  // right bar
    toolkit::Timer* Timer1;  // the sweep: the next colour and three more lines, every 50 ms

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
