#pragma once
// Names of the pages of one package: the default name of a new page, and the check of a name the user
// gives a page. Names compare without case, as the page files they name do.

#include <string>
#include <vector>

namespace vexa::reader {

// The decimal value of what follows the prefix in name; 0 when that is no number.
int PageNumberAfterPrefix(const std::string& name, const std::string& prefix);
// "L3 Page" (kind 1) or "L2 Page" followed by one more than the largest number of a page so named; numbers
// past the int range count as none.
std::string NextPageName(int kind, const std::vector<std::string>& pageNames);

// The message that refuses name (trimmed in place), or empty when it is accepted: reference is the name
// the last attempt started from, pageNames every page's name, the renamed page's own included.
std::string CheckPageName(std::string& name, const std::string& reference,
                          const std::vector<std::string>& pageNames);
// Whether a file or folder already holds a name that renaming pageFile to name would give: the page file
// of that name beside it, or that page's companion folder. A package's folder may hold files that are no
// page of it, and a rename never replaces them.
bool PageFileTaken(const std::string& pageFile, const std::string& name);
// The companion folder of a page file: "<folder>/<name>_Folders".
std::string CompanionFolderOf(const std::string& pageFile);

inline constexpr const char* kPageNameTaken = "The name of page exist, please enter an other name.";

} // namespace vexa::reader
