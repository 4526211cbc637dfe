/*
 * Chooses the package password in a fixed order: the value given to Set, then the key in the fixed
 * settings, then the built-in text. Reset brings the last two back into play.
 */
#include "mapwidget/archive/package_password.h"

#include "core/settings/conf.h"

#include <mutex>
#include <optional>

namespace {

const char* const kDefaultPassword = "Kovamelt Quib.";

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

} // namespace

std::string CPackagePassword::Get() {
    {
        // Held just while the override is copied, and released before the settings are read.
        std::lock_guard<std::mutex> hold(Lock());
        if (Override())
            return *Override();
    }
    // The installation's fixed settings may replace the built-in password, next to the other keys.
    CConf fixed("fix_Graphics.ini");
    return fixed.GetIniKeyValue("Cipher", "PackagePassword", kDefaultPassword);
}

void CPackagePassword::Set(std::string password) {
    std::lock_guard<std::mutex> hold(Lock());
    Override() = std::move(password);
}

void CPackagePassword::Reset() {
    std::lock_guard<std::mutex> hold(Lock());
    Override().reset();
}
