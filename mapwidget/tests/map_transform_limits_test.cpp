// Converting an older-layout package unpacks its embedded packages only so deep and only so many: a package
// may embed itself, or several copies of itself, at every level.

#include "core/base/map_internal_file_path.h"
#include "map_package_test_util.h"
#include "mapwidget/archive/map_path_util.h"
#include "mapwidget/archive/save_as_xmap.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace mappkg_test;

namespace {

class MapTransformLimits : public MapPackageTest {
protected:
    // Makes the older-layout package name.vexa in work: its page, and the given packages embedded.
    std::string Pack(const std::string& name, const std::vector<std::string>& embedded) {
        const std::string folder = work + "/src-" + name;
        WriteFile(folder + "/" + name + ".vexa", "page " + name);
        fs::create_directories(folder + "/" + name + "_Folders/Vexas");
        for (const std::string& inner : embedded)
            fs::copy_file(inner,
                          folder + "/" + name + "_Folders/Vexas/" + fs::path(inner).filename().string());
        CMapInternalFilePath paths;
        paths.SetMapFilePath(work + "/" + name + ".vexa");
        paths.SetInternalMapFilePath(folder + "/" + name + ".vexa");
        EXPECT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr));
        return work + "/" + name + ".vexa";
    }

    // Unpacks and converts the package; the page file names in VexaMaps.
    std::vector<std::string> Convert(const std::string& package) {
        CMapPath paths;
        EXPECT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, true, nullptr, false));
        CMapPathUtil::TransformMap(paths);
        std::vector<std::string> pages;
        CMapPathUtil(paths.GetUnZipPath()).GetAllMapFiles(pages);
        for (std::string& page : pages)
            page = fs::path(page).filename().string();
        return pages;
    }
};

} // namespace

TEST_F(MapTransformLimits, EmbeddedPackagesAreUnpackedOnlyToTheDepthLimit) {
    // d0 embeds d1, which embeds d2, ... down to two levels past the limit.
    const int deepest = CMapPathUtil::kMaxEmbeddedDepth + 2;
    std::string inner = Pack("d" + std::to_string(deepest), {});
    for (int level = deepest - 1; level >= 0; --level)
        inner = Pack("d" + std::to_string(level), {inner});

    const std::vector<std::string> pages = Convert(inner);
    std::vector<std::string> expected;
    for (int level = 0; level <= CMapPathUtil::kMaxEmbeddedDepth; ++level)
        expected.push_back("d" + std::to_string(level) + ".vexa");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pages, expected);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(WorkingFolders().size(), 1u) << "only the outer package's working folder stays";
}

TEST_F(MapTransformLimits, EmbeddedPackagesBeyondTheCountLimitAreNotUnpacked) {
    std::vector<std::string> leaves;
    for (std::size_t i = 0; i < CMapPathUtil::kMaxEmbeddedPackages + 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "leaf%03zu", i);
        leaves.push_back(Pack(name, {}));
    }
    const std::vector<std::string> pages = Convert(Pack("outer", leaves));
    // The outer page and the first leaves in name order.
    ASSERT_EQ(pages.size(), CMapPathUtil::kMaxEmbeddedPackages + 1);
    EXPECT_EQ(pages.front(), "leaf000.vexa");
    char last[16];
    std::snprintf(last, sizeof last, "leaf%03zu.vexa", CMapPathUtil::kMaxEmbeddedPackages - 1);
    EXPECT_EQ(pages[pages.size() - 2], last);
    EXPECT_EQ(pages.back(), "outer.vexa");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(WorkingFolders().size(), 1u);
}
