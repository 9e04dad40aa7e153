/*
 * Wraps the folder dialog so a chosen folder comes back with forward slashes and one trailing
 * slash, ready for a file name to be appended.
 */
#include "conduit-config/core/modFileManagement.h"

#include "platform/ui/dialogs.h"

#include <QDir>

namespace modFileManagement {

QString BrowseForFolder(const QString& start_folder, QWidget* owner) {
    QString folder = ui::folder_dialog(
        "Select a Target Directory for the files that will be created", start_folder, owner);
    if (folder.isEmpty())
        return {};
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace modFileManagement
