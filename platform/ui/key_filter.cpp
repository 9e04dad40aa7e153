/*
 * Applies per-character key filters to Qt input widgets. filter_key_event decides, for one key
 * press, whether its typed character passes, is refused or is replaced. KeyFilterObject is an
 * event filter created as a child of its target: it swallows refused presses and resends replaced
 * ones as new key events. install_key_filter keeps at most one such object on a target.
 */
#include "platform/ui/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

namespace ui {

void digits_only(int& key_ascii) {
    // Every other code becomes key_bell, which filter_key_event reads as a refusal.
    if (key_ascii < '0' || key_ascii > '9')
        key_ascii = key_bell;
}

KeyVerdict filter_key_event(const KeyFilter& filter, const QKeyEvent& event, QString& replacement) {
    const QString text = event.text();
    // Presses with no text, or with several characters of text, are never filtered.
    if (!filter || text.size() != 1)
        return KeyVerdict::Pass;
    const int code = text.at(0).unicode();
    if (code < 32 || code == 127) // control keys pass
        return KeyVerdict::Pass;
    int key = code;
    filter(key);
    if (key == code)
        return KeyVerdict::Pass;
    // A filter that sets the code to zero or below also refuses the key.
    if (key == key_bell || key <= 0)
        return KeyVerdict::Refuse;
    replacement = QString(QChar(char16_t(key)));
    return KeyVerdict::Replace;
}

namespace {

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QObject* target, KeyFilter filter)
        : QObject(target), filter_(std::move(filter)) {
        setObjectName(QStringLiteral("ui_key_filter"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // forwarding_ is true only while the replacement is being resent, so that event reaches
        // the widget unfiltered instead of running through the filter again.
        if (event->type() != QEvent::KeyPress || forwarding_)
            return false;
        auto* key_event = static_cast<QKeyEvent*>(event);
        QString replacement;
        switch (filter_key_event(filter_, *key_event, replacement)) {
        case KeyVerdict::Pass:
            return false;
        case KeyVerdict::Refuse:
            return true;
        case KeyVerdict::Replace: {
            // The key code comes from the upper-cased character, and the text keeps the character
            // as the filter returned it, so a filter that maps 'a' to 'b' gives key Qt::Key_B with
            // text "b".
            QKeyEvent changed(QEvent::KeyPress, replacement.at(0).toUpper().unicode(),
                              key_event->modifiers(), replacement);
            forwarding_ = true;
            QCoreApplication::sendEvent(watched, &changed);
            forwarding_ = false;
            return true;
        }
        }
        return false;
    }

private:
    KeyFilter filter_;
    bool forwarding_ = false;
};

} // namespace

void install_key_filter(QObject* target, KeyFilter filter) {
    if (auto* old = target->findChild<KeyFilterObject*>(QStringLiteral("ui_key_filter"),
                                                        Qt::FindDirectChildrenOnly)) {
        target->removeEventFilter(old);
        delete old;
    }
    if (!filter)
        return;
    auto* object = new KeyFilterObject(target, std::move(filter));
    target->installEventFilter(object);
}

} // namespace ui
