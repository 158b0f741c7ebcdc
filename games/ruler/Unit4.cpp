// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/ruler/Unit4.h"

#include <array>
#include <initializer_list>

#include "common/keyfields.h"
#include "common/random.h"
#include "toolkit/fonts.h"
#include "toolkit/messages.h"

using namespace toolkit;

namespace {
constexpr int kHangingTop = -64;  // mark 0 level with the lines
constexpr int kStep = 20;         // pixels per tick of the fall
constexpr int kGoneTop = 460;     // the ruler has left the window

// A digit is drawn upright in a box of its width and 15 rows, u to the right
// and v downwards, out of one-pixel lines and small blocks, both with their
// end points included.
struct Stroke {
    enum Kind { Line, Block } kind;
    int u1, v1, u2, v2;
};
struct Glyph {
    int width;
    std::initializer_list<Stroke> strokes;
};
constexpr int kGlyphHeight = 15;

constexpr Stroke L(int u1, int v1, int u2, int v2) {
    return {Stroke::Line, u1, v1, u2, v2};
}
constexpr Stroke B(int u1, int v1, int u2, int v2) {
    return {Stroke::Block, u1, v1, u2, v2};
}

// Serif digits: thick upright strokes, thin joins and bars.
const std::array<Glyph, 10> kDigits = {{
    {9,
     {L(3, 0, 5, 0), L(2, 1, 1, 2), L(6, 1, 7, 2), L(2, 2, 2, 2), L(6, 2, 6, 2), B(0, 3, 1, 11),
      B(7, 3, 8, 11), L(1, 12, 2, 13), L(7, 12, 6, 13), L(2, 12, 2, 12), L(6, 12, 6, 12),
      L(3, 14, 5, 14)}},
    {6, {B(2, 0, 3, 13), L(1, 1, 0, 2), L(0, 14, 5, 14)}},
    {10,
     {L(3, 0, 6, 0), L(1, 1, 2, 1), L(7, 1, 8, 1), L(0, 2, 0, 3), B(8, 2, 9, 5), L(8, 6, 1, 13),
      L(7, 6, 0, 13), L(9, 12, 9, 13), L(0, 14, 9, 14)}},
    {9,
     {L(2, 0, 6, 0), L(0, 1, 1, 1), L(0, 2, 0, 2), B(6, 1, 7, 4), L(5, 5, 6, 5), L(2, 6, 5, 6),
      L(5, 7, 6, 7), B(7, 8, 8, 11), L(6, 12, 7, 12), L(6, 13, 6, 13), L(0, 12, 0, 13),
      L(1, 13, 1, 13), L(1, 14, 5, 14)}},
    {10, {B(6, 0, 7, 13), L(5, 0, 5, 1), L(5, 1, 0, 10), L(0, 10, 9, 10), L(4, 14, 9, 14)}},
    {9,
     {L(2, 0, 8, 0), L(2, 1, 2, 1), B(1, 2, 2, 5), L(3, 5, 6, 5), L(6, 6, 7, 6), B(7, 7, 8, 11),
      L(6, 12, 7, 12), L(6, 13, 6, 13), L(0, 12, 0, 13), L(1, 13, 1, 13), L(1, 14, 5, 14)}},
    {9,
     {L(5, 0, 7, 0), L(3, 1, 4, 1), L(2, 2, 3, 2), B(1, 3, 2, 4), B(0, 5, 1, 11), L(3, 5, 6, 5),
      L(2, 6, 2, 6), L(6, 6, 7, 6), B(7, 7, 8, 11), L(1, 12, 2, 12), L(6, 12, 7, 12),
      L(2, 13, 2, 13), L(6, 13, 6, 13), L(3, 14, 5, 14)}},
    {10, {L(0, 0, 9, 0), L(0, 1, 0, 2), L(8, 1, 9, 1), L(8, 2, 4, 14), L(9, 2, 5, 14)}},
    {9,
     {L(3, 0, 5, 0), L(2, 1, 2, 1), L(6, 1, 6, 1), B(1, 2, 2, 4), B(6, 2, 7, 4), L(2, 5, 3, 5),
      L(5, 5, 6, 5), L(3, 6, 5, 6), L(1, 7, 2, 7), L(6, 7, 7, 7), B(0, 8, 1, 11), B(7, 8, 8, 11),
      L(1, 12, 2, 12), L(6, 12, 7, 12), L(2, 13, 2, 13), L(6, 13, 6, 13), L(3, 14, 5, 14)}},
    // The 6 turned half a turn.
    {9,
     {L(1, 14, 3, 14), L(4, 13, 5, 13), L(5, 12, 6, 12), B(6, 10, 7, 11), B(7, 3, 8, 9),
      L(2, 9, 5, 9), L(6, 8, 6, 8), L(1, 8, 2, 8), B(0, 3, 1, 7), L(6, 2, 7, 2), L(1, 2, 2, 2),
      L(6, 1, 6, 1), L(2, 1, 2, 1), L(3, 0, 5, 0)}},
}};

// One step of the scale, 0 at the bottom of the picture: the top row of its
// tick mark, and each digit of its number with the lowest row of its box.
// The digits lie turned a quarter turn counter-clockwise, their tops at
// column 0, so that the scale reads upright from the picture's right side.
struct Digit {
    int digit;
    int lowestRow;
};
struct ScaleStep {
    int markTop;
    std::initializer_list<Digit> number;
};
const std::array<ScaleStep, 11> kScale = {{
    {303, {{0, 309}}},
    {275, {{1, 278}}},
    {246, {{2, 251}}},
    {217, {{3, 222}}},
    {188, {{4, 194}}},
    {159, {{5, 164}}},
    {130, {{6, 135}}},
    {101, {{7, 106}}},
    {72, {{8, 77}}},
    {43, {{9, 48}}},
    {14, {{1, 23}, {0, 14}}},
}};

// A tick mark: five rows from x = 23 (the three middle rows) or 24 to x = 32.
void DrawMark(ImageCanvas& canvas, int top) {
    canvas.FillRect(24, top, 33, top + 5);
    canvas.FillRect(23, top + 1, 24, top + 4);
}

void DrawDigit(ImageCanvas& canvas, const Digit& d) {
    // Upright (u, v) lies at picture column v, row lowestRow − u.
    auto x = [](int v) { return v; };
    auto y = [&d](int u) { return d.lowestRow - u; };
    for (const Stroke& s : kDigits[d.digit].strokes) {
        if (s.kind == Stroke::Block) {
            canvas.FillRect(x(s.v1), y(s.u2), x(s.v2) + 1, y(s.u1) + 1);
        } else {
            canvas.MoveTo(x(s.v1), y(s.u1));
            canvas.LineTo(x(s.v2), y(s.u2));
            canvas.SetPixel(x(s.v2), y(s.u2), canvas.Pen.Color);  // the end point too
        }
    }
}
}  // namespace

TForm4::TForm4() : Form(QStringLiteral("Kisakulma - Viivain"), 312, 453) {
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16, Bold));

    Bevel1 = new Bevel(this, 0, 240, 121, 9, Bevel::Shape::TopLine);
    Bevel2 = new Bevel(this, 184, 240, 121, 9, Bevel::Shape::TopLine);
    Image1 = new Image(this, 136, kHangingTop, 33, 310);
    Image1->SetTransparent(true);
    Image1->setAccessibleName(QStringLiteral("Viivain"));
    Image1->setAccessibleDescription(
        QStringLiteral("Asteikko 0–10; nappaa viivain näppäimelläsi, kun se putoaa"));
    Button1 = new Button(this, QStringLiteral("Aloita"), 0, 96, 75, 25);
    Label1 = new Label(this, QStringLiteral("Nappi:"), 0, 424, 52, 20);
    Edit1 = new KeyEdit(this, QStringLiteral("a"), 56, 424, 28);
    Edit1->setAccessibleName(QStringLiteral("Viivaimen nappausnäppäin"));
    Timer1 = new Timer(this, 1000, false);
    Timer2 = new Timer(this, 50, false);
    SetDefaultButton(Button1);
    SetTabOrder({Button1, Edit1});

    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    OnKeyPress = [this](QChar& Key) { FormKeyPress(Key); };
    Button1->OnClick = [this] { Button1Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Edit1->OnExit = [this] { Edit1Exit(); };
}

void TForm4::FormActivate() {
    Randomize();
    if (!RulerDrawn) {
        DrawRuler();
    }
}

void TForm4::Button1Click() {
    // A drop without a key could never be caught.
    if (!CheckFocusedKeyField({Edit1})) {
        return;
    }
    Timer1->SetInterval((Random(3) + 1) * 1000);
    Caught = false;
    Button1->hide();
    Image1->move(Image1->x(), kHangingTop);
    Edit1->setEnabled(false);
    Timer1->SetEnabled(true);
}

void TForm4::Timer1Timer() {
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(true);
}

void TForm4::Timer2Timer() {
    if (Caught) {
        StopDrop();
        return;
    }
    Image1->move(Image1->x(), Image1->y() + kStep);
    if (Image1->y() >= kGoneTop) {
        StopDrop();
        ShowMessage(QStringLiteral("Se karkasi!"));
    }
}

void TForm4::FormKeyPress(QChar& Key) {
    if (Timer2->Enabled()) {
        if (IsKey(Key, Edit1)) {
            Caught = true;
        }
        return;
    }
    StopDrop();
    ShowMessage(QStringLiteral("Painaisit liian aikaisin!"));
}

void TForm4::Edit1Exit() {
    CheckKeyFields(Edit1, {Edit1});
}

void TForm4::FormClose() {
    StopDrop();
    ReturnToMainForm(HandBack::MainWindowFirst);
}

void TForm4::DrawRuler() {
    Image1->hide();
    ImageCanvas& canvas = Image1->Canvas();
    canvas.Pen.Color = colors::Black;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = colors::Black;
    for (const ScaleStep& step : kScale) {
        DrawMark(canvas, step.markTop);
        for (const Digit& d : step.number) {
            DrawDigit(canvas, d);
        }
    }
    Image1->show();
    RulerDrawn = true;
}

void TForm4::StopDrop() {
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Button1->show();
    Edit1->setEnabled(true);
}
