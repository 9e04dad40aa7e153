#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
namespace sys {
class Error;
}

// Every message box, input box, file or folder dialog and modal show of both
// programs goes through here. In test mode nothing blocks: answers come from
// a queue the test fills, every text shown is recorded, and a question with
// no queued answer is recorded as unanswered instead of waiting forever.
//
// Everything but show_modal is free of widgets: the windows library puts up
// the real boxes (dialogs_widgets.cpp), so widget-free code may ask too.
namespace ui {

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// An empty title means the application's name; no_title() leaves the title
// bar empty. default_answer names the button that Enter presses (nullopt:
// the first one).
Answer message_box(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                   const QString& title = {}, QWidget* parent = nullptr,
                   std::optional<Answer> default_answer = std::nullopt);

// The title of a box whose title bar stays empty.
const QString& no_title();

// Returns nullopt when the user cancels.
std::optional<QString> input_box(const QString& prompt, const QString& title = {},
                                 const QString& default_text = {}, QWidget* parent = nullptr);

// File and folder dialogs return an empty text when cancelled.
QString open_file_dialog(const QString& caption, const QString& folder, const QString& filter,
                         QWidget* parent = nullptr);
// confirm_overwrite false: choosing an existing file asks nothing (a file to
// write into later, not to replace now).
QString save_file_dialog(const QString& caption, const QString& path, const QString& filter,
                         QWidget* parent = nullptr, bool confirm_overwrite = true);
QString folder_dialog(const QString& caption, const QString& start_folder,
                      QWidget* parent = nullptr);

// Shows one of the programs' own errors (data access, conversion, ...) in a
// critical message box with the application's title.
void report(const sys::Error& error, QWidget* parent = nullptr);

// Shows a window modally and returns once it is closed. In test mode the
// window is shown and the next queued modal handler (if any) runs with it;
// then show_modal returns, with the window left as the handler left it.
void show_modal(QWidget* window);

// While one lives, the pointer shows that the program is busy.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Test side of the seam. Texts are recorded only in test mode.
namespace seam {
void set_test_mode(bool on);
bool test_mode();
void set_next_answer(Answer answer); // for message_box
// The next message box is answered with Enter: its default button, or the
// first one when it names none.
void set_next_enter();
void set_next_text(const std::optional<QString>& text); // for input and file/folder dialogs
void set_next_modal(std::function<void(QWidget*)> handler);
QStringList shown(); // every text shown, in order (message boxes and prompts)
QString last_shown();
QStringList shown_titles(); // titles, beside shown()
QList<Icon> shown_icons();
// The button Enter presses, beside shown() (nullopt: the first, or no buttons).
QList<std::optional<Answer>> shown_defaults();
QStringList unanswered(); // questions that came with no answer queued
void clear();             // forget everything queued and shown
} // namespace seam

} // namespace ui
