#pragma once
// What assistive tools see of a window: every box that takes input must
// carry a name, from the label that is its buddy or from its own accessible
// name.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace accessibility {

// The object names of the input boxes of window that assistive tools would
// find without a name.
inline QStringList unnamed_boxes(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        if (!box || qobject_cast<QHeaderView*>(w) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue; // a grid's headers, a combo box's own editor
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

} // namespace accessibility
