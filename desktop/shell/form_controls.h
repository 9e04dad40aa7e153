#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls the windows build the same way, named as the designer named them.

// A button that Enter never presses: no window of the program has a default
// button.
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption);

QLabel* make_label(QWidget* parent, const QString& name, const QString& caption);
