/*
 * Builds the product identification from the current version and a configured product number.
 */
#include "reader/about/product_string.h"

#include "core/settings/conf.h"
#include "core/settings/ov_environment.h"

#include <algorithm>

namespace {

constexpr int kDefaultProductId = 114387;

} // namespace

int GetCurProductID() {
    // -1 doubles as the "missing" answer, so a stored -1 also selects the default.
    const int id = CConf("updateParams.ini").GetIntValue("versionManager", "CurProductID", -1);
    return id == -1 ? kDefaultProductId : id;
}

std::string GetProductString() {
    std::string text = "OV " + OVEnvironment::Instance()->GetCurrentVersion().ToString();
    text += "-" + std::to_string(GetCurProductID());
    // A version text of "1.2b" with the default number ends up as "OVD1D2B-114387".
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c == ' ' || c == '.')
            c = 'D';
    }
    return text;
}
