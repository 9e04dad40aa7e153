#pragma once
#include "desktop/shell/Main_module.h"

#include <QPointer>

// The program-wide French and English instances of a twinned window class
// (constructed with its language), made on first use and made again if one
// was destroyed.
template <class Form> Form& twin(bool french) {
    static QPointer<Form> instances[2];
    QPointer<Form>& instance = instances[french ? 0 : 1];
    if (!instance)
        instance = new Form(french);
    return *instance;
}

// The twin of the interface language (Main_module::lang_fr).
template <class Form> Form& twin_in_use() {
    return twin<Form>(Main_module::lang_fr);
}
