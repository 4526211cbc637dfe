#pragma once

#include <string>

// The password of map packages: key "PackagePassword" of section "Cipher" in "fix_Graphics.ini",
// whose default opens every package ever written; Set replaces it for this process. Never logged.
class CPackagePassword {
public:
    static std::string Get();
    static void Set(std::string password);
    // Back to the configured value.
    static void Reset();
};
