#pragma once
#include <QString>

namespace modMXInstallInfo {

// The maker's installation folder ("RootDir" of HKEY_LOCAL_MACHINE
// "Software\Mobilux", a plain string value), or "" when it is not recorded.
QString GetRootDir();

} // namespace modMXInstallInfo
