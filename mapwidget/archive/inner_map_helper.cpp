/*
 * Finds the packages embedded in one page by deriving the companion folder from the page's path,
 * so "/w/a.map" is searched at "/w/a_Folders/Vexas/". A missing folder adds nothing, and entries
 * already in the list stay.
 */
#include "mapwidget/archive/inner_map_helper.h"

#include "core/base/map_internal_file_path.h"
#include "core/base/pathname.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

void CInnerMapHelper::GetSubMapFiles(const CMapInternalFilePath& paths, std::vector<std::string>& out) {
    Pathname page(paths.GetInternalMapFilePath());
    std::string base = page.dir() + page.fileHead();
    // Without an extension the whole path serves as the base.
    if (page.fileExt().empty())
        base = page.data();
    const std::string folder = base + "_Folders/Vexas/";
    if (!Pathname(folder).exists())
        return;
    for (const auto& e : vexa::os::ListDirectory(folder, "*.*", vexa::os::ListFilter::Files)) {
        const std::string ext = Pathname(e.name).fileExt();
        if (vexa::os::EqualNoCase(ext, ".map") || vexa::os::EqualNoCase(ext, ".vexa") ||
            vexa::os::EqualNoCase(ext, ".l2map"))
            out.push_back(folder + e.name);
    }
}
