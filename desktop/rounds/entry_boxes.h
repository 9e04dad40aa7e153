#pragma once
#include <QLineEdit>
#include <QSpinBox>

// A quick-entry box of the round-entry window. A count shown by code (no
// digit typed into the box since) is replaced whole by the next digit,
// whatever the box held before and wherever its caret was left, unless the
// golfer has placed the caret since it took the focus. On receiving the focus
// such a box selects its whole content; a box the golfer has typed into
// selects four characters from the caret.
class CountBox : public QLineEdit {
public:
    explicit CountBox(QWidget* parent);

    // The next digit replaces the whole count.
    bool replaces_count() const { return !isModified() && !caret_placed_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select_from(int start);
    void select_whole();

    bool caret_placed_ = false;
};

// The temperature spinner. Its number box is hidden (the window shows the
// value beside it), so no typing goes in front of a digit the golfer cannot
// see: the first key of a number typed since the box took the focus, was
// clicked or was stepped replaces the whole value; the keys after it go on
// from there. A number typed beyond its stops is refused with a word in the
// window's language, not cut to the digits that fit.
class TemperatureBox : public QSpinBox {
public:
    TemperatureBox(bool french, QWidget* parent);

    void stepBy(int steps) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool beyond_stops(const QString& typed) const;

    bool french_;
    bool typing_ = false; // a number is being typed: keys go on from it
};
