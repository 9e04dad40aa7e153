#pragma once
#include <QString>

// The one place that picks a French or an English text. Windows and
// procedures pass their language (a twin's own, or Main_module::lang_fr
// through Main_module::in_language).
namespace language {

inline QString pick(bool french, const char* french_text, const char* english_text) {
    return QString::fromUtf8(french ? french_text : english_text);
}

} // namespace language
