#pragma once
#include <functional>

class QObject;
class QKeyEvent;
class QString;

// Key filters of entry boxes and grid cells. A filter sees the character
// code of each typed printable character and may change it; replacing it by
// key_bell (7) refuses the key, which then enters nothing. Control keys
// (Backspace, Tab, Enter, Escape, ...) always pass unfiltered.
namespace ui {

constexpr int key_bell = 7;
constexpr int key_backspace = 8;
constexpr int key_tab = 9;

using KeyFilter = std::function<void(int& key_ascii)>;

// Refuses every character but the digits 0 to 9.
void digits_only(int& key_ascii);

// Runs filter on every printable character typed into target (a line edit,
// a spin box, a grid cell editor). The filter lives as long as target; a
// second call replaces the first filter.
void install_key_filter(QObject* target, KeyFilter filter);

// The filtering step itself, for widgets that handle their own key events.
// Replace puts the changed character's text in replacement.
enum class KeyVerdict { Pass, Refuse, Replace };
KeyVerdict filter_key_event(const KeyFilter& filter, const QKeyEvent& event, QString& replacement);

} // namespace ui
