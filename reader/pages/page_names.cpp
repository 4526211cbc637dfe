/*
 * Makes default page names, vets names given by the user and works out which paths a page name
 * would occupy. The number parser feeds the default-name search, and the companion-folder rule
 * feeds the taken check. No state is kept, and the disk is only queried.
 */
#include "reader/pages/page_names.h"

#include "core/base/pathname.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <strings.h>

namespace vexa::reader {

int PageNumberAfterPrefix(const std::string& name, const std::string& prefix) {
    const std::string rest = name.substr(std::min(prefix.size(), name.size()));
    // all_of is true for an empty range, hence the separate test. Requiring digits throughout
    // refuses signs, blanks and trailing text that stoi would accept, so "L3 Page 7" yields 0.
    if (rest.empty() ||
        !std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    try {
        return std::stoi(rest);
    } catch (...) {
        return 0;
    }
}

std::string NextPageName(int kind, const std::vector<std::string>& pageNames) {
    const std::string prefix = kind == 1 ? "L3 Page" : "L2 Page";
    int largest = 0;
    for (const std::string& name : pageNames)
        if (name.size() > prefix.size() && strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0)
            largest = std::max(largest, PageNumberAfterPrefix(name, prefix));
    // Widened before adding, since 2147483647 + 1 would overflow an int. With "L3 Page2" and "l3
    // page7" the result is "L3 Page8".
    return prefix + std::to_string(static_cast<long long>(largest) + 1);
}

std::string CheckPageName(std::string& name, const std::string& reference,
                          const std::vector<std::string>& pageNames) {
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.empty())
        return "The name of page can not be empty.";
    if (!std::all_of(name.begin(), name.end(), [](char c) { return Pathname::isPathChar(c); }))
        return "The name of page can not contain the following chars : \r\n * : \" \\ / ? | < > ";
    if (name == reference)
        return "Please change the name of page.";
    // Ignores case, unlike the test above, so changing "Core" to "core" is refused here by the
    // page's own entry.
    for (const std::string& other : pageNames)
        if (strcasecmp(other.c_str(), name.c_str()) == 0)
            return kPageNameTaken;
    return {};
}

std::string CompanionFolderOf(const std::string& pageFile) {
    const std::filesystem::path page(pageFile);
    return (page.parent_path() / (page.stem().string() + "_Folders")).string();
}

bool PageFileTaken(const std::string& pageFile, const std::string& name) {
    const std::filesystem::path page(pageFile);
    // The extension is kept: "a/Old.x" renamed to "Core" checks "a/Core.x" and "a/Core_Folders".
    const std::filesystem::path renamed = page.parent_path() / (name + page.extension().string());
    std::error_code ec;
    // Links count as taken, whatever they point at.
    return std::filesystem::exists(std::filesystem::symlink_status(renamed, ec)) ||
           std::filesystem::exists(std::filesystem::symlink_status(CompanionFolderOf(renamed.string()), ec));
}

} // namespace vexa::reader
