// What a page keeps of its devices and labels across a save and a read, in both page formats, and the
// page's last drawn device.
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/layer/layer.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_version.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;
using vexa::ui::CRect;

namespace {

// Each test starts with the graphics module initialised and the maps directory in place, since the
// pages are saved there. TearDown sets the current map version back to the one for new pages, so
// that a version left by one test does not reach the next.
class PageStore : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        std::filesystem::create_directories(TempPath("maps"));
    }
    void TearDown() override { SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT); }

    // The page takes over the device, and the returned pointer is only for looking at it. With the
    // first flag true the page gives the device the next free id, and with the second true it goes
    // on top of the list, so the order of the calls is the order of the list.
    static CCompDevice* AddDevice(CNetMap& page, int16_t type, int state, int x = 0) {
        auto* d = new CCompDevice(type);
        d->SetNormalRect(CRect(x, 0, x + 40, 40));
        d->SetState(state);
        page.AddCreatedComponent(d, true, true);
        return d;
    }
    // The head is loaded before the body. The checks are EXPECT because a gtest ASSERT cannot be
    // used in a function that returns a value, so a failed load still hands back a page and the
    // caller's comparison fails as well.
    static std::unique_ptr<CNetMap> Read(const std::string& path) {
        auto back = std::make_unique<CNetMap>();
        back->SetFullName(path);
        EXPECT_TRUE(back->LoadHead());
        EXPECT_TRUE(back->Load());
        return back;
    }
    static std::vector<int> States(const CNetMap& page) {
        std::vector<int> out;
        for (const CCompBase* c : page.GetComponentList())
            out.push_back(c->GetState());
        return out;
    }
};

// A monitored device's state: alarm 0x1000, up 0x100, down 0x200, unstable 0x400, normal 1, failed
// check 0x40. Read back, the monitoring bits are gone and the normal bit is back unless the check failed;
// a LAN, which is never monitored, keeps what it had.
struct StateCase {
    int16_t type;
    int saved;
    // The whole state expected after a read, compared for equality, so a stray bit left behind
    // fails the case too.
    int read;
};
// 0x1101 is alarm, up and normal, and only the normal bit stays. 0x200 has no normal bit and gains
// it. 0x1140 is alarm, up and failed check, so 0x40 stays alone and normal is not added. The 1007
// row is the LAN, which comes back unchanged.
constexpr StateCase kStates[] = {
    {1000, 0x1101, 0x1},  {1000, 0x200, 0x1},     {1009, 0x1400, 0x1},
    {1000, 0x1140, 0x40}, {1007, 0x1101, 0x1101},
};

TEST_F(PageStore, MonitoringStateIsClearedByTheXmlRead) {
    CNetMap page;
    const std::string path = TempPath("maps/monitored.vexa");
    page.SetFullName(path);
    int x = 0;
    for (const StateCase& c : kStates)
        AddDevice(page, c.type, c.saved, x += 50);
    ASSERT_TRUE(page.Save());

    auto back = Read(path);
    std::vector<int> expected;
    for (const StateCase& c : kStates)
        expected.push_back(c.read);
    EXPECT_EQ(States(*back), expected);
}

TEST_F(PageStore, MonitoringStateIsClearedByTheLineTextRead) {
    std::ostringstream body;
    body << "14 1 0 800 600 16777215 42 1.0 1\n!Old\n<!Txt!>\n[END]\n0\n";
    uint32_t id = 0;
    for (const StateCase& c : kStates) {
        CCompDevice d(c.type);
        // These devices never join a page, so nothing else gives them an id. The ids run from 1 to
        // 5, and the left edge follows from them: id 3 sits at 150.
        d.SetObjectID(++id);
        const int x = static_cast<int>(id) * 50;
        d.SetNormalRect(CRect(x, 0, x + 40, 40));
        d.SetState(c.saved);
        d.Save(body);
    }
    body << "OV-OBJ-CATEGORY-SEPARATOR\n";
    const std::string path = TempPath("maps/old.vexa");
    WriteFile(path, body.str());

    auto back = Read(path);
    std::vector<int> expected;
    for (const StateCase& c : kStates)
        expected.push_back(c.read);
    EXPECT_EQ(States(*back), expected);
}

// Monitoring labels (kinds 7, 8, 9, 13 and 28) are made while monitoring and never stored; every other
// label, the IP SLA kinds among them, is.
TEST_F(PageStore, MonitoringLabelsAreNotSaved) {
    CNetMap page;
    const std::string path = TempPath("maps/labels.vexa");
    page.SetFullName(path);
    CCompDevice* device = AddDevice(page, 1000, 1);
    // The device has id 1, so the labels take ids 2 to 9 in this order. Stored and unstored kinds
    // are mixed, which leaves a gap in the ids once the monitoring labels are dropped.
    for (int kind : {1, 7, 8, 9, 13, 28, 30, 5}) {
        auto* label = new CCompLabel(CRect(0, 50, 40, 64));
        label->SetValueType(kind);
        label->SetParentCompID(static_cast<int>(device->GetObjectID()));
        label->SetValueString("v" + std::to_string(kind));
        page.AddCreatedComponent(label, true, true);
    }
    ASSERT_TRUE(page.Save());

    auto back = Read(path);
    std::vector<int> kinds;
    std::vector<uint32_t> ids;
    for (CCompBase* c : back->GetComponentList()) {
        ids.push_back(c->GetObjectID());
        if (auto* label = dynamic_cast<CCompLabel*>(c))
            kinds.push_back(label->GetValueType());
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 30, 5}));
    // Kind 1 had id 2, kind 30 had id 8 and kind 5 had id 9; ids 3 to 7 belonged to the labels
    // left out and are not closed up.
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 8, 9})) << "the others keep their ids";
    const std::string text = ReadFile(path);
    // A reader could drop the labels as well, so the file itself is searched. The closing bracket
    // keeps 7 from matching a longer number that starts with 7.
    EXPECT_EQ(text.find("<ValueType>7<"), std::string::npos);
    EXPECT_EQ(text.find("<ValueType>28<"), std::string::npos);
}

TEST_F(PageStore, LastDeviceIsTheTopmostOneDrawn) {
    CNetMap page;
    EXPECT_EQ(page.GetLastDevice(), nullptr);
    CCompDevice* first = AddDevice(page, 1000, 1);
    EXPECT_EQ(page.GetLastDevice(), first);
    CCompDevice* second = AddDevice(page, 1009, 1, 100);
    auto* link = new CLinkLine(0);
    page.AddCreatedComponent(link, true, true);
    auto* label = new CCompLabel(CRect(0, 50, 40, 64));
    label->SetValueType(1);
    page.AddCreatedComponent(label, true, true);
    EXPECT_EQ(page.GetLastDevice(), second) << "links and labels above it are no devices";

    second->SetDeleted(1);
    EXPECT_EQ(page.GetLastDevice(), first) << "a deleted device is not drawn";
    // The device is restored first, so that the null below can come only from the hidden layer.
    second->SetDeleted(0);
    page.FindLayer(second->GetLayerID())->SetVisiable(false);
    EXPECT_EQ(page.GetLastDevice(), nullptr) << "both devices lie on the hidden device layer";
    second->SetAlwaysVisible(1);
    EXPECT_EQ(page.GetLastDevice(), second) << "an always-visible device shows on a hidden layer";
}

} // namespace
