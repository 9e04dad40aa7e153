/*
 * Reads the installation folder from the local machine's registry key and closes the key before
 * returning.
 */
#include "conduit-config/core/modMXInstallInfo.h"

#include "conduit-config/core/modRegistry2.h"

namespace modMXInstallInfo {

QString GetRootDir() {
    namespace reg = sys::registry;
    QString result;
    reg::Key key = modRegistry2::OpenRegKey(reg::HKEY_LOCAL_MACHINE, "Software\\Mobilux",
                                            reg::KEY_QUERY_VALUE);
    if (key == 0)
        return result;
    QString value;
    std::uint32_t type = 0;
    // A value of any type other than REG_SZ is ignored and gives an empty result.
    if (modRegistry2::GetRegValue(key, "RootDir", value, type) == 0 && type == reg::REG_SZ)
        result = value;
    modRegistry2::CloseRegKey(key);
    return result;
}

} // namespace modMXInstallInfo
