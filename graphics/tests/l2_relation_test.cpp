// Switch ports join their switches when the page's relation index is built, and a moved switch moves
// the text boxes linked to its live ports.

#include "graphics/text/comp_text_ex.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <set>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

class L2Relation : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;

    // A port filed on the page with its parent id only, as a page read from a file holds it.
    CCompSwitchPort* LoosePort(int parentId, const char* name) {
        auto* port = new CCompSwitchPort();
        port->SetPortName(name);
        page.AddCreatedComponent(port, true, true);
        port->SetParentCompID(parentId);
        return port;
    }
};

} // namespace

TEST_F(L2Relation, PortsJoinTheSwitchTheirParentIdNames) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 100));
    auto* device = new CCompDevice(1000);
    page.AddCreatedComponent(device, true, true);
    CCompSwitchPort* p1 = LoosePort(static_cast<int>(sw->GetObjectID()), "p1");
    CCompSwitchPort* p2 = LoosePort(static_cast<int>(sw->GetObjectID()), "p2");
    CCompSwitchPort* stray = LoosePort(static_cast<int>(device->GetObjectID()), "p3");
    LoosePort(0, "p4");

    // A partial build takes only the ports of its set.
    const std::set<CDrawObject*> only{p2};
    page.BuildCompRelationship(&only);
    EXPECT_EQ(sw->GetPorts(), (std::vector<CCompSwitchPort*>{p2}));

    page.BuildCompRelationship(nullptr);
    EXPECT_EQ(sw->GetPorts(), (std::vector<CCompSwitchPort*>{p2, p1}));
    EXPECT_EQ(stray->GetParentCompID(), static_cast<int>(device->GetObjectID()));
}

TEST_F(L2Relation, MovingASwitchMovesTextBoxesLinkedToItsLivePorts) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* live = l2test::AddPort(page, sw, "p1", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* gone = l2test::AddPort(page, sw, "p2", 0, 1, CRect(30, 0, 40, 7));
    live->SetDevNmgrID("sw:p1");
    gone->SetDevNmgrID("sw:p2");
    gone->SetDeleted(1);

    auto addBox = [this](const char* linkTo) {
        auto* box = new CCompTextEx();
        box->SetNormalRect(CRect(300, 300, 400, 340));
        box->SetDevLinkTo(linkTo);
        box->SetLinkPoint(CPoint(50, 50));
        page.AddCreatedComponent(box, true, true);
        return box;
    };
    CCompTextEx* toLive = addBox("sw:p1");
    CCompTextEx* toGone = addBox("sw:p2");
    page.BuildCompRelationship(nullptr);

    const CRect area = page.OffsetLinkPoint(sw, CSize(10, 5), 1.0);
    EXPECT_NE(toLive->GetLinkPoint(), CPoint(50, 50));
    EXPECT_EQ(toGone->GetLinkPoint(), CPoint(50, 50));
    EXPECT_FALSE(area.IsRectEmpty());
}
