// Port labels of a damaged page: an x offset far along or behind the link, read from the page, still
// places the label on the page when its device moves.

#include "graphics/geometry/int_convert.h"
#include "graphics/map/net_map_xml.h"
#include "graphics/module/graphics_module.h"
#include "map_ops_support.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

using vexa::ui::CRect;

namespace {

class LabelFarOffset : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

bool WithinPage(const CRect& r) {
    const int limit = kPageCoordinateLimit + 1000; // a label's own size past the limit
    return r.left >= -limit && r.top >= -limit && r.right <= limit && r.bottom <= limit;
}

} // namespace

TEST_F(LabelFarOffset, PortLabelReadWithAFarOffsetFollowsItsDeviceOntoThePage) {
    // The text of the XOffset element in the page, and a second link end far off the page's origin.
    const std::string offsets[] = {"-1e30", "-1e9", "-3.4e38", "-inf"};
    for (const std::string& offset : offsets) {
        SCOPED_TRACE(offset);
        CNetMap written;
        CCompDevice* a = mapops::AddDevice(written, "R1", CRect(0, 0, 40, 40));
        CCompDevice* b = mapops::AddDevice(written, "R2", CRect(300, 200, 340, 240));
        CCompLabel* ends[2];
        mapops::AddLinkWithPortLabels(written, a, b, "e0", "e1", ends);
        CMarkup out;
        NetMapXml::Write(written, out);
        std::string doc = out.GetDoc();
        for (std::size_t at = doc.find("<XOffset>"); at != std::string::npos;
             at = doc.find("<XOffset>", at + 1))
            doc.replace(at + 9, doc.find("</XOffset>", at) - at - 9, offset);

        CNetMap page;
        CMarkup in;
        ASSERT_TRUE(in.SetDoc(doc));
        ASSERT_TRUE(NetMapXml::ReadBody(page, in));
        auto* device = dynamic_cast<CCompDevice*>(page.GetComponentByID(a->GetObjectID()));
        ASSERT_NE(device, nullptr);
        // A drag of the device by (5, 7): the device moves and its links and their labels follow.
        device->OnOffset(5, 7, 1.0);
        page.FollowMainComp(device, 1.0, nullptr, true);
        for (CCompLabel* written : ends) {
            auto* label = dynamic_cast<CCompLabel*>(page.GetComponentByID(written->GetObjectID()));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(WithinPage(label->GetNormalRect(1.0))) << label->GetNormalRect(1.0).left;
        }
        for (double zoom : {1.0, 64.0}) {
            auto dc = vexa::ui::CDC::CreateRecording();
            page.OnDraw(dc.get(), zoom, 1, false, false, false);
        }
    }
}
