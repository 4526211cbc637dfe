// The in-place edit box over labels, driven headlessly, and the page's device and port renames it uses.

#include "graphics/comp/comp_device.h"
#include "graphics/edit/embed_edit.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CWnd;

namespace {

// Fixture for the edit box that opens over a label. The view is the parent window and records the
// three messages listed in SetUp, the page holds two devices R1 and R2, and the message box
// service keeps what was asked and is given its replies in advance. Tests add labels and links,
// open a box with Start, type into it and end it with Commit.
class EmbedEditTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 300, 200), 0, vexa::ui::WS_VISIBLE));
        for (uint32_t msg : {CEmbedEdit::WM_EDIT_REFUSED, CEmbedEdit::WM_DEVICE_NAME_COMMITTED,
                             CEmbedEdit::WM_PAGE_CHANGED})
            view.OnMessage(msg, [this, msg](vexa::ui::Message& m) {
                received.push_back(msg);
                if (msg == CEmbedEdit::WM_DEVICE_NAME_COMMITTED)
                    committedDevice = reinterpret_cast<CCompDevice*>(m.wParam);
                return vexa::ui::LRESULT(0);
            });
        page.SetParentWnd(&view);
        r1 = AddDevice("R1");
        r2 = AddDevice("R2");
    }
    void TearDown() override {
        // A box that has ended its edit deletes itself only when events run, so pending events are
        // handled while the view and the page still exist.
        vexa::ui::testing::PumpEvents();
        page.SetParentWnd(nullptr);
        UiTest::TearDown();
    }

    CCompDevice* AddDevice(const std::string& name) {
        auto* d = new CCompDevice(1000);
        d->SetDevNmgrID(name);
        d->SetNormalRect(CRect(0, 0, 40, 40));
        page.AddCreatedComponent(d, true, true);
        return d;
    }
    // Adds a label whose value and alias start out equal. The tests use value type 1 for a device
    // name, 5 for an interface address, 6 for a port name, 3 for a plain value and 33 for an
    // information text. The parent is the object the label belongs to: the device, or for a port
    // label the link line.
    CCompLabel* AddLabel(int valueType, const std::string& device, const std::string& port, const std::string& value,
                         uint32_t parent) {
        auto* l = new CCompLabel(CRect(10, 10, 60, 25));
        l->SetValueType(valueType);
        l->SetDeviceName(device);
        l->SetPortName(port);
        l->SetValueString(value);
        l->SetValueAlias(value);
        l->SetParentCompID(static_cast<int>(parent));
        page.AddCreatedComponent(l, true, true);
        return l;
    }
    // End 0 is named R1 whatever a is, so pass r1 as a unless the name is set again afterwards.
    // End 1 takes its names from the arguments.
    CLinkLine* AddLink(CCompBase* a, const std::string& portA, CCompBase* b, const std::string& devB,
                       const std::string& portB) {
        auto* link = new CLinkLine(0);
        link->SetLinkComp(0, a->GetObjectID(), -1);
        link->SetLinkComp(1, b->GetObjectID(), -1);
        link->SetDevName(0, "R1");
        link->SetPortName(0, portA.c_str());
        link->SetDevName(1, devB.c_str());
        link->SetPortName(1, portB.c_str());
        page.AddCreatedComponent(link, true, true);
        return link;
    }
    // A box over the label, registered with the test's pointer.
    CEmbedEdit* Start(CCompLabel* label, uint32_t firstKey, CRect rect = CRect(10, 10, 60, 30)) {
        // No earlier box may still be open here: the pointer would be overwritten and the old box
        // lost. firstKey decides how the text and the caret begin.
        box = new CEmbedEdit(&view, rect, 77, label, firstKey);
        // Gives the box the address of this pointer, which it sets to null when it deletes itself.
        // Tests check for null to see that it closed.
        box->SetThis(&box);
        return box;
    }
    void Type(const std::string& text) {
        // The cast keeps a character above 127 from being sign-extended into a huge wParam.
        for (char c : text)
            box->SendMessage(vexa::ui::WM_CHAR, static_cast<unsigned char>(c));
    }
    // Ends the edit with Enter and lets the box close.
    void Commit() {
        // Enter only ends the edit; the box deletes itself during PumpEvents. After Commit the box
        // pointer is null and must not be used.
        box->SendMessage(vexa::ui::WM_CHAR, vexa::ui::VK_RETURN);
        vexa::ui::testing::PumpEvents();
    }
    bool Received(uint32_t msg) const { return std::find(received.begin(), received.end(), msg) != received.end(); }
    // Returns the texts of the messages asked so far and checks the caption of each on the way, so
    // a wrong caption fails whichever test calls it.
    std::vector<std::string> Asked() const {
        std::vector<std::string> texts;
        for (const auto& r : services->messageBox.asked) {
            EXPECT_EQ(r.caption, "Orvant Corrin");
            texts.push_back(r.text);
        }
        return texts;
    }

    CWnd view;
    CNetMap page;
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CEmbedEdit* box = nullptr;
    std::vector<uint32_t> received;
    // Keeps the last device sent; clearing received does not reset it.
    CCompDevice* committedDevice = nullptr;
};

} // namespace

TEST_F(EmbedEditTest, StartKeysDecideCaretAndText) {
    CCompLabel* label = AddLabel(3, "R1", "", "value", r1->GetObjectID());
    Start(label, 'A');
    EXPECT_EQ(box->GetWindowText(), "A") << "a typed first key replaces the text";
    // The box is closed without Enter, so the label still reads value for the next start and the
    // test has to delete the box itself.
    box->DestroyWindow();
    delete box;

    Start(label, vexa::ui::VK_BACK);
    EXPECT_EQ(box->GetWindowText(), "valu");
    box->DestroyWindow();
    delete box;

    Start(label, vexa::ui::VK_SPACE);
    int start = -1, end = -1;
    box->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5) << "the navigation keys select everything";
    box->DestroyWindow();
    delete box;

    Start(label, 1);
    box->GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
    box->SendMessage(vexa::ui::WM_KEYDOWN, vexa::ui::VK_LEFT);
    EXPECT_EQ(box->GetCaretPos(), 4) << "started with 1, arrows move the caret";
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->SendMessage(vexa::ui::WM_GETDLGCODE), vexa::ui::DLGC_WANTALLKEYS);
    // The caret stands at 4 after the arrow key, so X goes in before the last letter and value
    // becomes valuXe.
    Type("X");
    Commit();
    EXPECT_EQ(box, nullptr) << "the box deleted itself and cleared the creator's pointer";
    EXPECT_EQ(label->GetValueString(), "valuXe");
    EXPECT_TRUE(Received(CEmbedEdit::WM_PAGE_CHANGED));
}

TEST_F(EmbedEditTest, NavigationKeyEndsABoxStartedByAKey) {
    CCompLabel* label = AddLabel(3, "R1", "", "value", r1->GetObjectID());
    Start(label, 'Q');
    box->SendMessage(vexa::ui::WM_KEYDOWN, vexa::ui::VK_DOWN);
    // Read before events run, because PumpEvents lets the box delete itself.
    EXPECT_EQ(box->GetEndKey(), vexa::ui::VK_DOWN);
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(label->GetValueString(), "Q");
}

TEST_F(EmbedEditTest, SystemCharactersAreSwallowedOtherKeysPass) {
    CCompLabel* label = AddLabel(3, "R1", "", "value", r1->GetObjectID());
    Start(label, 1);
    constexpr uint32_t kSysChar = 0x0106;
    vexa::ui::Message sys(kSysChar, 'f');
    EXPECT_TRUE(CWnd::PreTranslateChain(box, sys)) << "Alt with a key stops at the box";
    for (uint32_t msg : {vexa::ui::WM_CHAR, vexa::ui::WM_KEYDOWN}) {
        vexa::ui::Message key(msg, 'f');
        EXPECT_FALSE(CWnd::PreTranslateChain(box, key)) << msg;
    }
    Commit();
    EXPECT_EQ(label->GetValueString(), "value");
}

TEST_F(EmbedEditTest, EscapeRestoresTheStartingText) {
    CCompLabel* label = AddLabel(1, "R1", "", "R1", r1->GetObjectID());
    Start(label, 'Z');
    Type("zz");
    // Escape puts R1 back in place of Zzz and then ends the edit through the commit, not around
    // it, which is why the name message still arrives.
    box->SendMessage(vexa::ui::WM_CHAR, vexa::ui::VK_ESCAPE);
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(label->GetValueString(), "R1");
    EXPECT_EQ(r1->GetDevNmgrID(), "R1");
    EXPECT_TRUE(Received(CEmbedEdit::WM_DEVICE_NAME_COMMITTED)) << "an unchanged name is committed as it is";
    EXPECT_EQ(committedDevice, r1);
    // The device's own name is not taken for a duplicate.
    EXPECT_TRUE(Asked().empty());
}

TEST_F(EmbedEditTest, RefusedDeviceNamesLeaveTheLabelAlone) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"R2", "Device of the same name already exists in the Vexa, please enter another name."},
        {"   ", "The name can not be empty."},
    };
    for (const auto& c : cases) {
        CCompLabel* label = AddLabel(1, "R1", "", "R1", r1->GetObjectID());
        // The reply must be queued before the edit ends, since the box asks during the commit.
        services->messageBox.answers.push_back(vexa::ui::IDOK);
        received.clear();
        services->messageBox.asked.clear();
        Start(label, 1);
        // Start key 1 leaves the caret at the end, so everything is selected first and the typed
        // text replaces R1 instead of following it.
        box->SetSel(0, -1);
        Type(c.typed);
        Commit();
        EXPECT_EQ(Asked(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(label->GetDeviceName(), "R1") << c.typed;
        EXPECT_EQ(label->GetValueString(), "R1") << c.typed;
        EXPECT_EQ(r1->GetDevNmgrID(), "R1") << c.typed;
        EXPECT_TRUE(Received(CEmbedEdit::WM_EDIT_REFUSED)) << c.typed;
        EXPECT_FALSE(Received(CEmbedEdit::WM_DEVICE_NAME_COMMITTED)) << c.typed;
    }
}

TEST_F(EmbedEditTest, AcceptedDeviceNameRenamesEverywhere) {
    CCompLabel* label = AddLabel(1, "R1", "", "R1", r1->GetObjectID());
    CLinkLine* link = AddLink(r1, "e0", r2, "R2", "e1");
    link->SetDevName(0, "r1"); // names compare without letter case
    // The port label's parent is the link and its device name is in lower case, so it takes the
    // new name only if the rename covers labels of links and ignores case.
    CCompLabel* portLabel = AddLabel(6, "r1", "e0", "e0", link->GetObjectID());
    page.BuildCompRelationship(nullptr);
    Start(label, 1);
    box->SetSel(0, -1);
    // The leading blanks are trimmed before the name is stored.
    Type("  Core");
    Commit();
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(r1->GetDevNmgrID(), "Core");
    EXPECT_EQ(label->GetDeviceName(), "Core");
    EXPECT_EQ(label->GetValueString(), "Core");
    EXPECT_EQ(link->GetDevName(0), "Core");
    EXPECT_EQ(link->GetDevName(1), "R2");
    EXPECT_EQ(portLabel->GetDeviceName(), "Core");
    EXPECT_EQ(committedDevice, r1);
    EXPECT_TRUE(Received(CEmbedEdit::WM_PAGE_CHANGED));
    EXPECT_TRUE(page.IsModified());
}

TEST_F(EmbedEditTest, SwitchAndSitePortLabelsCannotChange) {
    auto* port = new CCompBase(1023);
    page.AddCreatedComponent(port, true, true);
    auto* site = new CCompBase(74);
    page.AddCreatedComponent(site, true, true);
    CLinkLine* toPort = AddLink(r1, "Gi0/1", port, "SW", "p-channel1");
    CLinkLine* toSite = AddLink(r1, "Gi0/2", site, "Site", "s1");

    CCompLabel* switchLabel = AddLabel(6, "SW", "p-channel1", "p-channel1", toPort->GetObjectID());
    Start(switchLabel, 1);
    // The box shows the short form po1 for p-channel1. On commit the long form is rebuilt before
    // the comparison; po1 itself would look like a change and bring up the refusal.
    EXPECT_EQ(box->GetWindowText(), "po1");
    Commit();
    EXPECT_TRUE(Asked().empty()) << "unchanged after turning po back into p-channel";
    EXPECT_EQ(switchLabel->GetValueString(), "p-channel1");

    const struct {
        CCompLabel* label;
        const char* message;
    } cases[] = {
        {switchLabel, "Switch port label can not be changed."},
        {AddLabel(6, "Site", "S1", "s1", toSite->GetObjectID()), "Site port label can not be changed."},
    };
    for (const auto& c : cases) {
        services->messageBox.asked.clear();
        services->messageBox.answers.push_back(vexa::ui::IDOK);
        Start(c.label, 'x');
        Commit();
        EXPECT_EQ(Asked(), std::vector<std::string>{c.message});
        EXPECT_NE(c.label->GetValueString(), "x");
    }
    EXPECT_EQ(toPort->GetPortName(1), "p-channel1");
}

TEST_F(EmbedEditTest, PortRenameAndEmptyPortName) {
    CLinkLine* link = AddLink(r1, "Gi0/1", r2, "R2", "Gi0/9");
    // The label spells the port gi0/1 and the link Gi0/1; the rename must still find end 0 and
    // leave end 1 alone.
    CCompLabel* label = AddLabel(6, "R1", "gi0/1", "Gi0/1", link->GetObjectID());
    Start(label, 1);
    box->SetSel(0, -1);
    Type("Gi0/2");
    Commit();
    EXPECT_EQ(link->GetPortName(0), "Gi0/2");
    EXPECT_EQ(link->GetPortName(1), "Gi0/9");
    EXPECT_EQ(label->GetPortName(), "Gi0/2");
    EXPECT_EQ(label->GetValueString(), "Gi0/2");

    services->messageBox.answers.push_back(vexa::ui::IDOK);
    // Starting with Backspace drops one character and leaves Gi0/; selecting all and deleting then
    // empties the box.
    Start(label, vexa::ui::VK_BACK);
    box->SetSel(0, -1);
    box->SendMessage(vexa::ui::WM_CHAR, vexa::ui::VK_BACK);
    Commit();
    EXPECT_EQ(Asked(), std::vector<std::string>{"Device port name can not be empty."});
    EXPECT_EQ(label->GetPortName(), "Gi0/2");
}

TEST_F(EmbedEditTest, InterfaceAddressMustBeValid) {
    CCompLabel* label = AddLabel(5, "R1", "e0", "10.0.0.1", r1->GetObjectID());
    Start(label, 1);
    box->SetSel(0, -1);
    Type("10.0.0.300");
    Commit();
    EXPECT_EQ(label->GetValueString(), "10.0.0.1");
    EXPECT_TRUE(Asked().empty()) << "dropped silently";
    Start(label, 1);
    box->SetSel(0, -1);
    Type("10.0.0.3");
    Commit();
    EXPECT_EQ(label->GetValueString(), "10.0.0.3");
}

TEST_F(EmbedEditTest, AliasEditsTheAlias) {
    CCompLabel* label = AddLabel(3, "R1", "", "value", r1->GetObjectID());
    label->SetValueAlias("alias");
    label->SetShowAlias(1);
    Start(label, 1);
    EXPECT_EQ(box->GetWindowText(), "alias");
    Type("2");
    Commit();
    EXPECT_EQ(label->GetValueAlias(), "alias2");
    EXPECT_EQ(label->GetValueString(), "value");
}

TEST_F(EmbedEditTest, LabelOffThePageIsLeftUnchanged) {
    // This label lives on the stack and is never added to the page. It has to outlive the box,
    // which Commit closes before the test returns.
    CCompLabel loose(CRect(0, 0, 10, 10));
    loose.SetValueType(3);
    loose.SetValueString("v");
    Start(&loose, 'n');
    Commit();
    EXPECT_EQ(loose.GetValueString(), "v");
}

TEST_F(EmbedEditTest, TypingWidensTheBoxUpToTheParentsEdge) {
    CCompLabel* label = AddLabel(3, "R1", "", "", r1->GetObjectID());
    Start(label, 1, CRect(200, 10, 240, 30));
    Type("ab");
    const int narrow = box->GetBoxRect().right;
    Type(std::string(60, 'W'));
    // The view is 300 wide, so 60 wide letters in a box that starts at 200 would run past its
    // edge; the right side stops there.
    EXPECT_EQ(box->GetBoxRect().right, 300);
    // QRect::right() is the last pixel inside, one less than the CRect side.
    EXPECT_EQ(box->GetWidget()->geometry().right() + 1, 300);
    EXPECT_GE(narrow, 240);
    Commit();
}

TEST_F(EmbedEditTest, DeviceLabelsAreLimitedTo64) {
    CCompLabel* label = AddLabel(1, "R1", "", "R1", r1->GetObjectID());
    Start(label, 1);
    EXPECT_EQ(box->GetLimitText(), 64);
    box->DestroyWindow();
    delete box;
}

TEST_F(EmbedEditTest, RenamesIgnoreWrongKindsAndCase) {
    CLinkLine* link = AddLink(r1, "E0", r2, "R2", "e1");
    CCompLabel* info = AddLabel(33, "R1", "", "type", r1->GetObjectID());
    CCompLabel* other = AddLabel(3, "R1", "", "other", r1->GetObjectID());
    page.BuildCompRelationship(nullptr);
    page.ChangeDeviceName(static_cast<int>(link->GetObjectID()), "Nope"); // not a device
    EXPECT_EQ(r1->GetDevNmgrID(), "R1");
    page.ChangeDeviceName(static_cast<int>(r1->GetObjectID()), "Edge");
    // An information label takes the new device name but keeps its own text.
    EXPECT_EQ(info->GetDeviceName(), "Edge");
    EXPECT_EQ(info->GetValueString(), "type");
    EXPECT_EQ(other->GetDeviceName(), "R1") << "neither a name nor an information label";
    EXPECT_EQ(link->GetDevName(0), "Edge");

    page.ChangePortName(static_cast<int>(r1->GetObjectID()), "Edge", "E0", "E5"); // not a link
    EXPECT_EQ(link->GetPortName(0), "E0");
    // The id picks the link and the device name picks the end. Names are compared without case, so
    // edge and e0 find Edge and E0, and the port at the other end stays e1.
    page.ChangePortName(static_cast<int>(link->GetObjectID()), "edge", "e0", "E5");
    EXPECT_EQ(link->GetPortName(0), "E5");
    EXPECT_EQ(link->GetPortName(1), "e1");
}
