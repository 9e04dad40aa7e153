/*
 * Creates named push buttons and labels as children of a window; a button also loses autoDefault
 * and goes through ui::press_on_enter.
 */
#include "desktop/shell/form_controls.h"

#include "platform/ui/button_keys.h"

#include <QLabel>
#include <QPushButton>

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a QDialog an autoDefault button becomes the default while it has focus.
    b->setAutoDefault(false);
    ui::press_on_enter(b);
    return b;
}

QLabel* make_label(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}
