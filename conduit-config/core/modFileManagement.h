#pragma once
#include <QString>

class QWidget;

namespace modFileManagement {

// The folder browser: the chosen folder ending in "/", or "" when cancelled.
QString BrowseForFolder(const QString& start_folder, QWidget* owner);

} // namespace modFileManagement
