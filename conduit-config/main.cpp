#include "conduit-config/frmMain.h"
#include "platform/system/registry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("SQConfig");
    // Without a recorded installation the program's own folder stands for it.
    namespace reg = sys::registry;
    reg::set_default_value(reg::HKEY_LOCAL_MACHINE, "Software\\Mobilux", "RootDir", reg::REG_SZ,
                           reg::string_data(QCoreApplication::applicationDirPath()));
    frmMain::instance().show();
    return app.exec();
}
