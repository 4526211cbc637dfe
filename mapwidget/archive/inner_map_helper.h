#pragma once

#include <string>
#include <vector>

class CMapInternalFilePath;

// The packages embedded in a page of the older layout.
class CInnerMapHelper {
public:
    // Appends, in name order, the ".map", ".vexa" and ".l2map" files (any case) of the page's
    // companion "Vexas/" folder.
    static void GetSubMapFiles(const CMapInternalFilePath& paths, std::vector<std::string>& out);
};
