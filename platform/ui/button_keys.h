#pragma once

class QPushButton;

namespace ui {

// Enter or Return on a focused button presses it, as Space does. Our buttons
// are not auto-default (Enter in a text box must not press the window's
// last-focused button), so without this Enter on a button does nothing.
void press_on_enter(QPushButton* button);

} // namespace ui
