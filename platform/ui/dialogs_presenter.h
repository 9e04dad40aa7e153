#pragma once
#include "platform/ui/dialogs.h"

// The seam's link to the real windows: the windows library installs a
// presenter when it is loaded; without one (a program without windows)
// nothing is shown and every question gets its safest answer.
namespace ui::detail {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual Answer message_box(const QString& text, Buttons buttons, Icon icon,
                               const QString& title, QWidget* parent,
                               std::optional<Answer> default_answer) = 0;
    virtual std::optional<QString> input_box(const QString& prompt, const QString& title,
                                             const QString& default_text, QWidget* parent) = 0;
    virtual QString open_file_dialog(const QString& caption, const QString& folder,
                                     const QString& filter, QWidget* parent) = 0;
    virtual QString save_file_dialog(const QString& caption, const QString& path,
                                     const QString& filter, QWidget* parent,
                                     bool confirm_overwrite) = 0;
    virtual QString folder_dialog(const QString& caption, const QString& start_folder,
                                  QWidget* parent) = 0;
    virtual void set_busy(bool on) = 0;
};

// Installs the presenter and returns the one it replaces.
Presenter* set_presenter(Presenter* presenter);

// The next queued modal handler of a test, or an empty function.
std::function<void(QWidget*)> take_next_modal();

// The answer a question gets when nobody can answer it: the one that changes
// nothing.
Answer safest_answer(Buttons buttons);

} // namespace ui::detail
