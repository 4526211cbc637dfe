// Map packages unpacked to disk as the viewer opens them: the whole package into a new working folder, and
// the picture-only unpacking. Whatever the bytes, everything lies inside the working folder, nothing is a
// link, and a refused package leaves no working folder behind.
#include "core/base/folder_functions.h"
#include "mapwidget/archive/package_password.h"
#include "mapwidget/archive/save_as_xmap.h"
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

namespace {

namespace fs = std::filesystem;

// work/in.vexa is the package; work/tmp is the temporary folder working folders are made in.
const fs::path& WorkFolder() {
    static const fs::path folder = fuzz_support::MakeScratchFolder("package-extract-fuzz");
    return folder;
}

using fuzz_support::OnlyRealFilesAndFolders;

// After one unpacking: on success one working folder directly in tmp, holding only files and folders;
// then it is removed and tmp must be empty, as after a failure.
void CheckAndClear(bool ok, const CMapPath& paths) {
    const fs::path tmp = WorkFolder() / "tmp";
    if (ok) {
        const fs::path folder = fs::path(paths.GetUnZipPath()).parent_path();
        if (folder.parent_path() != tmp || !fs::is_directory(folder) || !OnlyRealFilesAndFolders(folder))
            std::abort();
        DeleteFolder(folder.c_str());
    }
    if (!fs::is_empty(tmp))
        std::abort();
    for (const auto& entry : fs::directory_iterator(WorkFolder()))
        if (entry.path().filename() != "tmp" && entry.path().filename() != "in.vexa")
            std::abort(); // something landed beside the working folders
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)WorkFolder();
    // The built-in password, as the installation's settings give it; no settings file is read per input.
    CPackagePassword::Set("Kovamelt Quib.");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string package = (WorkFolder() / "in.vexa").string();
    {
        std::ofstream out(package, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CMapPath whole;
    CheckAndClear(CSaveAsXMap::ExtractVexa(package.c_str(), whole, true, false, nullptr, false), whole);
    CMapPath pictures;
    CheckAndClear(CSaveAsXMap::ExtractVexaImage(package.c_str(), pictures), pictures);
    return 0;
}
