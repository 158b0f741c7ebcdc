// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Unit12.h"

#include "common/credits.h"
#include "toolkit/fonts.h"

using namespace toolkit;

TForm12::TForm12() : Form(QStringLiteral("About..."), 531, 572) {
    SetColor(this, colors::Green);
    setFont(MakeFont("MS Sans Serif", 19));

    Label1 = new Label(this, QStringLiteral("Ohjelman on teille tuottanut:    "), 56, 248, 252, 24);
    SetFontColor(Label1, colors::Blue);
    Label2 = new Label(this, AuthorCredit(), 304, 248, 160, 24);
    SetFontColor(Label2, colors::Lime);
    Image3 = new Image(this, 8, 7, 521, 17);
    Image1 = new Image(this, 8, 544, 521, 17);
    Image2 = new Image(this, 8, 24, 17, 521);
    Image4 = new Image(this, 512, 24, 17, 521);
    Timer1 = new Timer(this, 50, false);

    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

void TForm12::FormActivate() {
    // What is already painted stays; the new sweep paints over it.
    FrameRed = 255;
    FrameGreen = 0;
    FrameBlue = 0;
    SweepPosition = 0;
    Timer1->SetEnabled(true);
}

void TForm12::FormClose() {
    Timer1->SetEnabled(false);
}

void TForm12::Timer1Timer() {
    StepColour();
    const QColor colour(FrameRed, FrameGreen, FrameBlue);
    for (Image* bar : {Image1, Image2, Image3, Image4}) {
        bar->Canvas().Pen.Color = colour;
        bar->Canvas().Pen.Width = 1;
    }
    for (int line = 0; line < 3; ++line) {
        for (Image* across : {Image1, Image3}) {
            across->Canvas().MoveTo(SweepPosition, 17);
            across->Canvas().LineTo(SweepPosition, -1);
        }
        for (Image* down : {Image2, Image4}) {
            down->Canvas().MoveTo(0, SweepPosition);
            down->Canvas().LineTo(17, SweepPosition);
        }
        ++SweepPosition;
    }
    if (SweepPosition >= 521) {
        SweepPosition = 0;
    }
}

// One step round the colour circle, red → yellow → green → cyan → blue →
// magenta → red. Each rule sees what the rules before it left, so at each
// corner two rules fire and the pure mixed colours are passed over.
void TForm12::StepColour() {
    if (FrameRed == 255 && FrameBlue == 0) {
        ++FrameGreen;
    }
    if (FrameGreen == 255 && FrameBlue == 0) {
        --FrameRed;
    }
    if (FrameGreen == 255 && FrameRed == 0) {
        ++FrameBlue;
    }
    if (FrameBlue == 255 && FrameRed == 0) {
        --FrameGreen;
    }
    if (FrameBlue == 255 && FrameGreen == 0) {
        ++FrameRed;
    }
    if (FrameRed == 255 && FrameGreen == 0) {
        --FrameBlue;
    }
}
