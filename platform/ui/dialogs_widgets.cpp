// The real boxes behind the dialog seam, and the modal show of a window.

#include "platform/ui/dialogs.h"
#include "platform/ui/dialogs_presenter.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

// Every enumerator returns inside the switch, so the trailing Ok is reached only by a value
// outside the enum.
QMessageBox::StandardButtons to_qt(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Used only to name the default button of a box; NoButton after the switch is reached only by a
// value outside the enum.
QMessageBox::StandardButton to_qt(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// Exclamation maps to Qt's Warning icon; None, and any value outside the enum, give no icon.
QMessageBox::Icon to_qt(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Takes the int that QMessageBox::exec returns; Cancel and every code not listed here come back as
// Answer::Cancel.
Answer from_qt(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return Answer::Cancel;
    }
}

// Registers itself as the presenter when constructed and unregisters itself when destroyed, so
// real boxes can appear only while this object lives.
class WidgetPresenter : public detail::Presenter {
public:
    WidgetPresenter() { detail::set_presenter(this); }
    ~WidgetPresenter() override { detail::set_presenter(nullptr); }

    Answer message_box(const QString& text, Buttons buttons, Icon icon, const QString& title,
                       QWidget* parent, std::optional<Answer> default_answer) override {
        // Widgets need a QApplication, not just a core or GUI application; without one the box is
        // not built and the question gets safest_answer for its buttons.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return detail::safest_answer(buttons);
        QMessageBox box(to_qt(icon), title, text, to_qt(buttons), parent);
        // Only an explicit default is passed on; otherwise QMessageBox keeps its own choice.
        if (default_answer)
            box.setDefaultButton(to_qt(*default_answer));
        return from_qt(box.exec());
    }
    std::optional<QString> input_box(const QString& prompt, const QString& title,
                                     const QString& default_text, QWidget* parent) override {
        bool ok = false;
        QString t =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, default_text, &ok);
        // ok tells a cancel apart from an accepted empty text, which still returns an engaged
        // optional.
        if (!ok)
            return std::nullopt;
        return t;
    }
    QString open_file_dialog(const QString& caption, const QString& folder, const QString& filter,
                             QWidget* parent) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString save_file_dialog(const QString& caption, const QString& path, const QString& filter,
                             QWidget* parent, bool confirm_overwrite) override {
        // The Qt default asks before replacing an existing file; DontConfirmOverwrite is passed
        // only when the caller opts out.
        return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr,
                                            confirm_overwrite ? QFileDialog::Options()
                                                              : QFileDialog::DontConfirmOverwrite);
    }
    QString folder_dialog(const QString& caption, const QString& start_folder,
                          QWidget* parent) override {
        return QFileDialog::getExistingDirectory(parent, caption, start_folder);
    }
    void set_busy(bool on) override {
        // The cursor override stack needs a GUI application. Each true pushes a cursor and each
        // false pops one, so calls must come in pairs.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        if (on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    }
};

// Installed while the program runs: this file is linked whole into every
// program with windows.
WidgetPresenter widget_presenter;

} // namespace

void show_modal(QWidget* window) {
    if (!window)
        return;
    // Nothing blocks here: the window is shown, the queued handler (if any) acts on it, and
    // control returns at once.
    if (seam::test_mode()) {
        window->show();
        if (auto handler = detail::take_next_modal())
            handler(window);
        return;
    }
    // A QDialog runs its own modal loop through exec.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    // The window may be destroyed while the loop runs; the guard becomes null then, and the
    // cleanup below skips it.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    // Closing then only hides the window, so the caller can still read it after show_modal
    // returns.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QEventLoop loop;
    // The loop ends when the window is hidden (closed) or destroyed.
    struct Watcher : QObject {
        QEventLoop* loop;
        // The quit is queued so that it runs after the event has been delivered; returning false
        // lets the window still handle Hide and Close itself.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    // Destruction also ends the loop, so deleting the window cannot leave show_modal waiting.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard) {
        // The watcher lives on this stack frame, so it must stop filtering the window before the
        // frame ends.
        guard->removeEventFilter(&watcher);
        // A Close that the window ignored can end the loop with the window still showing; its
        // application modality is dropped so it no longer blocks the other windows.
        if (guard->isVisible() && guard->windowModality() == Qt::ApplicationModal)
            guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace ui
