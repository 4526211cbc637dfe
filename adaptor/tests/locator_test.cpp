/*
 * Checks the service locator in three steps: what the entries answer with nothing registered, what
 * changes once an accessor is stored, and how library names are read from the settings file. The
 * entries' default objects are shared by the whole process and a registration cannot be undone, so
 * tests that register do it in a child process. The remaining tests rely on that, because they
 * expect untouched defaults whatever order they run in. The fixture library sets an environment
 * variable when it is loaded, which lets one test prove that nothing loaded it and another prove
 * that a load would be noticed.
 */
#include "adaptor/locator/gui_center.h"
#include "adaptor/locator/gui_dataset_center.h"
#include "adaptor/locator/gui_map_center.h"
#include "adaptor/locator/gui_map_viewer_center.h"
#include "adaptor/locator/gui_res_center.h"
#include "adaptor/locator/ov_graphics_center.h"
#include "core/db/curr_baseline_info.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Every entry must hold its defaults here, so the tests that register run in a child process of their own.
void InFreshProcess(const std::function<void()>& checks) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // the child's static objects begin unregistered.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child do not count in the parent, so they are turned into exit
    // code 1, which the parent rejects. An ASSERT inside checks returns only from checks, and the
    // exit line still runs. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            checks();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// One row of the table: the name shown on failure and a check that is true when the default came
// back. The checks capture the test's locals by reference, so a row must not outlive the test.
struct DefaultCase {
    const char* operation;
    std::function<bool()> answersDefault;
};

TEST(LocatorDefaults, EveryCalledOperationAnswersItsDefaultBeforeRegistration) {
    GuiMapViewerCenter* viewer = GuiMapViewerCenter::Instance();
    OVGraphicsCenter* graphics = OVGraphicsCenter::Instance();
    // These start with recognisable contents, so a default that wrote to its output argument would
    // be caught: the text must stay "kept", the vectors must keep sizes 2 and 1, and flags must
    // stay 7.
    std::string text = "kept";
    std::vector<vexa::ui::CView*> views(2);
    std::vector<std::pair<std::string, std::string>> pages(1);
    uint32_t flags = 7;

    // Operations without a result are written as a call followed by true, so their rows show only
    // that the call returns.
    const DefaultCase cases[] = {
        {"GuiMapViewerCenter::Cleanup", [&] { return viewer->Cleanup(); }},
        {"GuiMapViewerCenter::Init", [&] { return !viewer->Init(nullptr); }},
        {"GuiMapViewerCenter::CreateNewMap", [&] { return !viewer->CreateNewMap(1, "a", "b"); }},
        {"GuiMapViewerCenter::CreateNewSubMap",
         [&] { return !viewer->CreateNewSubMap(1, "a", text, 2, nullptr) && text == "kept"; }},
        {"GuiMapViewerCenter::SelectMap", [&] { return !viewer->SelectMap(); }},
        {"GuiMapViewerCenter::SelectOpenMap", [&] { return viewer->SelectOpenMap(), true; }},
        {"GuiMapViewerCenter::DeleteMaps", [&] { return viewer->DeleteMaps(), true; }},
        {"GuiMapViewerCenter::OpenMap(path)", [&] { return !viewer->OpenMap("/no/such.vexa"); }},
        {"GuiMapViewerCenter::OpenMap(map)",
         [&] { return !viewer->OpenMap(static_cast<CNetMap*>(nullptr)); }},
        {"GuiMapViewerCenter::CanCloseAllMaps", [&] { return !viewer->CanCloseAllMaps(); }},
        {"GuiMapViewerCenter::CloseAllMaps", [&] { return viewer->CloseAllMaps(true), true; }},
        {"GuiMapViewerCenter::GetTopologyViewByHWND", [&] { return !viewer->GetTopologyViewByHWND(42); }},
        {"GuiMapViewerCenter::GetOpenTopologyView",
         [&] { return viewer->GetOpenTopologyView(views) == 0 && views.size() == 2; }},
        {"GuiMapViewerCenter::IsMapModified",
         [&] { return !static_cast<const GuiMapViewerCenter*>(viewer)->IsMapModified(); }},
        {"GuiMapViewerCenter::SaveAllMaps", [&] { return viewer->SaveAllMaps(true), true; }},
        {"GuiMapViewerCenter::TransformMapVersion", [&] { return viewer->TransformMapVersion(), true; }},
        {"GuiMapViewerCenter::SetActiveMap", [&] { return viewer->SetActiveMap(nullptr), true; }},
        {"GuiMapViewerCenter::AddMapNote", [&] { return !viewer->AddMapNote(); }},
        {"GuiMapViewerCenter::GetActiveMap", [&] { return !viewer->GetActiveMap(); }},
        {"GuiMapViewerCenter::GetCurDocTitle", [&] { return viewer->GetCurDocTitle().empty(); }},
        {"GuiMapViewerCenter::InitMiniMapMediator", [&] { return !viewer->InitMiniMapMediator(nullptr); }},
        {"GuiMapViewerCenter::GetMapNoteTabDlg", [&] { return !viewer->GetMapNoteTabDlg(nullptr); }},
        {"GuiMapViewerCenter::GetDefaultMapFolder", [&] { return viewer->GetDefaultMapFolder().empty(); }},
        {"GuiMapViewerCenter::GetNewMapDefaultName", [&] { return viewer->GetNewMapDefaultName(3).empty(); }},
        {"GuiMapViewerCenter::GetAppropriateTopoView",
         [&] { return !viewer->GetAppropriateTopoView(text) && text == "kept"; }},
        {"GuiMapViewerCenter::GetAllMappages",
         [&] { return viewer->GetAllMappages(pages) == 0 && pages.size() == 1; }},
        {"GuiMapViewerCenter::GetMapInnerDataDlg",
         [&] { return !viewer->GetMapInnerDataDlg(nullptr, nullptr); }},
        {"GuiMapViewerCenter::ShowTabMapDataWnd(mediator)",
         [&] { return viewer->ShowTabMapDataWnd(static_cast<INetMapMediator*>(nullptr), nullptr), true; }},
        {"GuiMapViewerCenter::CreatePanZoomBar", [&] { return !viewer->CreatePanZoomBar(102, nullptr); }},
        {"GuiMapViewerCenter::GetPanZoomBarWnd", [&] { return !viewer->GetPanZoomBarWnd(); }},
        {"GuiMapViewerCenter::SetPanZoomBarMapView",
         [&] { return viewer->SetPanZoomBarMapView(nullptr, nullptr), true; }},
        {"GuiMapViewerCenter::ShowDevicePropertyTip(int)",
         [&] { return viewer->ShowDevicePropertyTip(1), true; }},
        {"GuiMapViewerCenter::SetMouseOnDevFlag", [&] { return viewer->SetMouseOnDevFlag(true), true; }},
        {"OVGraphicsCenter::Cleanup", [&] { return graphics->Cleanup(); }},
        {"OVGraphicsCenter::Refresh", [&] { return !graphics->Refresh(vexa::test::TempDir() + "/", false); }},
        {"OVGraphicsCenter::CleanupData", [&] { return !graphics->CleanupData(); }},
        {"OVGraphicsCenter::GetTypeNameBySymbolID",
         [&] { return graphics->GetTypeNameBySymbolID(5).empty(); }},
        {"OVGraphicsCenter::LoadSymbolManager", [&] { return graphics->LoadSymbolManager(), true; }},
        {"GuiResCenter::Cleanup", [&] { return GuiResCenter::Instance()->Cleanup(); }},
        {"GuiResCenter::GetTreeIconBmpID",
         [&] { return GuiResCenter::Instance()->GetTreeIconBmpID(flags) == 0 && flags == 7; }},
        {"GuiDatasetCenter::Cleanup", [&] { return GuiDatasetCenter::Instance()->Cleanup(); }},
        {"GuiDatasetCenter::GetCurrentDatasetFullPath",
         [&] { return GuiDatasetCenter::Instance()->GetCurrentDatasetFullPath().empty(); }},
        {"GuiCenter::Cleanup", [&] { return GuiCenter::Instance()->Cleanup(); }},
        {"GuiCenter::VerifyAdmin", [&] { return !GuiCenter::Instance()->VerifyAdmin(5); }},
        {"GuiCenter::GetActiveMapId",
         [&] { return GuiCenter::Instance()->GetActiveMapId() == OVGuid2(-1LL); }},
        {"GuiCenter::GetMatchedTopologyView",
         [&] {
             // Starts as true, so finding it false afterwards proves that the default wrote it.
             bool matched = true;
             return !GuiCenter::Instance()->GetMatchedTopologyView("core", "page", matched) && !matched;
         }},
        {"GuiCenter::ProbeHighlight", [&] { return GuiCenter::Instance()->ProbeHighlight(); }},
        {"GuiCenter::UpdatePropertyBar(record)",
         [&] {
             GuiMsgParam param;
             return !GuiCenter::Instance()->UpdatePropertyBar(param);
         }},
        {"GuiMapCenter::Cleanup", [&] { return GuiMapCenter::Instance()->Cleanup(); }},
        {"GuiMapCenter::CreateLocalImageOpertaion",
         [&] { return !GuiMapCenter::Instance()->CreateLocalImageOpertaion(); }},
        {"GuiMapCenter::CreateServerImageOpertaion",
         [&] { return !GuiMapCenter::Instance()->CreateServerImageOpertaion(); }},
        {"GuiMapCenter::SaveDeviceType", [&] { return !GuiMapCenter::Instance()->SaveDeviceType(nullptr); }},
        {"GuiMapCenter::IsChannelPort",
         [&] { return !GuiMapCenter::Instance()->IsChannelPort("Port-channel1"); }},
        {"GuiMapCenter::SwichPortisSubIf",
         [&] { return !GuiMapCenter::Instance()->SwichPortisSubIf("Gi0/1.10", text) && text == "kept"; }},
    };
    for (const DefaultCase& c : cases) {
        // The checks give only true or false, so the trace is what names the failing operation.
        // EXPECT lets the remaining rows run after a failure.
        SCOPED_TRACE(c.operation);
        EXPECT_TRUE(c.answersDefault());
    }
    // Refresh touched nothing in the folder it was given.
    EXPECT_TRUE(fs::is_empty(vexa::test::TempDir()));

    // The default objects are kept, and nothing was found to destroy.
    EXPECT_EQ(GuiMapViewerCenter::Instance(), viewer);
    EXPECT_EQ(OVGraphicsCenter::Instance(), graphics);
    // No lookup has found an implementation, so the flag is still false and Destroy answers
    // without calling OnDestroy.
    EXPECT_FALSE(GuiMapViewerCenter::Destroy());
    EXPECT_FALSE(OVGraphicsCenter::Destroy());
    EXPECT_FALSE(GuiResCenter::Destroy());
    // Destroy frees nothing, so the same default object must still be there after it.
    EXPECT_EQ(GuiMapViewerCenter::Instance(), viewer);
}

// The name form answers true unless the name is the property bar's device; then the record form answers,
// given a zeroed record holding the value.
TEST(LocatorDefaults, UpdatePropertyBarDelegatesForThePropertyBarsDevice) {
    // Overrides the record form to log what reaches it. That override hides the name form, hence
    // the using declaration, which makes it callable again. The object is used directly and is not
    // registered, so the shared default centre stays as it was for other tests.
    class Recording : public GuiCenter {
    public:
        bool UpdatePropertyBar(GuiMsgParam& param) override {
            records.push_back(param);
            return answer;
        }
        using GuiCenter::UpdatePropertyBar;
        std::vector<GuiMsgParam> records;
        bool answer = false;
    } center;

    // The device name is kept outside the centre, so it applies both to this object and to the
    // default one used below.
    SetPropertybarDeviceName("core-1");
    EXPECT_TRUE(center.UpdatePropertyBar("edge-2", 9)) << "another device";
    EXPECT_TRUE(center.UpdatePropertyBar("CORE-1", 9)) << "names compare exactly";
    EXPECT_TRUE(center.records.empty());

    EXPECT_FALSE(center.UpdatePropertyBar("core-1", 7)) << "the record form's answer";
    // Turning the answer to true shows that the name form passes the record form's result on
    // instead of returning a fixed value.
    center.answer = true;
    EXPECT_TRUE(center.UpdatePropertyBar("core-1", -3));
    // Four calls were made by name but only the two for "core-1" may leave a record, with values 7
    // and -3 in call order. The count is asserted because the lines below index into the vector.
    ASSERT_EQ(center.records.size(), 2u);
    EXPECT_EQ(center.records[0].message, 0);
    EXPECT_EQ(center.records[0].value, 7);
    EXPECT_EQ(center.records[1].value, -3);

    // The default object takes the same path and ends at its record form's false.
    EXPECT_FALSE(GuiCenter::Instance()->UpdatePropertyBar("core-1", 1));
    EXPECT_TRUE(GuiCenter::Instance()->UpdatePropertyBar("edge-2", 1));
    // Set again so that "core-1" does not remain for later tests in this process.
    SetPropertybarDeviceName("");
}

// Each override answers differently from the default, true instead of false or "Map3" instead of
// empty text, so a result shows which object gave it.
class ViewerImpl : public GuiMapViewerCenter {
public:
    bool Init(vexa::ui::CDocTemplate*) override { return true; }
    std::string GetNewMapDefaultName(int kind) override { return "Map" + std::to_string(kind); }

protected:
    bool OnDestroy() override { return true; }
};

// An accessor is a plain function pointer and cannot capture, so the test passes its object
// through this global.
ViewerImpl* g_viewerImpl = nullptr;
// ResolveInstance casts the untyped pointer back to the entry type, so the conversion to that type
// must come before the one to void*.
void* ViewerAccessor() {
    return static_cast<GuiMapViewerCenter*>(g_viewerImpl);
}

TEST(LocatorRegistration, InstanceAnswersWhatTheAccessorReturns) {
    // The default object keeps its accessor to a local of this block. The child exits right after
    // the checks, so no other test looks that object up.
    InFreshProcess([] {
        GuiMapViewerCenter* kept = GuiMapViewerCenter::Instance();
        ASSERT_NE(kept, nullptr);

        ViewerImpl impl; // owned by the registering side, outlives every call below
        // Set before the lookups below: while this pointer is null the accessor returns null, and
        // Instance would go on answering the default object.
        g_viewerImpl = &impl;
        kept->SetInstance(&ViewerAccessor);

        // This lookup also sets the found flag, without which Destroy further down would answer
        // false.
        EXPECT_EQ(GuiMapViewerCenter::Instance(), &impl);
        EXPECT_TRUE(GuiMapViewerCenter::Instance()->Init(nullptr));
        EXPECT_EQ(GuiMapViewerCenter::Instance()->GetNewMapDefaultName(3), "Map3");
        // What the implementation leaves alone keeps its default.
        EXPECT_TRUE(GuiMapViewerCenter::Instance()->GetDefaultMapFolder().empty());
        // A pointer taken before registration still names the default object.
        EXPECT_FALSE(kept->Init(nullptr));
        // Destroy now asks the implementation.
        EXPECT_TRUE(GuiMapViewerCenter::Destroy());
        // Other entries are untouched.
        EXPECT_FALSE(OVGraphicsCenter::Destroy());
        EXPECT_FALSE(OVGraphicsCenter::Instance()->Refresh("x/", false));
    });
}

// Finds the fixture library beside the running test program, so the result does not depend on the
// working directory.
std::string ProviderPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "libovadaptor_test_provider.so").string();
}

// Replaces the former contents of the file. The stream is a temporary that closes at the end of
// the statement, so the text is written out before the caller's next lookup.
void WriteDllsIni(const std::string& body) {
    fs::create_directories(vexa::test::RootDir() + "/conf");
    std::ofstream(vexa::test::RootDir() + "/conf/fix_Dlls.ini") << body;
}

TEST(LocatorDllsIni, ALibraryNamedThereIsNeverLoaded) {
    const std::string provider = ProviderPath();
    // Without this check a missing library would let the test pass for the wrong reason, since
    // nothing could have been loaded.
    ASSERT_TRUE(fs::exists(provider)) << provider;
    // Names the library by full path for two entries and by bare file name for the third, so both
    // ways of writing it are tried.
    WriteDllsIni("[Dll_Names]\nGuiMapViewer=" + provider + "\nGuiMap=" + provider +
                 "\nOVGraphics=libovadaptor_test_provider.so\n");

    // The second round would show a registration that a load during the first round had left
    // behind.
    for (int call = 0; call < 2; ++call) {
        EXPECT_TRUE(GuiMapViewerCenter::Instance()->GetNewMapDefaultName(1).empty());
        EXPECT_FALSE(GuiMapCenter::Instance()->IsChannelPort("Po1"));
        EXPECT_FALSE(OVGraphicsCenter::Instance()->CleanupData());
    }
    // The fixture sets this variable in its load-time constructor, so its absence means that
    // constructor did not run in this process.
    EXPECT_EQ(std::getenv("VEXA_TEST_PROVIDER_LOADED"), nullptr);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the probe does
    // not itself load it and null means it is absent.
    EXPECT_EQ(dlopen(provider.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(LocatorDllsIni, TheFixtureLibraryRegistersWhenLoaded) {
    // Shows the test above would notice a load: loading the fixture does register.
    InFreshProcess([] {
        // The handle is never closed, because the accessor registered by the library is code
        // inside it and must stay mapped for the lookup below.
        ASSERT_NE(dlopen(ProviderPath().c_str(), RTLD_NOW), nullptr) << dlerror();
        EXPECT_NE(std::getenv("VEXA_TEST_PROVIDER_LOADED"), nullptr);
        // The answer "provided" shows that the library stored its accessor in the same default
        // object that this program asks.
        EXPECT_EQ(GuiMapViewerCenter::Instance()->GetNewMapDefaultName(1), "provided");
    });
}

// Reaches the library-name lookup an entry keeps for the family's configuration.
class KeyProbe : public COVAdaptorBase {
public:
    explicit KeyProbe(std::string key) : m_key(std::move(key)) {}
    using COVAdaptorBase::GetDllName;

protected:
    // The base class builds its default name from this key too, so one override steers both the
    // settings lookup and the fallback.
    std::string GetDllKey() const override { return m_key; }

private:
    std::string m_key;
};

TEST(LocatorDllsIni, DllNameComesFromTheIniElseKeyDotDll) {
    // Must come before the file is written here, and needs a root folder that holds no settings
    // file from an earlier test.
    EXPECT_EQ(KeyProbe("GuiMapViewer").GetDllName(), "GuiMapViewer.dll"); // no ini at all
    // For GuiMap the lookup yields "MapEditor.dll", which is returned as it stands. For GuiDataset
    // the value is empty, so GetDllName falls back to the key with ".dll" added.
    WriteDllsIni("[Dll_Names]\nGuiMap=MapEditor.dll\nGuiDataset=\n");
    struct {
        const char* key;
        const char* name;
    } const cases[] = {
        {"GuiMap", "MapEditor.dll"},      // mapped
        {"GuiDataset", "GuiDataset.dll"}, // empty value
        {"OVGraphics", "OVGraphics.dll"}, // key missing
        {"", ".dll"},                     // entries without a key
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyProbe(c.key).GetDllName(), c.name) << c.key;
}

} // namespace
