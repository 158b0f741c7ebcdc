// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/playaids.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <initializer_list>

#include "common/settingsstore.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace {

// The value name that ReadShowValues and WriteShowValues share; with another name here, choices
// already stored would no longer be found.
const QString kShowValues = QStringLiteral("näytä arvot");

// Hands typed characters to the window, as if no control held the focus.
class KeyPasser : public QObject {
public:
    // The parent owns the filter; the window is only pointed to and must outlive the control's key
    // presses.
    KeyPasser(QObject* parent, toolkit::Form* window) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, e);
        }
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        // Keys without text, such as the arrows, and control characters fail this test and stay
        // with the control, as do Space and Enter, which it needs for being pressed from the
        // keyboard.
        const bool passed = !text.isEmpty() && key->key() != Qt::Key_Space &&
                            key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
                            text.at(0).isPrint() && !text.at(0).isSpace();
        if (!passed) {
            return QObject::eventFilter(watched, e);
        }
        // One key press can carry several characters. Only the first was tested, but all of them
        // go to the window, in order.
        for (QChar c : text) {
            window_->OnKeyPress(c);
        }
        // Ends the event here, so that the control does not handle the same key as well.
        return true;
    }

private:
    toolkit::Form* window_;
};

// Immediate, where a button's own shortcut would click only after a pause;
// Qt keeps it quiet while its control is hidden or disabled.
void AddShortcuts(QAbstractButton* control, std::initializer_list<QKeySequence> keys) {
    for (const QKeySequence& key : keys) {
        // As a child of the control, the shortcut is deleted with it. Its default context is the
        // whole window, so it works whichever control there has the focus, and Qt tries shortcuts
        // before it delivers the key press: V for a visible, enabled hint button clicks it and
        // does not reach KeyPasser.
        auto* shortcut = new QShortcut(key, control);
        QObject::connect(shortcut, &QShortcut::activated, control, [control] {
            if (control->isVisible() && control->isEnabled()) {
                // A click rather than a call to a handler, so that one function serves both kinds
                // of control: a button reports the click, a check box also changes its state.
                control->click();
            }
        });
        // A held key takes one step, not a run of them.
        shortcut->setAutoRepeat(false);
    }
}

// The common part of the hint, undo and redo buttons, which differ only in caption, description
// and keys. The window becomes the button's parent and so deletes it.
toolkit::Button* NewAidButton(toolkit::Form* window, const QString& caption, int left, int top,
                              int width, int height, const QString& description,
                              std::initializer_list<QKeySequence> keys) {
    auto* button = new toolkit::Button(window, caption, left, top, width, height);
    button->setAccessibleName(caption);
    button->setAccessibleDescription(description);
    AddShortcuts(button, keys);
    PassTypedKeys(button, window);
    // Hidden until the window shows it, which keeps its shortcuts quiet as well.
    button->hide();
    return button;
}

}  // namespace

toolkit::Button* NewHintButton(toolkit::Form* window, int left, int top, int width, int height) {
    return NewAidButton(window, QStringLiteral("Vihje"), left, top, width, height,
                        QStringLiteral("Merkitsee parhaan siirron vuorossa olevalle pelaajalle. "
                                       "Pikanäppäin V."),
                        {QKeySequence(Qt::Key_V)});
}

toolkit::Button* NewUndoButton(toolkit::Form* window, int left, int top, int width, int height) {
    return NewAidButton(
        window, QStringLiteral("Kumoa"), left, top, width, height,
        QStringLiteral("Ottaa takaisin viimeisen siirron, tietokonetta vastaan myös "
                       "tietokoneen siirron. Pikanäppäin Ctrl+Z."),
        {QKeySequence(Qt::CTRL | Qt::Key_Z)});
}

toolkit::Button* NewRedoButton(toolkit::Form* window, int left, int top, int width, int height) {
    // Each of the two key sequences gets a QShortcut of its own, and both click this one button.
    return NewAidButton(
        window, QStringLiteral("Tee uudelleen"), left, top, width, height,
        QStringLiteral("Tekee uudelleen sen, minkä Kumoa otti takaisin. "
                       "Pikanäppäimet Ctrl+Y ja Ctrl+Vaihto+Z."),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

QCheckBox* NewValuesBox(toolkit::Form* window, int left, int top, int width, int height) {
    auto* box = new QCheckBox(QStringLiteral("Näytä arvot"), window);
    box->setGeometry(left, top, width, height);
    box->setAccessibleName(box->text());
    box->setAccessibleDescription(
        QStringLiteral("Näyttää jokaisen siirron kohdalla, mihin se johtaa vuorossa olevalle "
                       "pelaajalle: voittoon, tasapeliin vai häviöön. Pikanäppäin A."));
    // Each press of A turns the box over, as a mouse click would.
    AddShortcuts(box, {QKeySequence(Qt::Key_A)});
    PassTypedKeys(box, window);
    box->hide();
    return box;
}

void PassTypedKeys(QWidget* control, toolkit::Form* window) {
    // The control owns its filter, so the caller has nothing to keep or delete.
    control->installEventFilter(new KeyPasser(control, window));
}

bool ReadShowValues(const QString& section) {
    // Only the exact text "1" counts as on; any other stored text, "true" for one, reads as off.
    return SettingsStore().ReadText(section, kShowValues, QStringLiteral("0")) == u"1";
}

void WriteShowValues(const QString& section, bool on) {
    SettingsStore().WriteFlag(section, kShowValues, on);
}

QString TurnText(const QString& name) {
    return QStringLiteral("Vuorossa: ") + name;
}

QString HintText(const QString& placeWord, int place) {
    // The number is shown as given: "sarake" and 3 make "Vihje: sarake 3". A place counted from 0
    // must be raised by one before the call.
    return QStringLiteral("Vihje: %1 %2").arg(placeWord).arg(place);
}

QString OutcomeDescription(const QString& placeName, int value, std::optional<int> ownMovesToEnd) {
    // Only the sign counts, not the size: 5 and 1 both give ": voitto".
    QString text = placeName + (value > 0   ? QStringLiteral(": voitto")
                                : value < 0 ? QStringLiteral(": häviö")
                                            : QStringLiteral(": tasapeli"));
    // Tests whether a number was given, not whether it is above zero: 0 still adds ", 0 siirtoa",
    // while an empty optional adds nothing. "Sarake 3" with value −2 and 1 move becomes "Sarake 3:
    // häviö, 1 siirto".
    if (ownMovesToEnd) {
        text +=
            QStringLiteral(", %1 %2")
                .arg(*ownMovesToEnd)
                .arg(*ownMovesToEnd == 1 ? QStringLiteral("siirto") : QStringLiteral("siirtoa"));
    }
    return text;
}
