#pragma once

namespace Main_module {

// Qt's own texts (the buttons of message boxes, the context menus of text
// boxes, ...) in French when french is true, else in English. Qt's French
// translations come from its translations folder; without them the texts
// stay English.
void use_qt_translations(bool french);

} // namespace Main_module
