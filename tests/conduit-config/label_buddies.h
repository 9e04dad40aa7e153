#pragma once
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The labels of a window that name a box (their text ends in ":") but are
// no box's buddy, so that assistive tools cannot tell what the box is. A
// wizard page's title (lblTitle) names the page, not a box.
inline QStringList labels_without_buddy(const QWidget* window) {
    QStringList missing;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = label->text().trimmed();
        if (text.endsWith(':') && !label->buddy() && label->objectName() != "lblTitle")
            missing << text;
    }
    return missing;
}
