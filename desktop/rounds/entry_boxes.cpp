/*
 * Implements the two quick-entry boxes of the round-entry window. CountBox tracks whether the
 * golfer has placed the caret since the focus came in, and that flag with QLineEdit's modified
 * flag decides what a focus selects and whether the next digit replaces the count. TemperatureBox
 * tracks whether a number is being typed, so the first number key selects the whole value and
 * later keys go on from it. Each digit is also checked against the spinner's stops before it goes
 * in.
 */
#include "desktop/rounds/entry_boxes.h"

#include "platform/ui/dialogs.h"

#include <QKeyEvent>
#include <algorithm>

CountBox::CountBox(QWidget* parent) : QLineEdit(parent) {
    // Text set by code leaves isModified false, so when the box already has the focus the new
    // count is selected whole and the next digit replaces it.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified() && hasFocus())
            select_whole();
    });
}

void CountBox::focusInEvent(QFocusEvent* event) {
    // Reset on every focus change: only a click or a Left, Right, Home or End key after the focus
    // came in counts as placing the caret.
    caret_placed_ = false;
    QLineEdit::focusInEvent(event);
    // An unmodified count is selected whole; a typed one keeps the start of the base handler's
    // selection, or the caret, and selects up to four characters from it.
    if (!isModified())
        select_whole();
    else
        select_from(hasSelectedText() ? selectionStart() : cursorPosition());
}

void CountBox::focusOutEvent(QFocusEvent* event) {
    caret_placed_ = false;
    QLineEdit::focusOutEvent(event);
}

void CountBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    caret_placed_ = true;
}

void CountBox::keyPressEvent(QKeyEvent* event) {
    // The base handler moves the caret first; only keys that move it without typing mark it
    // placed.
    QLineEdit::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        caret_placed_ = true;
        break;
    default:
        break;
    }
}

// Selects up to four characters from start, the caret kept at start: the
// selection it loses with the focus leaves the caret where it began.
void CountBox::select_from(int start) {
    // Example: text "12345" with start 2 gives n = min(3, 4) = 3, selecting characters 2 to 4 with
    // the caret at 2; a start at or past the end gives n <= 0 and nothing is selected.
    const int n = std::min<int>(int(text().size()) - start, 4);
    if (n > 0)
        setSelection(start + n, -n);
}

void CountBox::select_whole() {
    // A negative length selects backwards, so the caret ends at 0.
    setSelection(int(text().size()), -int(text().size()));
}

TemperatureBox::TemperatureBox(bool french, QWidget* parent) : QSpinBox(parent), french_(french) {}

namespace {

// Only a one-character key counts: a digit or a sign, so '-' or '+' can begin a number too.
bool starts_or_goes_on_with_a_number(const QString& typed) {
    return typed.size() == 1 && (typed.at(0).isDigit() || typed.at(0) == QLatin1Char('-') ||
                                 typed.at(0) == QLatin1Char('+'));
}

} // namespace

void TemperatureBox::stepBy(int steps) {
    // Stepping ends typing, so the next number key replaces the stepped value.
    QSpinBox::stepBy(steps);
    typing_ = false;
}

void TemperatureBox::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    typing_ = false;
}

void TemperatureBox::mousePressEvent(QMouseEvent* event) {
    QSpinBox::mousePressEvent(event);
    typing_ = false;
}

void TemperatureBox::keyPressEvent(QKeyEvent* event) {
    // Worked out before the base handler runs, while typing_ still tells whether this key begins a
    // number.
    const bool number_key = starts_or_goes_on_with_a_number(event->text());
    if (number_key && !typing_)
        lineEdit()->selectAll();
    // The check sees the text after any select-all just made, so a first digit is judged alone.
    if (beyond_stops(event->text())) {
        event->accept();
        ui::message_box(french_ ? QStringLiteral("La température doit être entre -30 et 50.")
                                : QStringLiteral("The temperature must be between -30 and 50."),
                        ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    QSpinBox::keyPressEvent(event);
    // A key that is not a number key leaves typing_ as it was.
    if (number_key)
        typing_ = true;
}

// Whether typing text makes a whole number outside the stops.
bool TemperatureBox::beyond_stops(const QString& typed) const {
    // Signs and other keys are never refused here; only a digit is checked.
    if (typed.size() != 1 || !typed.at(0).isDigit())
        return false;
    QLineEdit* edit = lineEdit();
    QString result = edit->text();
    const bool selected = edit->hasSelectedText();
    const int at = selected ? edit->selectionStart() : edit->cursorPosition();
    // Example, with stops -30 and 50: text "5" with the caret after it and "1" typed gives "51",
    // above 50, so the key is refused; "4" typed instead gives "54", also refused.
    result.remove(at, selected ? edit->selectedText().size() : 0);
    result.insert(at, typed);
    bool whole = false;
    // A result that is not a whole number passes on to the base handler.
    const int value = result.trimmed().toInt(&whole);
    return whole && (value < minimum() || value > maximum());
}
