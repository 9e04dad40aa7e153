/*
 * Starts the application, names it, and enters the event loop only when Main_module::Main
 * succeeds.
 */
#include "desktop/app/start_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Teebook_International");
    if (!Main_module::Main())
        return Main_module::exit_status();
    return app.exec();
}
