/*
 * Switches Qt's built-in texts between French and English by installing or removing a single
 * translator.
 */
#include "desktop/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Main_module {

void use_qt_translations(bool french) {
    // The translator is made once, on the first call, and owned by the application object; when
    // the French file does not load it stays null and every call does nothing.
    static QTranslator* const translator = [] {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return t;
        delete t;
        return static_cast<QTranslator*>(nullptr);
    }();
    if (!translator)
        return;
    if (french)
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

} // namespace Main_module
