// Texts, text boxes and notes inside whole pages: the XML page round trip and an older line-text page whose
// note names its devices.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_factory.h"
#include "graphics/drawing/draw_text.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_version.h"
#include "graphics/text/comp_text.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using vexa::test::TempPath;
using vexa::test::WriteFile;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Reading a page needs a maps directory and a creator for each component kind on it, so SetUp
// prepares both before the test body runs.
class TextPage : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(TempPath("maps"));
        // Creators are registered under class names, one for each kind that the pages below hold.
        // Only the device creator uses the code it is given.
        RegisterComponentCreator("CCompDevice",
                                 [](int16_t code) -> CCompBase* { return new CCompDevice(code); });
        RegisterComponentCreator("CCompText", [](int16_t) -> CCompBase* { return new CCompText(); });
        RegisterComponentCreator("CCompTextEx", [](int16_t) -> CCompBase* { return new CCompTextEx(); });
        RegisterComponentCreator("CCompTextMirel",
                                 [](int16_t) -> CCompBase* { return new CCompTextMirel(); });
    }
    void TearDown() override {
        ExitGraphics();
        // The map version is set through a free function and does not belong to the fixture
        // object, so it is put back here in case reading a page changed it.
        SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT);
    }
    // Gives the first component with the type code, or nullptr. The search ends at that first
    // match: if it is of another class than T, the cast yields nullptr and later components are
    // not tried.
    template <class T> static T* Find(CNetMap& map, int16_t type) {
        for (CCompBase* c : map.GetComponentList())
            if (c->GetType() == type)
                return dynamic_cast<T*>(c);
        return nullptr;
    }
};

} // namespace

TEST_F(TextPage, XmlPageKeepsEveryTextKind) {
    const std::string path = TempPath("maps/texts.vexa");
    CNetMap map;
    map.SetFullName(path);
    map.SetName("Texts");
    auto* device = new CCompDevice(1000);
    device->SetDevNmgrID("R1");
    device->SetNormalRect(CRect(300, 300, 340, 340));
    map.AddCreatedComponent(device, true, true);
    auto* text = new CCompText("plain <text> & more", CRect(10, 10, 120, 40));
    map.AddCreatedComponent(text, true, true);
    auto* box = new CCompTextEx();
    // The rectangle has to come before the link point: with no device linked yet, OnAdjustRect
    // puts the point 5 units inside the bottom right corner, here (215, 115), and would overwrite
    // one set earlier.
    box->OnAdjustRect(CRect(20, 60, 220, 120), 1.0);
    box->SetText("route\r\ntable");
    box->SetDevLinkTo("R1");
    box->SetLinkPoint(CPoint(320, 320));
    box->SetCompTextExType(1);
    map.AddCreatedComponent(box, true, true);
    auto* note = new CCompTextMirel();
    note->SetNormalRect(CRect(400, 10, 600, 110));
    note->SetTitle("Title");
    note->SetText("one\r\ntwo");
    // This number needs more than 32 bits, so a round trip that narrowed it would fail the
    // comparison below.
    note->SetObjectGuid(OVGuid2(1234567890123LL));
    CPoint offset(5, -5);
    note->SetLinkPointEx(static_cast<int>(device->GetObjectID()), offset);
    map.AddCreatedComponent(note, true, true);
    ASSERT_TRUE(map.Save());

    CNetMap back;
    back.SetFullName(path);
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    auto* t = Find<CCompText>(back, 52);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetDrawText()->GetText(), "plain <text> & more");
    EXPECT_EQ(t->GetLayerID(), 10u);
    auto* b = Find<CCompTextEx>(back, 61);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetText(), "route\r\ntable");
    EXPECT_EQ(b->GetDevLinkTo(), "R1");
    EXPECT_EQ(b->GetLinkPoint(), CPoint(320, 320));
    EXPECT_EQ(b->GetCompTextExType(), 1);
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(20, 60, 220, 120));
    auto* n = Find<CCompTextMirel>(back, 65);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetTitle(), "Title");
    EXPECT_EQ(n->GetText(), "one\r\ntwo");
    EXPECT_EQ(n->GetObjectGuid(), OVGuid2(1234567890123LL));
    // Anchors are keyed by object id, so this compares the device id used as key as well as the
    // offset.
    EXPECT_EQ(n->GetAnchors(), note->GetAnchors());
    EXPECT_EQ(n->GetNetMap(), &back);
}

TEST_F(TextPage, OlderLineTextNoteAnchorsItsDevicesOnceThePageIsRead) {
    CCompDevice device(1000);
    // Device and note serve here only to produce record text. Their ids are set by hand because
    // neither is added to a page.
    device.SetObjectID(3);
    device.SetDevNmgrID("R1");
    device.SetNormalRect(CRect(10, 20, 50, 60));
    std::string page = "13 1 0 800 600 255 88 0\n!Old\n<!Txt!>\n[END]\n0\n" + device.GetSave();
    CCompTextMirel note;
    note.SetObjectID(4);
    note.SetNormalRect(CRect(100, 100, 200, 150));
    std::string record = note.GetSave();
    // The older layout holds the device names between the identifier and the text.
    const size_t text = record.find("!\n0\n!\n[END]");
    // Stops with the record printed if its tail has another layout; inserting at npos would throw
    // std::out_of_range.
    ASSERT_NE(text, std::string::npos) << record;
    // Two entries, each with a name line and a line of three numbers. R1 is on the page as object
    // 3, while no device there is called Missing.
    record.insert(text, "2\n!R1\n0 0 1\n!Missing\n0 0 1\n");
    page += record + "OV-OBJ-CATEGORY-SEPARATOR\n";
    const std::string path = TempPath("maps/old_note.vexa");
    WriteFile(path, page);

    CNetMap map;
    map.SetFullName(path);
    ASSERT_TRUE(map.Load());
    auto* read = Find<CCompTextMirel>(map, 65);
    ASSERT_TRUE(read);
    // The R1 entry 0 0 1 becomes {0, 0, true} under id 3, and the Missing entry must leave no
    // anchor behind.
    const std::map<int, CCompTextMirel::_LinkInfo> expected = {{3, {0, 0, true}}};
    EXPECT_EQ(read->GetAnchors(), expected);
}
