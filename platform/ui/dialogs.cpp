#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <deque>

namespace ui {
namespace {

struct SeamState {
    bool test_mode = false;
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> texts;
    std::deque<std::function<void(QWidget*)>> modals;
    QStringList shown;
    QStringList titles;
    QList<Icon> icons;
    QStringList unanswered;
};

SeamState& state() {
    static SeamState s;
    return s;
}

QString title_or_default(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

void record(const QString& text, const QString& title, Icon icon) {
    state().shown << text;
    state().titles << title_or_default(title);
    state().icons << icon;
}

// The answer a test gets when it queued none: the one that changes nothing.
Answer safest_answer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
    }
}

QMessageBox::StandardButtons to_qt(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon to_qt(Icon icon) {
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Answer from_qt(int button) {
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return Answer::Cancel;
    }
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
    auto t = s.texts.front();
    s.texts.pop_front();
    return t;
}

} // namespace

Answer message_box(const QString& text, Buttons buttons, Icon icon, const QString& title,
                   QWidget* parent) {
    record(text, title, icon);
    auto& s = state();
    if (s.test_mode) {
        if (!s.answers.empty()) {
            Answer a = s.answers.front();
            s.answers.pop_front();
            return a;
        }
        if (buttons != Buttons::Ok) {
            s.unanswered << text;
            qWarning("ui seam: no answer queued for \"%s\"", qPrintable(text));
        }
        return safest_answer(buttons);
    }
    QMessageBox box(to_qt(icon), title_or_default(title), text, to_qt(buttons), parent);
    return from_qt(box.exec());
}

std::optional<QString> input_box(const QString& prompt, const QString& title,
                                 const QString& default_text, QWidget* parent) {
    record(prompt, title, Icon::None);
    if (state().test_mode)
        return next_text(prompt);
    bool ok = false;
    QString t = QInputDialog::getText(parent, title_or_default(title), prompt, QLineEdit::Normal,
                                      default_text, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

QString open_file_dialog(const QString& caption, const QString& folder, const QString& filter,
                         QWidget* parent) {
    record(caption, caption, Icon::None);
    if (state().test_mode)
        return next_text(caption).value_or(QString());
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString save_file_dialog(const QString& caption, const QString& path, const QString& filter,
                         QWidget* parent, bool confirm_overwrite) {
    record(caption, caption, Icon::None);
    if (state().test_mode)
        return next_text(caption).value_or(QString());
    return QFileDialog::getSaveFileName(
        parent, caption, path, filter, nullptr,
        confirm_overwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString folder_dialog(const QString& caption, const QString& start_folder, QWidget* parent) {
    record(caption, caption, Icon::None);
    if (state().test_mode)
        return next_text(caption).value_or(QString());
    return QFileDialog::getExistingDirectory(parent, caption, start_folder);
}

void show_modal(QWidget* window) {
    if (!window)
        return;
    auto& s = state();
    if (s.test_mode) {
        window->show();
        if (!s.modals.empty()) {
            auto handler = std::move(s.modals.front());
            s.modals.pop_front();
            handler(window);
        }
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QEventLoop loop;
    // The loop ends when the window is hidden (closed) or destroyed.
    struct Watcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        if (guard->isVisible() && guard->windowModality() == Qt::ApplicationModal)
            guard->setWindowModality(Qt::NonModal);
    }
}

namespace seam {
void set_test_mode(bool on) { state().test_mode = on; }
bool test_mode() { return state().test_mode; }
void set_next_answer(Answer answer) { state().answers.push_back(answer); }
void set_next_text(const std::optional<QString>& text) { state().texts.push_back(text); }
void set_next_modal(std::function<void(QWidget*)> handler) {
    state().modals.push_back(std::move(handler));
}
QStringList shown() { return state().shown; }
QString last_shown() { return state().shown.isEmpty() ? QString() : state().shown.last(); }
QStringList shown_titles() { return state().titles; }
QList<Icon> shown_icons() { return state().icons; }
QStringList unanswered() { return state().unanswered; }
int pending_answers() { return int(state().answers.size() + state().texts.size()); }
void clear() {
    auto& s = state();
    s.answers.clear();
    s.texts.clear();
    s.modals.clear();
    s.shown.clear();
    s.titles.clear();
    s.icons.clear();
    s.unanswered.clear();
}
} // namespace seam

} // namespace ui
