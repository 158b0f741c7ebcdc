// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "common/random.h"
#include "games/ruler/Unit4.h"
#include "tests/support/gamewindow.h"
#include "toolkit/fonts.h"

using namespace toolkit;

namespace {
const QString kEscaped = QStringLiteral("Se karkasi!");
const QString kTooEarly = QStringLiteral("Painaisit liian aikaisin!");
// Top of the ruler before a drop. After n moves it stands at −64 + 20 · n, which is where the
// expected positions below come from.
constexpr int kHanging = -64;

// The Viivain window opened from a menu, on virtual time.
struct Game : testsupport::GameWindow<TForm4> {
    using GameWindow::GameWindow;

    // "Aloita" with a wait of (r + 1) s; times count from here.
    void Start(int r) {
        // The draw has to be scripted before the click, because the click starts the drop that
        // uses it.
        ScriptRandom({r});
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        CountFrom();
    }
    // Presses at times after the start, in order: "a@1020" types a, "*a@1020"
    // sends it as an auto-repeated press.
    void Play(const QString& script) {
        // RunScript hands over the part before the "@", so a leading "*" puts the key itself at
        // index 1.
        RunScript(script, [this](const QString& what) {
            if (what[0] == u'*') {
                Repeat(what[1]);
            } else {
                Type(what[0]);
            }
        });
    }

    int Top() const { return form.Image1->y(); }
    bool Idle() const {
        return !form.Button1->isHidden() && form.Edit1->isEnabled() && !form.Timer1->Enabled() &&
               !form.Timer2->Enabled();
    }
};

// The match is exact: a grey pixel at the edge of a shape does not count as black.
bool IsBlack(const QImage& picture, int x, int y) {
    return QColor(picture.pixel(x, y)) == colors::Black;
}

// The scale as a player reads it: each mark's top row and the rows of each
// digit of its number.
struct Box {
    // Both rows belong to the digit.
    int first, last;
};
struct Step {
    int markTop;
    std::vector<Box> digits;
};
// From mark 0 at the bottom up to mark 10. The digits lie on their side and read upwards, so the
// "1" of 10 has the lower rows 18 to 23 and its "0" the rows 6 to 14 above them.
const std::vector<Step> kScale = {
    {303, {{301, 309}}}, {275, {{273, 278}}}, {246, {{242, 251}}},       {217, {{214, 222}}},
    {188, {{185, 194}}}, {159, {{156, 164}}}, {130, {{127, 135}}},       {101, {{97, 106}}},
    {72, {{69, 77}}},    {43, {{40, 48}}},    {14, {{18, 23}, {6, 14}}},
};
}  // namespace

// The tests fall into two groups: drops played on virtual time, checked by the height of the ruler
// and the messages, and the drawn scale, checked pixel by pixel.
class RulerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> menu;

private slots:
    void initTestCase() {
        testsupport::InitApplication();
        menu = testsupport::ShowMenu();
    }
    // Clears the scripted draws, so that a leftover one cannot set the wait of the next test.
    void cleanup() { ScriptRandom({}); }

    // A wait of (r + 1) s, then a move of 20 px every 50 ms from the top −64.
    void drops_data() {
        // With r = 0 the moves come at 1050, 1100, 1150 ms and so on. A catch at 1810 follows 16
        // of them: −64 + 320 = 256. Uncaught, the ruler escapes on move 27, at 1000 + 27 · 50 =
        // 2350 ms and −64 + 540 = 476.
        QTest::addColumn<int>("r");
        QTest::addColumn<QString>("script");  // presses after "Aloita"
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("message");  // empty for none
        QTest::addColumn<int>("messageAt");
        QTest::newRow("caught before the first move") << 0 << "a@1020" << kHanging << "" << 0;
        QTest::newRow("caught between the first and second move")
            << 1 << "a@2070" << -44 << "" << 0;
        QTest::newRow("caught after 16 moves, below the lines") << 0 << "a@1810" << 256 << "" << 0;
        // An auto-repeated press catches like a fresh one, so holding the key down through the
        // fall works.
        QTest::newRow("held catch key, repeated") << 0 << "*a@1120" << -24 << "" << 0;
        QTest::newRow("other keys in the fall are ignored")
            << 2 << "x@3020 A@3070 \r@3110 a@3160" << -4 << "" << 0;
        QTest::newRow("escapes after 1 s") << 0 << "" << 476 << kEscaped << 2350;
        QTest::newRow("escapes after 2 s") << 1 << "" << 476 << kEscaped << 3350;
        QTest::newRow("escapes after 3 s") << 2 << "" << 476 << kEscaped << 4350;
        QTest::newRow("upper case escapes") << 0 << "A@1100" << 476 << kEscaped << 2350;
        // One millisecond before the wait of 3 s ends, the right key is still too early.
        QTest::newRow("catch key in the wait") << 2 << "a@2999" << kHanging << kTooEarly << 2999;
        QTest::newRow("other key in the wait") << 0 << "x@10" << kHanging << kTooEarly << 10;
        QTest::newRow("repeated key in the wait")
            << 1 << "*x@1500" << kHanging << kTooEarly << 1500;
    }
    void drops() {
        QFETCH(int, r);
        QFETCH(QString, script);
        QFETCH(int, top);
        QFETCH(QString, message);
        QFETCH(int, messageAt);
        Game g(*menu);
        g.Start(r);
        QVERIFY(g.form.Button1->isHidden() && !g.form.Edit1->isEnabled());
        QCOMPARE(g.Top(), kHanging);
        g.Play(script);
        // Later than the slowest escape at 4350 ms, so every row has come to rest.
        g.At(6000);
        QCOMPARE(g.Top(), top);
        QVERIFY(g.Idle());
        if (message.isEmpty()) {
            QCOMPARE(g.messages.texts, QStringList());
        } else {
            QCOMPARE(g.messages.texts, QStringList{message});
            QCOMPARE(g.shownAt, QList<qint64>{messageAt});
        }
    }

    // A new drop hangs the ruler again; a key between drops only complains.
    void betweenDropsAKeyOnlyComplains() {
        Game g(*menu);
        g.Start(0);
        // Caught after the moves at 1050, 1100 and 1150 ms: −64 + 60 = −4.
        g.Play(QStringLiteral("a@1160"));
        g.At(1200);
        QCOMPARE(g.Top(), -4);
        g.Type('a');
        QCOMPARE(g.messages.texts, QStringList{kTooEarly});
        QCOMPARE(g.Top(), -4);
        QVERIFY(g.Idle());
        g.Start(0);
        QCOMPARE(g.Top(), kHanging);
        // Only the move at 1050 ms has happened. A catch left over from the first drop would have
        // held the ruler at −64.
        g.At(1060);
        QCOMPARE(g.Top(), -44);  // the earlier catch is forgotten
    }

    void enterWhileIdleStartsADrop() {
        Game g(*menu);
        // With the focus on the window itself, Enter has to start the drop without the help of a
        // focused button.
        g.form.setFocus();
        ScriptRandom({0});
        g.Press(Qt::Key_Return);
        QVERIFY(g.form.Button1->isHidden());
        QVERIFY(g.form.Timer1->Enabled());
        // A draw of 0 means a wait of one second.
        QCOMPARE(g.form.Timer1->Interval(), 1000);
        QCOMPARE(g.messages.texts, QStringList());
    }

    // Whichever way the player leaves it: Tab moves the focus, Enter presses
    // "Aloita" with the focus still in the field.
    void anEmptyKeyIsRefusedAndKeepsTheFocus_data() {
        QTest::addColumn<int>("leaveBy");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void anEmptyKeyIsRefusedAndKeepsTheFocus() {
        QFETCH(int, leaveBy);
        Game g(*menu);
        g.form.Edit1->setFocus();
        g.Press(Qt::Key_Backspace);
        QCOMPARE(g.form.Edit1->text(), QString());
        // Both ways out must meet the same check: one message, the focus back in the field and no
        // drop started.
        g.Press(Qt::Key(leaveBy));
        QCOMPARE(g.messages.texts, QStringList{QStringLiteral("Nappia ei löydy!")});
        QCOMPARE(QApplication::focusWidget(), g.form.Edit1);
        QVERIFY(g.Idle());
        g.Type('Q');
        QCOMPARE(g.form.Edit1->text(), QStringLiteral("q"));
        g.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.form.Button1);
        QCOMPARE(g.messages.texts.size(), 1);
        g.Start(0);
        // The old key no longer catches: "a" at 1020 ms would have left the ruler at −64, but it
        // makes the move at 1050 and is stopped by "q".
        g.Play(QStringLiteral("a@1020 q@1070"));
        g.At(1200);
        QCOMPARE(g.Top(), -44);
    }

    void closingStopsQuietlyAndReopeningKeepsTheRuler_data() {
        QTest::addColumn<int>("closeAt");
        QTest::addColumn<int>("top");
        // The second row closes after the moves at 1050 and 1100 ms, hence −24.
        QTest::newRow("in the wait") << 500 << kHanging;
        QTest::newRow("in the fall") << 1110 << -24;
    }
    void closingStopsQuietlyAndReopeningKeepsTheRuler() {
        QFETCH(int, closeAt);
        QFETCH(int, top);
        Game g(*menu);
        // The cache key of a QImage changes when its pixels do, so an equal key later shows that
        // the picture was not drawn again.
        const qint64 drawn = g.form.Image1->Picture().cacheKey();
        g.Start(0);
        g.At(closeAt);
        g.form.Close();
        QVERIFY(menu->isVisible());
        QVERIFY(g.Idle());
        // A drop still running would have escaped at 2350 ms, moving the ruler and showing a
        // message.
        g.At(6000);
        QCOMPARE(g.Top(), top);
        g.Open(*menu);
        QCOMPARE(g.Top(), top);
        QCOMPARE(g.form.Image1->Picture().cacheKey(), drawn);
        QCOMPARE(g.messages.texts, QStringList());
    }

    // Marks and numbers at exactly their rows; nothing else is black.
    void theScaleIsDrawnAtItsRows() {
        Game g(*menu);
        const QImage& picture = g.form.Image1->Picture();
        QCOMPARE(picture.size(), QSize(33, 310));
        // Filled by the pass over all rows below and read only after it, when the digits are
        // checked.
        std::vector<int> inkRows(310, 0);  // black pixels per row, columns 0 … 14
        for (const Step& step : kScale) {
            // A mark is five rows high and runs to the right edge. Its first and last rows begin
            // one column later, at 24 instead of 23. Comparing for equality also catches black
            // pixels to the left of it.
            for (int y = step.markTop; y < step.markTop + 5; ++y) {
                const bool edge = y == step.markTop || y == step.markTop + 4;
                for (int x = 15; x < 33; ++x) {
                    const bool mark = x >= (edge ? 24 : 23);
                    QVERIFY2(
                        IsBlack(picture, x, y) == mark,
                        qPrintable(
                            QStringLiteral("mark %1: %2, %3").arg(step.markTop).arg(x).arg(y)));
                }
            }
        }
        for (int y = 0; y < 310; ++y) {
            bool inMark = false;
            for (const Step& step : kScale) {
                inMark = inMark || (y >= step.markTop && y < step.markTop + 5);
            }
            for (int x = 0; x < 33; ++x) {
                // Inside a mark these columns were checked above; elsewhere they must hold no
                // black at all.
                if (x >= 15 && !inMark) {
                    QVERIFY2(!IsBlack(picture, x, y),
                             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
                if (x < 15 && IsBlack(picture, x, y)) {
                    ++inkRows[y];
                }
            }
        }
        // Every digit fills its rows, from column 0 (its top) to 14 (its foot).
        std::vector<bool> inDigit(310, false);
        for (const Step& step : kScale) {
            for (const Box& box : step.digits) {
                // Ink in both end rows proves that the box is tight, not merely large enough.
                QVERIFY(inkRows[box.first] > 0 && inkRows[box.last] > 0);
                bool top = false;
                bool foot = false;
                for (int y = box.first; y <= box.last; ++y) {
                    inDigit[y] = true;
                    // The digits are turned a quarter to the left, so column 0 holds the top of a
                    // digit and column 14 its foot.
                    top = top || IsBlack(picture, 0, y);
                    foot = foot || IsBlack(picture, 14, y);
                }
                QVERIFY2(top && foot, qPrintable(QString::number(box.first)));
            }
        }
        // The other direction: ink in a row outside every box would be a stray or shifted digit.
        for (int y = 0; y < 310; ++y) {
            QVERIFY2(inDigit[y] || inkRows[y] == 0, qPrintable(QString::number(y)));
        }
        QVERIFY(g.form.Image1->Transparent());
        QCOMPARE(QColor(picture.pixel(0, 309)), colors::White);  // the colour left out
    }

    // The window's own background shows wherever the picture is white, and
    // mark 0 hangs level with the lines.
    void theRulerHangsOverTheWindowBackground() {
        Game g(*menu);
        const QImage shot = g.form.grab().toImage();
        // Taken from the palette of the window, so the test does not depend on the colours of the
        // desktop theme.
        const QRgb background = g.form.palette().color(QPalette::Window).rgb();
        const QRgb line = g.form.palette().color(QPalette::Dark).rgb();
        QCOMPARE(shot.pixel(140, 110), background);
        QCOMPARE(shot.pixel(167, 238), background);
        // Mark 0 starts at row 303 of the picture, which hangs at −64, so its five rows are 239 to
        // 243 of the window.
        for (int y = 239; y <= 243; ++y) {
            QCOMPARE(shot.pixel(168, y), colors::Black.rgb());
        }
        QCOMPARE(shot.pixel(168, 244), background);
        // Row 240 lies within those five rows, and the line shows on both sides of the ruler.
        QCOMPARE(shot.pixel(120, 240), line);
        QCOMPARE(shot.pixel(184, 240), line);
        QCOMPARE(shot.pixel(155, 240), background);  // between the digit and the mark
    }
};

QTEST_MAIN(RulerTest)
#include "test_ruler.moc"
