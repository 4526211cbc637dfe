// The shipped sample package: regenerating it gives the same pages, and it holds what the viewer is meant to
// show (pages whose identifiers run against their file order, a layer-2 page, notes, property files, stored
// data and an attachment). Read back through the archive and page readers, as the map document reads it.
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/map_path_util.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "mapwidget/property/map_property_xml.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "samples/sample_package.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::test::TempPath;

namespace {

// What the tests compare for one page. The defaulted comparison takes in every field, so two lists
// of pages are equal only with the same pages in the same order, and notes count by position too.
struct PageSummary {
    std::string file;
    std::string name;
    long long id = 0;
    int type = 0;
    int components = 0;
    std::vector<std::string> notes; // title: content
    bool operator==(const PageSummary&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageSummary; a failed comparison then prints readable pages instead of raw bytes.
void PrintTo(const PageSummary& p, std::ostream* os) {
    *os << p.file << " \"" << p.name << "\" id " << p.id << " type " << p.type << ", " << p.components
        << " components, notes " << ::testing::PrintToString(p.notes);
}

// Unpacks packages into working folders and loads their pages. Every folder Unpack receives is
// remembered and removed after the test, so a test may unpack several packages.
class SamplePackage : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The map and component classes used by the tests come from the graphics library, so it is
        // started before a test body runs.
        InitGraphics();
    }

    // Unpacks the package into a fresh working folder (named in folderOut); its page files in listing order.
    std::vector<std::string> Unpack(const std::string& package, std::string* folderOut = nullptr) {
        CMapPath paths;
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
        // result. After a failed extraction the code goes on, so callers check the number of files
        // before indexing.
        EXPECT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, false, nullptr, false)) << package;
        std::string folder = paths.GetUnZipPath();
        // Trailing slashes go, so "/tmp/a//" becomes "/tmp/a"; the size check keeps a bare "/"
        // from becoming empty.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        m_folders.push_back(folder);
        if (folderOut)
            *folderOut = folder;
        std::vector<std::string> files;
        CMapPathUtil(folder).GetAllMapFiles(files);
        return files;
    }

    // Each page loaded the way the map document loads it, in file order.
    std::vector<PageSummary> Load(const std::vector<std::string>& files) {
        std::vector<PageSummary> out;
        for (const std::string& path : files) {
            CNetMap map;
            map.SetFullName(path);
            // The head is read before the body. A page whose head fails is reported and left out,
            // so the result can be shorter than the file list and later indexes shift.
            if (!map.LoadHead()) {
                ADD_FAILURE() << "head of " << path;
                continue;
            }
            map.Load();
            PageSummary s{fs::path(path).filename().string(),        map.GetName(),
                          static_cast<long long>(map.GetPageGuid()), map.GetNetMapType(),
                          map.GetComponentList().GetCount(),         {}};
            // Title and content are joined into one string, so a single matcher can check both.
            for (const XMapNoteItemProperty* note : map.GetMapNote())
                s.notes.push_back(note->Title + ": " + note->Content);
            out.push_back(std::move(s));
        }
        return out;
    }

    void TearDown() override {
        // The error code overload keeps a folder that is already gone or cannot be removed from
        // throwing out of the teardown.
        std::error_code ec;
        for (const std::string& f : m_folders)
            fs::remove_all(f, ec);
    }

    const std::string shipped = vexa::test::SourcePath("samples/sample.vexa");

private:
    std::vector<std::string> m_folders;
};

TEST_F(SamplePackage, RegeneratingGivesTheSamePagesAndFiles) {
    const std::string scratch = TempPath("scratch");
    // WriteSamplePackage needs an existing, empty folder to write into.
    fs::create_directories(scratch);
    const std::string fresh = TempPath("fresh.vexa");
    ASSERT_TRUE(vexa::samples::WriteSamplePackage(scratch, fresh));

    std::string shippedFolder, freshFolder;
    const std::vector<std::string> shippedFiles = Unpack(shipped, &shippedFolder);
    const std::vector<std::string> freshFiles = Unpack(fresh, &freshFolder);
    // Fixes the count first: without it, two unpackings that both gave no files would compare as
    // equal below.
    ASSERT_EQ(shippedFiles.size(), 3u);
    EXPECT_EQ(Load(freshFiles), Load(shippedFiles))
        << "samples/sample.vexa is out of date: rebuild it with the target \"sample\"";
    // Companion folders too: notes, property files, stored data, attachment.
    EXPECT_EQ(vexa::test::Snapshot(freshFolder), vexa::test::Snapshot(shippedFolder));
}

TEST_F(SamplePackage, HoldsPagesOutOfFileOrderWithTheirDataFolders) {
    EXPECT_EQ(vexa::test::ReadFile(shipped).substr(0, 2), "OV") << "the package's own header form";
    const std::vector<std::string> files = Unpack(shipped);
    const std::vector<PageSummary> pages = Load(files);
    // Fatal, since pages[2] and files[2] are indexed further down.
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> names;
    for (size_t i = 0; i < pages.size(); ++i) {
        names.push_back(pages[i].file);
        // Each page is compared with the one before it, so the first has no partner: identifiers
        // 3, 2, 1 pass as 2 < 3 and 1 < 2.
        if (i > 0) {
            EXPECT_LT(pages[i].id, pages[i - 1].id) << "identifiers run against file order";
        }
        // The file extension decides the expected type: 2 for ".l2map", 1 for the others.
        EXPECT_EQ(pages[i].type, pages[i].file.ends_with(".l2map") ? 2 : 1) << pages[i].file;
        // A page is named after its file without the extension, so "Core.vexa" must load as
        // "Core".
        EXPECT_EQ(pages[i].name, fs::path(pages[i].file).stem().string());
        EXPECT_GT(pages[i].components, 2) << pages[i].file;
        EXPECT_FALSE(pages[i].notes.empty()) << pages[i].file;
    }
    EXPECT_THAT(names, ::testing::ElementsAre("Access.l2map", "Branch.vexa", "Core.vexa"));
    EXPECT_THAT(pages[2].notes,
                ::testing::Contains(::testing::HasSubstr("Overview: Core of the sample network")))
        << "a note kept in its rich-text file";

    // Index 2 is Core.vexa in listing order; the property, data and attachment folders below are
    // all found from this page path.
    const CVexaFileSystem core(files[2], false);
    BasicDeviceProperty device;
    // The file name goes through TransformHostName, so the test looks for the transformed name and
    // not for the plain device name.
    ASSERT_TRUE(CMapDevicePropertyXml(core.GetSub_DevicePropertyFolder(false) +
                                      CHostName::TransformHostName("Core-R1") + ".xml")
                    .Load(device));
    EXPECT_EQ(device.model, "RT-900");
    InterfaceSetting port;
    // Device and interface are joined with an underscore and transformed as one string; the slash
    // in "Gi0/0" could not stand in a file name.
    const std::string portFile = CHostName::TransformHostName("Core-R1_Gi0/0");
    ASSERT_TRUE(
        CMapInterfacePropertyXml(core.GetSub_InterfacePropertyFolder(false) + portFile + ".xml").Load(port));
    EXPECT_EQ(port.interfaceName, "Gi0/0");

    // Matches the whole listing, so a second data folder would fail the test as well.
    EXPECT_THAT(vexa::test::FolderNames(core.GetMapDataFolder(false)),
                ::testing::ElementsAre("2026-03-02 Baseline"));
    EXPECT_TRUE(vexa::test::Exists(core.GetSub_ConfigFolder(false) + "Core-R1.config"));
    EXPECT_TRUE(vexa::test::Exists(core.GetSub_ExtDocFolder(false) + "Cabling plan.txt"));
}

TEST_F(SamplePackage, CorePageHoldsNamedDevicesAStoredPathAndALinkIntoStoredData) {
    const std::vector<std::string> files = Unpack(shipped);
    ASSERT_EQ(files.size(), 3u);
    CNetMap map;
    map.SetFullName(files[2]);
    ASSERT_TRUE(map.LoadHead());
    map.Load();
    std::vector<std::string> devices, names;
    std::vector<CPathLinkBezier*> paths;
    std::vector<CCompRichTextHyperlink*> links;
    for (CCompBase* comp : map.GetComponentList()) {
        // The base type is tested before the static_cast, which checks nothing itself. The
        // remaining kinds are told apart by dynamic_cast, and only labels of value type 1 count as
        // names.
        if (comp->GetBaseType() == 6)
            devices.push_back(static_cast<CCompDevice*>(comp)->GetDevNmgrID());
        else if (auto* label = dynamic_cast<CCompLabel*>(comp); label && label->GetValueType() == 1)
            names.push_back(label->GetValueString());
        else if (auto* path = dynamic_cast<CPathLinkBezier*>(comp))
            paths.push_back(path);
        else if (auto* link = dynamic_cast<CCompRichTextHyperlink*>(comp))
            links.push_back(link);
    }
    // Order is free but the counts must agree: a device without its label, a label without a
    // device or a doubled name fails.
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(devices)) << "every device under its name";
    ASSERT_EQ(paths.size(), 1u);
    // Fatal, because the next line reads the hops through this pointer.
    ASSERT_NE(static_cast<RoutingPath*>(paths[0]->GetSimPathData()), nullptr);
    // Three devices in a row are joined by two hops, first to second and second to third.
    EXPECT_GE(static_cast<RoutingPath*>(paths[0]->GetSimPathData())->getRoutingHops().size(), 2u) << "a path over three devices";
    ASSERT_EQ(links.size(), 1u);
    // The link finds its stored data by device, data folder and command together; the folder must
    // be the one the page's data folder holds.
    EXPECT_EQ(links[0]->GetDevice(), "Core-R1");
    EXPECT_EQ(links[0]->GetDataFolder(), "2026-03-02 Baseline");
    EXPECT_EQ(links[0]->GetShowCommand(), "show version");
}

} // namespace
