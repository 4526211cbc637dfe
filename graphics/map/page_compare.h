#pragma once
// A device's data on the page compared with the workspace's: per data category, the items that differ.

#include <map>
#include <string>
#include <vector>

struct PageComparedItem {
    std::string name, mapValue, workspaceValue;
};
using PageCompareResult = std::map<std::string, std::vector<PageComparedItem>>;
