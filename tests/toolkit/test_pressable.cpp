// SPDX-License-Identifier: GPL-3.0-or-later
// How a screen reader sees, and presses, labels and pictures that take clicks.
#include <QAccessible>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "toolkit/accessibility.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

using namespace toolkit;

namespace {
QAccessibleInterface* Of(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
}

// What one press from the reader ran.
struct Pressed {
    int clicks = 0;
    QList<QPoint> downs;
};

// A window with one label and one picture, both counting what they get.
struct Fixture {
    Form window{QStringLiteral("Koe"), 200, 100};
    Label* label = new Label(&window, QStringLiteral("Nappaa"), 0, 0, 60, 20);
    Image* picture = new Image(&window, 100, 0, 32, 32);
    Pressed onLabel, onPicture;

    Fixture() {
        label->OnClick = [this] { ++onLabel.clicks; };
        picture->OnClick = [this] { ++onPicture.clicks; };
        picture->OnMouseDown = [this](Qt::MouseButton, int x, int y) {
            onPicture.downs << QPoint(x, y);
        };
        window.Show();
    }
};
}  // namespace

class PressableTest : public QObject {
    Q_OBJECT

private slots:
    // The role follows the handlers, which a window wires after making the
    // control, and which may come after a reader first asked.
    void aControlThatTakesClicksIsAButtonAndOtherwiseWhatItShows() {
        Form window(QStringLiteral("Koe"), 200, 100);
        auto* label = new Label(&window, QStringLiteral("Pisteet:"), 0, 0, 60, 20);
        auto* picture = new Image(&window, 100, 0, 32, 32);
        QCOMPARE(Of(label)->role(), QAccessible::StaticText);
        QCOMPARE(Of(picture)->role(), QAccessible::Graphic);
        QCOMPARE(Of(label)->text(QAccessible::Name), QStringLiteral("Pisteet:"));
        QVERIFY(!Of(picture)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));

        label->OnClick = [] {};
        picture->OnMouseDown = [](Qt::MouseButton, int, int) {};
        QCOMPARE(Of(label)->role(), QAccessible::Button);
        QCOMPARE(Of(picture)->role(), QAccessible::Button);
        QCOMPARE(Of(picture)->actionInterface()->actionNames().value(0),
                 QAccessibleActionInterface::pressAction());
        label->setAccessibleName(QStringLiteral("Tietoja ohjelmasta"));
        QCOMPARE(Of(label)->text(QAccessible::Name), QStringLiteral("Tietoja ohjelmasta"));
    }

    void aPressIsOneLeftClickInTheMiddle() {
        Fixture f;
        Of(f.picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.onPicture.clicks, 1);
        QCOMPARE(f.onPicture.downs, QList<QPoint>{QPoint(16, 16)});
        // Pressed again at once it is a second click, not a double-click.
        Of(f.picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.onPicture.clicks, 2);
        Of(f.label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.onLabel.clicks, 1);
    }

    // The reader cannot press what the player could not click.
    void aPressDoesNothingWhereAClickCouldNot() {
        Fixture f;
        f.label->hide();
        f.picture->setEnabled(false);
        Of(f.label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Of(f.picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.onLabel.clicks + f.onPicture.clicks, 0);

        f.picture->setEnabled(true);
        QDialog box;
        box.setModal(true);
        QTimer::singleShot(0, &box, [&] {
            Of(f.picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            box.close();
        });
        box.exec();
        QCOMPARE(f.onPicture.clicks, 0);
        QVERIFY(f.onPicture.downs.isEmpty());
    }
};

QTEST_MAIN(PressableTest)
#include "test_pressable.moc"
