/*
 * Makes Enter or Return press a focused push button through an event filter that is a child of the
 * button. press_on_enter skips the install when findChild already returns one among the button's
 * direct children.
 */
#include "platform/ui/button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {
namespace {

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QPushButton* button) : QObject(button) {
        setObjectName(QStringLiteral("ui_enter_presses"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Only a bare key counts. The keypad flag is masked out so the keypad's Enter works too,
        // while Ctrl+Enter and other combinations pass on.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled() && !key->isAutoRepeat())
            button->click();
        // Returning true swallows the key even when the button is disabled or the key is
        // auto-repeating, so holding Enter clicks the button only once.
        return true;
    }
};

} // namespace

void press_on_enter(QPushButton* button) {
    if (button->findChild<EnterPresses*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    button->installEventFilter(new EnterPresses(button));
}

} // namespace ui
