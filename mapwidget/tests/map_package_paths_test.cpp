/*
 * Exercises the path, conversion and classification helpers for map packages against real folders
 * and archives built under the fixture's scratch folder. The conversion tests start from an older
 * tree, with the page file at its top and a name_Folders companion beside it, run
 * CMapPathUtil::TransformMap on its root and read the result back from VexaMaps. Failures are seen
 * through Boxes() and leftover extraction folders through WorkingFolders(). The remaining tests
 * pin down which files count as bare pages and where a page's configuration and embedded packages
 * are looked up.
 */
#include "core/base/map_internal_file_path.h"
#include "map_package_test_util.h"
#include "mapwidget/archive/inner_map_helper.h"
#include "mapwidget/archive/map_path_util.h"
#include "mapwidget/archive/map_util.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/os/whole_file.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace mappkg_test;

namespace {

class MapPackagePaths : public MapPackageTest {
protected:
    // Packs folder (older layout: the page file at its top) into package with standard headers.
    void PackOlder(const std::string& folder, const std::string& page, const std::string& package) {
        CMapInternalFilePath paths;
        paths.SetMapFilePath(package);
        paths.SetInternalMapFilePath(folder + "/" + page);
        // A failed ASSERT returns from this helper only, so the calling test carries on and fails
        // again later, where the package is missing.
        ASSERT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr));
    }
};

TEST_F(MapPackagePaths, ListsOnlyPageFilesOfVexaMapsWithExactExtensions) {
    const std::string root = work + "/w";
    // The names are written out of order to show that the result is sorted. b.VEXA must be left
    // out because this listing compares extensions by exact case.
    for (const char* name : {"e.l2map", "a.vexa", "b.VEXA", "c.txt", "d.map"})
        WriteFile(root + "/VexaMaps/" + name, "x");
    // A folder whose name ends in a page extension must not be taken for a page.
    fs::create_directories(root + "/VexaMaps/x.vexa");
    // The entry already present shows that GetAllMapFiles appends to the vector and does not clear
    // it.
    std::vector<std::string> out = {"kept"};
    CMapPathUtil(root + "/").GetAllMapFiles(out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", root + "/VexaMaps/a.vexa", root + "/VexaMaps/d.map",
                                             root + "/VexaMaps/e.l2map"}));
    std::vector<std::string> none;
    // An empty root and a root that does not exist both add nothing.
    CMapPathUtil("").GetAllMapFiles(none);
    CMapPathUtil(work + "/missing").GetAllMapFiles(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(MapPackagePaths, FolderGettersMakeFoldersOnlyWhenAsked) {
    const std::string root = work + "/w";
    fs::create_directories(root);
    CMapPathUtil util(root);
    // Without leave to create, a folder that is not there yet is answered with an empty string,
    // which callers must check before joining a file name to it.
    EXPECT_EQ(util.GetVexaMapsFolder(false), "");
    EXPECT_EQ(util.GetVexaOneFolder("net", false), "");
    EXPECT_EQ(util.GetVexaMapsFolder(true), root + "/VexaMaps/");
    EXPECT_TRUE(fs::is_directory(root + "/VexaMaps"));
    EXPECT_EQ(util.GetVexaFile("net", "net.vexa", false), "");
    EXPECT_EQ(util.GetVexaFile("net", "net.vexa", true), root + "/VexaMaps/net/net.vexa");
    EXPECT_EQ(util.GetVexaDataFolder("net", "net", false), "");
    EXPECT_EQ(util.GetVexaDataFolder("net", "net", true), root + "/VexaMaps/net/net_Folders/");
    WriteFile(root + "/VexaMaps/net/b.vexa", "x");
    WriteFile(root + "/VexaMaps/net/a.vexa", "x");
    // Once the folder holds pages, the name passed in no longer matters: the first page in name
    // order wins, a.vexa here, although b.vexa was written before it.
    EXPECT_EQ(util.GetVexaFile("net", "ignored", false), root + "/VexaMaps/net/a.vexa");
    // A companion folder that was found comes back without a trailing slash, while the one created
    // above ends in one. Code that appends to the result has to cope with both.
    EXPECT_EQ(util.GetVexaDataFolder("net", "ignored", false), root + "/VexaMaps/net/net_Folders");
}

TEST_F(MapPackagePaths, ConvertsTheOlderLayoutWithNestedEmbeddedPackages) {
    // c is embedded in b; b and d are embedded in the outer package a.
    const std::string c = work + "/c";
    WriteFile(c + "/c.vexa", "page c");
    WriteFile(c + "/c_Folders/DataFolders/r3/cfg", "c data");
    // The upper-case extension is deliberate: conversion must still recognise C.VEXA as an
    // embedded package inside b.
    PackOlder(c, "c.vexa", work + "/C.VEXA");
    const std::string b = work + "/b";
    WriteFile(b + "/b.map", "page b");
    // copy_file does not create missing parent folders, so the Vexas folder has to be made first.
    fs::create_directories(b + "/b_Folders/Vexas");
    fs::copy_file(work + "/C.VEXA", b + "/b_Folders/Vexas/C.VEXA");
    PackOlder(b, "b.map", work + "/b.vexa");
    const std::string d = work + "/d";
    WriteFile(d + "/d.l2map", "page d");
    WriteFile(d + "/d_Folders/Notes/n.rtf", "d note");
    PackOlder(d, "d.l2map", work + "/d.vexa");

    const std::string a = work + "/a";
    WriteFile(a + "/a.vexa", "page a");
    WriteFile(a + "/a_Folders/Workspace/Config/x.config", "a cfg");
    fs::create_directories(a + "/a_Folders/Vexas");
    fs::copy_file(work + "/b.vexa", a + "/a_Folders/Vexas/b.vexa");
    fs::copy_file(work + "/d.vexa", a + "/a_Folders/Vexas/d.vexa");
    // A file without a package extension in Vexas must be passed over silently; an attempt to open
    // it would show up in Boxes() below.
    WriteFile(a + "/a_Folders/Vexas/readme.txt", "not a package");
    PackOlder(a, "a.vexa", work + "/outer.vexa");

    CMapPath outer;
    // Extraction must come first, since it fills outer with the working folder that TransformMap
    // then converts in place.
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa((work + "/outer.vexa").c_str(), outer, true, true, nullptr, true));
    const std::string root = outer.GetUnZipPath();
    // A page already in VexaMaps keeps its content.
    WriteFile(root + "VexaMaps/d.l2map", "newer d");
    WriteFile(root + "VexaMaps/d_Folders/Notes/n.rtf", "newer note");

    CMapPathUtil::TransformMap(outer);
    EXPECT_TRUE(Boxes().empty());
    std::vector<std::string> pages;
    CMapPathUtil(root).GetAllMapFiles(pages);
    // All four pages end up side by side in one VexaMaps folder, whatever their depth: c.vexa was
    // two levels down, inside b.vexa inside the outer package.
    EXPECT_EQ(pages, (std::vector<std::string>{root + "VexaMaps/a.vexa", root + "VexaMaps/b.map",
                                               root + "VexaMaps/c.vexa", root + "VexaMaps/d.l2map"}));
    EXPECT_EQ(ReadFile(root + "VexaMaps/a.vexa"), "page a");
    EXPECT_EQ(ReadFile(root + "VexaMaps/c.vexa"), "page c");
    EXPECT_EQ(ReadFile(root + "VexaMaps/d.l2map"), "newer d");
    EXPECT_EQ(ReadFile(root + "VexaMaps/d_Folders/Notes/n.rtf"), "newer note");
    EXPECT_EQ(ReadFile(root + "VexaMaps/a_Folders/Workspace/Config/x.config"), "a cfg");
    EXPECT_TRUE(fs::exists(root + "VexaMaps/a_Folders/Vexas/b.vexa"));
    EXPECT_EQ(ReadFile(root + "VexaMaps/c_Folders/DataFolders/r3/cfg"), "c data");
    EXPECT_TRUE(fs::exists(root + "VexaMaps/b_Folders/Vexas/C.VEXA"));
    // The older files stay; the three embedded working folders are gone.
    EXPECT_EQ(ReadFile(root + "a.vexa"), "page a");
    // The one folder left is the outer package's own, made by ExtractVexa above and still in use
    // through outer.
    EXPECT_EQ(WorkingFolders().size(), 1u);
}

TEST_F(MapPackagePaths, AnEmbeddedPackageThatFailsToOpenIsReportedAndPassedOver) {
    const std::string inner = work + "/inner";
    WriteFile(inner + "/in.vexa", "page in");
    PackOlder(inner, "in.vexa", work + "/in.vexa");
    const std::string root = work + "/w";
    WriteFile(root + "/out.vexa", "page out");
    WriteFile(root + "/out_Folders/Vexas/broken.vexa", "not a package");
    // A good package next to the broken one shows that a failure skips only the package concerned
    // and does not end the conversion.
    fs::copy_file(work + "/in.vexa", root + "/out_Folders/Vexas/in.vexa");
    CMapPath paths;
    paths.SetUnZipPath(root + "/");
    CMapPathUtil::TransformMap(paths);

    ASSERT_EQ(Boxes().size(), 1u);
    // The message names the file alone, without its folder.
    EXPECT_EQ(Boxes()[0].text, "The system failed to open broken.vexa.");
    std::vector<std::string> pages;
    CMapPathUtil(root).GetAllMapFiles(pages);
    EXPECT_EQ(pages, (std::vector<std::string>{root + "/VexaMaps/in.vexa", root + "/VexaMaps/out.vexa"}));
    // The root lies under work and was never extracted, so any folder here would have been left
    // behind by an embedded package, the broken one included.
    EXPECT_TRUE(WorkingFolders().empty());
}

TEST_F(MapPackagePaths, ConversionPicksTheLastPageAndCompanionInNameOrder) {
    const std::string root = work + "/w";
    WriteFile(root + "/z.vexa", "page z");
    WriteFile(root + "/a.vexa", "page a");
    WriteFile(root + "/y_Folders/f", "y");
    WriteFile(root + "/z_Folders/f", "z");
    // In byte order zz comes after z_Folders, so it would win if the choice went by order alone;
    // the _Folders ending is what rules it out.
    WriteFile(root + "/zz/f", "not a companion");
    CMapPath paths;
    paths.SetUnZipPath(root + "/");
    CMapPathUtil::TransformMap(paths);
    EXPECT_EQ(FolderNames(root + "/VexaMaps"), (std::vector<std::string>{"z.vexa", "z_Folders"}));
    EXPECT_EQ(ReadFile(root + "/VexaMaps/z_Folders/f"), "z");

    // A page without a map extension is copied, but gets no companion folder.
    const std::string other = work + "/o";
    WriteFile(other + "/page.txt", "text");
    WriteFile(other + "/page_Folders/f", "x");
    // The same CMapPath is pointed at a second root, this time without a trailing slash, which
    // TransformMap must accept as well.
    paths.SetUnZipPath(other);
    CMapPathUtil::TransformMap(paths);
    EXPECT_EQ(FolderNames(other + "/VexaMaps"), (std::vector<std::string>{"page.txt"}));
}

TEST_F(MapPackagePaths, TheConvertedPageStaysApartFromTheOlderFile) {
    const std::string root = work + "/w";
    WriteFile(root + "/net.vexa", "page net");
    CMapPath paths;
    paths.SetUnZipPath(root + "/");
    // Conversion copies the page and leaves the older file at the root, so two files with equal
    // content exist from here on.
    CMapPathUtil::TransformMap(paths);
    const std::string converted = root + "/VexaMaps/net.vexa";
    ASSERT_EQ(ReadFile(converted), "page net");
    // Saving the page replaces its file; the older file keeps what it held.
    ASSERT_TRUE(vexa::os::WriteFileReplacing(converted, "saved page"));
    EXPECT_EQ(ReadFile(root + "/net.vexa"), "page net");
    EXPECT_EQ(ReadFile(converted), "saved page");

    // A page already in place is kept.
    const std::string other = work + "/o";
    WriteFile(other + "/net.vexa", "older");
    WriteFile(other + "/VexaMaps/net.vexa", "kept");
    paths.SetUnZipPath(other + "/");
    CMapPathUtil::TransformMap(paths);
    EXPECT_EQ(ReadFile(other + "/VexaMaps/net.vexa"), "kept");
    EXPECT_EQ(ReadFile(other + "/net.vexa"), "older");
}

TEST_F(MapPackagePaths, TellsBarePagesFromPackages) {
    struct Case {
        const char* name;
        std::string content;
        bool pure;
    };
    // A bare page needs a version number above zero. In XML it is MapVersion in the Head of a Root
    // element, so 14 passes, while 0, no version or another root element fails. In text it is the
    // first number after comments, blank lines and dashes: 19 passes, 0 fails, and a leading word
    // fails.
    const Case cases[] = {
        {"xml14.vexa", "<?xml version=\"1.0\"?><Root><Head><MapVersion>14</MapVersion></Head></Root>", true},
        {"xml0.vexa", "<Root><Head><MapVersion>0</MapVersion></Head></Root>", false},
        {"xmlnone.vexa", "<Root><Head><Name>x</Name></Head></Root>", false},
        {"xmlroot.vexa", "<Page><Head><MapVersion>14</MapVersion></Head></Page>", false},
        {"text.map", "# comment\n\n-----\n  19 2 0 800 600 16777215 5\n!name\n", true},
        {"textzero.map", "0 2 0 800 600\n", false},
        {"textword.map", "MapVersion 19\n", false},
        {"empty.map", "", false},
    };
    for (const auto& c : cases) {
        const std::string path = work + "/" + c.name;
        WriteFile(path, c.content);
        EXPECT_EQ(MapUtil::IsPureMap(path.c_str()), c.pure) << c.name;
    }
    const std::string root = work + "/pkg";
    WriteFile(root + "/VexaMaps/a.vexa", "<Root/>");
    CMapPath pkg;
    pkg.SetUnZipPath(root);
    pkg.SetZipPath(work + "/p.vexa");
    // The last argument is false here, while the one-page package below takes the default; neither
    // form may pass for a bare page.
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(pkg, false, nullptr, false));
    EXPECT_FALSE(MapUtil::IsPureMap((work + "/p.vexa").c_str()));
    // A package of one page in standard headers, its page a bare page in its own right.
    const std::string single = work + "/single/net.vexa";
    WriteFile(single, cases[0].content);
    // This guards the check on one.vexa: the page passes by itself, so the false answer there can
    // only come from the package around it.
    ASSERT_TRUE(MapUtil::IsPureMap(single.c_str()));
    CMapInternalFilePath one;
    one.SetMapFilePath(work + "/one.vexa");
    one.SetInternalMapFilePath(single);
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(one, false, nullptr));
    EXPECT_FALSE(MapUtil::IsPureMap((work + "/one.vexa").c_str()));
    EXPECT_FALSE(MapUtil::IsPureMap((work + "/missing.vexa").c_str()));
    EXPECT_FALSE(MapUtil::IsPureMap(nullptr));
}

TEST_F(MapPackagePaths, ConfigurationPathsOfAPage) {
    const std::string page = work + "/m/net.vexa";
    WriteFile(page, "x");
    const std::string config = work + "/m/net_Folders/Workspace/Config/";
    // Asking for the path also creates the folder, as the next check shows: only the page file
    // existed before this call.
    EXPECT_EQ(MapUtil::GetMapConfigPath(page), config);
    EXPECT_TRUE(fs::is_directory(config));
    EXPECT_EQ(MapUtil::GetMapConfigPath(work + "/m/net.txt"), "");
    // For a single device the file itself must exist. The answer is empty until core1.config is
    // written, even though its folder is already there.
    EXPECT_EQ(MapUtil::GetMapConfigPathOfDevice(page, "core1"), "");
    WriteFile(config + "core1.config", "cfg");
    EXPECT_EQ(MapUtil::GetMapConfigPathOfDevice(page, "core1"), config + "core1.config");
    CMapInternalFilePath paths;
    paths.SetInternalMapFilePath(page);
    // This overload works from the internal page path alone; the package path is left unset.
    EXPECT_EQ(MapUtil::GetMapConfigPathOfDevice(paths, "core1"), config + "core1.config");
}

TEST_F(MapPackagePaths, ListsEmbeddedPackagesOfAnOlderPage) {
    const std::string page = work + "/m/net.map";
    WriteFile(page, "x");
    // Unlike the listing of VexaMaps, this one ignores the case of extensions, so b.VEXA and
    // c.L2Map count and only d.txt drops out. The content "x" is no package, so listing must not
    // depend on opening the files.
    for (const char* name : {"b.VEXA", "a.map", "c.L2Map", "d.txt"})
        WriteFile(work + "/m/net_Folders/Vexas/" + name, "x");
    CMapInternalFilePath paths;
    paths.SetInternalMapFilePath(page);
    std::vector<std::string> out;
    CInnerMapHelper::GetSubMapFiles(paths, out);
    const std::string v = work + "/m/net_Folders/Vexas/";
    EXPECT_EQ(out, (std::vector<std::string>{v + "a.map", v + "b.VEXA", v + "c.L2Map"}));
}

} // namespace
