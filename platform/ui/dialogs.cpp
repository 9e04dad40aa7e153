/*
 * Front ends for message, input, file and folder dialogs. Each either hands the call to an
 * installed presenter or, in test mode, answers from queues and records what was asked. A single
 * function-local SeamState holds those queues and records; the seam functions fill and read it.
 * With no presenter and no test mode, every dialog returns its cancel-like result without showing
 * anything. Titles pass through title_or_default, so an empty title becomes the application name
 * and no_title() becomes an empty title.
 */
#include "platform/ui/dialogs.h"

#include "platform/system/app_error.h"
#include "platform/ui/dialogs_presenter.h"

#include <QCoreApplication>
#include <QList>
#include <deque>
#include <utility>

namespace ui {
namespace {

// Queues are consumed from the front, one entry per dialog. record appends to shown, titles, icons
// and defaults together, so those four lists stay index-aligned.
struct SeamState {
    bool test_mode = false;
    std::deque<std::optional<Answer>> answers; // nullopt: Enter
    std::deque<std::optional<QString>> texts;
    // Handed out one at a time by detail::take_next_modal, which gives an empty function when none
    // is queued.
    std::deque<std::function<void(QWidget*)>> modals;
    QStringList shown;
    QStringList titles;
    QList<Icon> icons;
    QList<std::optional<Answer>> defaults;
    QStringList unanswered;
};

SeamState& state() {
    static SeamState s;
    return s;
}

detail::Presenter*& presenter() {
    static detail::Presenter* p = nullptr;
    return p;
}

QString title_or_default(const QString& title) {
    if (title == no_title())
        return QString();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void record(const QString& text, const QString& title, Icon icon,
            std::optional<Answer> default_answer = std::nullopt) {
    auto& s = state();
    s.shown << text;
    s.titles << title_or_default(title);
    s.icons << icon;
    s.defaults << default_answer;
}

// The button Enter presses in a box that names no default.
Answer first_answer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    }
    return Answer::Ok;
}

// Next queued text for a dialog, or nullopt (cancel) with the question
// recorded as unanswered.
std::optional<QString> next_text(const QString& prompt) {
    auto& s = state();
    if (s.texts.empty()) {
        s.unanswered << prompt;
        qWarning("ui seam: no text queued for \"%s\"", qPrintable(prompt));
        return std::nullopt;
    }
    std::optional<QString> t;
    // Swapping and then popping moves the value out. A queued nullopt comes back as nullopt, the
    // same as a cancel, but is not listed as unanswered.
    t.swap(s.texts.front());
    s.texts.pop_front();
    return t;
}

// A file or folder dialog in test mode: the queued text, else nothing chosen.
QString queued_choice(const QString& caption) {
    // The caption is recorded both as the text and as the title, with no icon.
    record(caption, caption, Icon::None);
    return next_text(caption).value_or(QString());
}

} // namespace

const QString& no_title() {
    // A text no caller gives as a title: one unit separator.
    static const QString none = QStringLiteral("\x1f");
    return none;
}

namespace detail {

Presenter* set_presenter(Presenter* p) {
    // Returns the previous presenter, which the caller can reinstate by passing it back.
    return std::exchange(presenter(), p);
}

std::function<void(QWidget*)> take_next_modal() {
    auto& s = state();
    if (s.modals.empty())
        return {};
    auto handler = std::move(s.modals.front());
    s.modals.pop_front();
    return handler;
}

// The answer used when no one answers. YesNo gives No, AbortRetryIgnore gives Abort, and OkCancel,
// YesNoCancel and RetryCancel fall to Cancel.
Answer safest_answer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

} // namespace detail

Answer message_box(const QString& text, Buttons buttons, Icon icon, const QString& title,
                   QWidget* parent, std::optional<Answer> default_answer) {
    auto& s = state();
    if (s.test_mode) {
        record(text, title, icon, default_answer);
        // A queued answer is returned even if the box has no such button. A queued Enter resolves
        // to the caller's default, or else to the box's first button, so YesNoCancel with no
        // default gives Yes.
        if (!s.answers.empty()) {
            std::optional<Answer> a = s.answers.front();
            s.answers.pop_front();
            return a ? *a : default_answer.value_or(first_answer(buttons));
        }
        // An Ok-only box needs no answer and is not listed; every other box is listed and warned
        // about, then gets the safest answer.
        if (buttons != Buttons::Ok) {
            s.unanswered << text;
            qWarning("ui seam: no answer queued for \"%s\"", qPrintable(text));
        }
        return detail::safest_answer(buttons);
    }
    if (!presenter())
        return detail::safest_answer(buttons);
    return presenter()->message_box(text, buttons, icon, title_or_default(title), parent,
                                    default_answer);
}

std::optional<QString> input_box(const QString& prompt, const QString& title,
                                 const QString& default_text, QWidget* parent) {
    // In test mode the default text is ignored; the result is the next queued text, or nullopt
    // when none is queued.
    if (state().test_mode) {
        record(prompt, title, Icon::None);
        return next_text(prompt);
    }
    if (!presenter())
        return std::nullopt;
    return presenter()->input_box(prompt, title_or_default(title), default_text, parent);
}

QString open_file_dialog(const QString& caption, const QString& folder, const QString& filter,
                         QWidget* parent) {
    if (state().test_mode)
        return queued_choice(caption);
    return presenter() ? presenter()->open_file_dialog(caption, folder, filter, parent) : QString();
}

QString save_file_dialog(const QString& caption, const QString& path, const QString& filter,
                         QWidget* parent, bool confirm_overwrite) {
    if (state().test_mode)
        return queued_choice(caption);
    return presenter()
               ? presenter()->save_file_dialog(caption, path, filter, parent, confirm_overwrite)
               : QString();
}

QString folder_dialog(const QString& caption, const QString& start_folder, QWidget* parent) {
    if (state().test_mode)
        return queued_choice(caption);
    return presenter() ? presenter()->folder_dialog(caption, start_folder, parent) : QString();
}

// Shows the error's description in an Ok box with the critical icon and the default title.
void report(const sys::Error& error, QWidget* parent) {
    message_box(error.description(), Buttons::Ok, Icon::Critical, {}, parent);
}

// Turns the busy pointer on for the object's lifetime. Test mode and a missing presenter each skip
// it.
BusyPointer::BusyPointer() {
    if (presenter() && !state().test_mode)
        presenter()->set_busy(true);
}

BusyPointer::~BusyPointer() {
    if (presenter() && !state().test_mode)
        presenter()->set_busy(false);
}

namespace seam {
void set_test_mode(bool on) {
    state().test_mode = on;
}
bool test_mode() {
    return state().test_mode;
}
void set_next_answer(Answer answer) {
    state().answers.push_back(answer);
}
void set_next_enter() {
    state().answers.push_back(std::nullopt);
}
void set_next_text(const std::optional<QString>& text) {
    state().texts.push_back(text);
}
void set_next_modal(std::function<void(QWidget*)> handler) {
    state().modals.push_back(std::move(handler));
}
QStringList shown() {
    return state().shown;
}
QString last_shown() {
    return state().shown.isEmpty() ? QString() : state().shown.last();
}
QStringList shown_titles() {
    return state().titles;
}
QList<Icon> shown_icons() {
    return state().icons;
}
QList<std::optional<Answer>> shown_defaults() {
    return state().defaults;
}
QStringList unanswered() {
    return state().unanswered;
}
// Resets every queue and record but keeps test mode, so tests can start each case fresh without
// leaving test mode.
void clear() {
    const bool test_mode = state().test_mode;
    state() = SeamState();
    state().test_mode = test_mode;
}
} // namespace seam

} // namespace ui
