// Older-layout packages converted as the viewer converts them on opening: unpacked, then every page,
// embedded packages included, moved into "VexaMaps/". Whatever the bytes, the conversion ends, stays inside
// the working folder, makes no link, and leaves no embedded package's working folder behind.
#include "core/base/folder_functions.h"
#include "mapwidget/archive/map_path_util.h"
#include "mapwidget/archive/package_password.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "fuzz/scratch_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An embedded package that fails to open is reported; here the report is answered at once.
class AnswerOk : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest&) override { return vexa::ui::IDOK; }
};

// work/in.vexa is the package; work/tmp is the temporary folder working folders are made in.
const fs::path& WorkFolder() {
    static const fs::path folder = fuzz_support::MakeScratchFolder("map-transform-fuzz");
    return folder;
}

using fuzz_support::OnlyRealFilesAndFolders;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)WorkFolder();
    static AnswerOk answer;
    vexa::ui::UiServices::Set(&answer);
    // The built-in password, as the installation's settings give it; no settings file is read per input.
    CPackagePassword::Set("Kovamelt Quib.");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path tmp = WorkFolder() / "tmp";
    const std::string package = (WorkFolder() / "in.vexa").string();
    {
        std::ofstream out(package, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CMapPath paths;
    if (!CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, false, nullptr, false))
        return 0;
    const fs::path folder = fs::path(paths.GetUnZipPath()).parent_path();
    CMapPathUtil::TransformMap(paths);
    std::vector<std::string> pages;
    CMapPathUtil(paths.GetUnZipPath()).GetAllMapFiles(pages);
    for (const std::string& page : pages)
        if (fs::path(page).parent_path() != folder / "VexaMaps")
            std::abort();
    if (!OnlyRealFilesAndFolders(folder))
        std::abort();
    DeleteFolder(folder.c_str());
    if (!fs::is_empty(tmp))
        std::abort(); // an embedded package's working folder outlived the conversion
    for (const auto& entry : fs::directory_iterator(WorkFolder()))
        if (entry.path().filename() != "tmp" && entry.path().filename() != "in.vexa")
            std::abort();
    return 0;
}
