// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "common/difficulty.h"
#include "tests/support/testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"

using namespace toolkit;

namespace {
// Tests the level selector, a clickable text that cycles through three difficulty levels. Window
// joins the selector to a level variable the way a game window would: a click calls CycleLevel,
// which updates the caption, the colour and the variable together. The caption decides which level
// comes next, so it and the variable must start out in agreement, as they do here with Normaali.
struct Window {
    Form form{QStringLiteral("Testi"), 200, 60};
    StaticText* selector = MakeLevelSelector(&form, 10, 20);
    Difficulty level = Difficulty::Normaali;

    Window() {
        selector->OnClick = [this] { CycleLevel(selector, level); };
        form.Show();
    }
    // Reads the text colour from the palette, where the selector keeps it.
    QColor color() const { return selector->palette().color(QPalette::WindowText); }
};
}  // namespace

class DifficultyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::InitApplication(); }

    void theSelectorShowsNormaaliInBlue() {
        Window w;
        QCOMPARE(w.selector->geometry(), QRect(10, 20, 84, 24));
        QCOMPARE(w.selector->text(), QStringLiteral("Normaali"));
        QCOMPARE(w.color(), colors::Blue);
        QCOMPARE(w.selector->font().pixelSize(), 16);
        QVERIFY(!w.selector->font().bold());
        QCOMPARE(w.selector->frameShadow(), QFrame::Sunken);
        QCOMPARE(w.selector->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void clicksWalkThroughTheLevelsByTheCaption() {
        Window w;
        struct Step {
            QString caption;
            int level;
            QColor color;
        };
        // Four clicks for three levels, so the last step shows the cycle wrapping round. The
        // numbers also pin the enum's values from 1 for Helppo to 3 for Vaikea.
        const QList<Step> steps = {{QStringLiteral("Vaikea"), 3, colors::Red},
                                   {QStringLiteral("Helppo"), 1, colors::Green},
                                   {QStringLiteral("Normaali"), 2, colors::Blue},
                                   {QStringLiteral("Vaikea"), 3, colors::Red}};
        for (const Step& step : steps) {
            QTest::mouseClick(w.selector, Qt::LeftButton);
            QCOMPARE(w.selector->text(), step.caption);
            QCOMPARE(static_cast<int>(w.level), step.level);
            QCOMPARE(w.color(), step.color);
        }

        // Opening the window from the menu.
        SetLevel(w.selector, w.level, Difficulty::Normaali);
        QCOMPARE(w.selector->text(), QStringLiteral("Normaali"));
        QCOMPARE(w.level, Difficulty::Normaali);
        QCOMPARE(w.color(), colors::Blue);
    }

    void aDisabledSelectorOrAStrangeCaptionChangesNothing() {
        Window w;
        // Qt gives a disabled widget no mouse clicks, so the handler is never reached.
        w.selector->setEnabled(false);
        QTest::mouseClick(w.selector, Qt::LeftButton);
        QCOMPARE(w.selector->text(), QStringLiteral("Normaali"));

        w.selector->setEnabled(true);
        // Differs from a real caption only in its first letter, so the match is case-sensitive.
        w.selector->setText(QStringLiteral("normaali"));
        // Set apart from the caption on purpose. If the next level were chosen from the variable,
        // this click would move on to Helppo.
        w.level = Difficulty::Vaikea;
        QTest::mouseClick(w.selector, Qt::LeftButton);
        QCOMPARE(w.selector->text(), QStringLiteral("normaali"));
        QCOMPARE(w.level, Difficulty::Vaikea);
    }

    void eachLevelHasItsSectionSuffix() {
        QCOMPARE(LevelSuffix(Difficulty::Helppo), QStringLiteral("H"));
        QCOMPARE(LevelSuffix(Difficulty::Normaali), QStringLiteral("N"));
        QCOMPARE(LevelSuffix(Difficulty::Vaikea), QStringLiteral("V"));
    }
};

QTEST_MAIN(DifficultyTest)
#include "test_difficulty.moc"
