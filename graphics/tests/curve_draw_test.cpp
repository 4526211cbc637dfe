// Drawing of the curved links: the path overlay's pens, branches, marks, "Failed" box and stacked log tips
// with the click answers they leave, layer-2 sub links, and the labels of the propagation and illustration
// links at their ends.
#include "graphics/comp/comp_device.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/link/propagation_link_bezier.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "networkmodel/path/path_node_log_entry.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_harness.h"

#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using link_test::Lines;
using link_test::Matching;
using Tip = std::pair<unsigned, const PathNodeLogEntry*>;

// A log entry that shows a tip.
class TipEntry : public ClonableLogEntry<TipEntry> {
public:
    // The one string serves as both the tip text and the HTML text, so a test controls everything
    // the entry shows.
    explicit TipEntry(std::string tip) : m_tip(std::move(tip)) {}
    std::string getTipInfo() const override { return m_tip; }
    std::string getHtmlInfo() const override { return m_tip; }

private:
    std::string m_tip;
};

// The numbers of a recorded call after its name, up to its end or the next "Pen(" or "Brush(".
std::vector<double> Numbers(const std::string& line, size_t from) {
    // Text is split at commas and closing brackets, so "12,84,16,16)" gives {12, 84, 16, 16}.
    // Reading stops at a token that starts with a letter, such as "Pen(#FF057DE1". A token that
    // starts with neither a letter nor a number, such as a quoted string, would make std::stod
    // throw, so callers pass a start behind the quoted text or the brush colour.
    std::vector<double> out;
    std::string token;
    for (size_t i = from; i <= line.size(); ++i) {
        // The loop runs one step past the end and takes a comma there, so a last number without a
        // closing bracket is still pushed.
        const char c = i < line.size() ? line[i] : ',';
        if (c == ',' || c == ')') {
            // The cast matters because std::isalpha is undefined for negative char values.
            if (!token.empty() && std::isalpha(static_cast<unsigned char>(token[0])))
                break;
            // Two separators in a row, as in "),", leave an empty token, which std::stod would
            // reject.
            if (!token.empty())
                out.push_back(std::stod(token));
            token.clear();
        } else {
            token += c;
        }
    }
    return out;
}

// Fixture with three 40 by 40 devices in a row on a real map. Tests build overlays over them, draw
// into a recording DC and compare the recorded calls as text.
class CurveDraw : public ::testing::Test {
protected:
    void SetUp() override {
        vexa::ui::testing::EnsureApplication();
        InitGraphics();
        map.SetActiveZoom(1.0);
        // The devices cover x 0 to 40, 200 to 240 and 400 to 440, all from y 100 to 140. Their
        // centres are therefore (20, 120), (220, 120) and (420, 120), and their top edge is y 100,
        // which the expected mark and box positions build on.
        for (int i = 0; i < 3; ++i) {
            auto* d = new CCompDevice(1000);
            // Log entries are filed under the names r1 to r3, so these must match the names used
            // when a path is filled.
            d->SetDevNmgrID("r" + std::to_string(i + 1));
            d->SetNormalRect(CRect(200 * i, 100, 200 * i + 40, 140));
            map.AddCreatedComponent(d, true, true);
            devices.push_back(d);
        }
    }
    // An overlay from device centre to device centre, marks on.
    std::unique_ptr<CPathLinkBezier> Overlay(int status) {
        // Points and link IDs run in parallel: entry i of one belongs to entry i of the other. Sub
        // paths then name points by their index in these arrays.
        auto overlay = std::make_unique<CPathLinkBezier>();
        overlay->SetPointArray({{20, 120}, {220, 120}, {420, 120}});
        overlay->SetLinkIDs({devices[0]->GetObjectID(), devices[1]->GetObjectID(), devices[2]->GetObjectID()});
        const int main[] = {0, 1, 2};
        overlay->SetSubPathByIndex(main, 3);
        overlay->SetPathStatus(status);
        overlay->SetMarkSrcDest(true);
        // The map lets the overlay turn its link IDs into devices, whose rectangles place the
        // marks and tips.
        overlay->SetNetMap(&map);
        return overlay;
    }
    static Lines Draw(CCompBase& comp, double zoom, short mode = 1) {
        // A fresh recording for each call keeps the calls of one drawing apart from those of the
        // next.
        auto dc = CDC::CreateRecording();
        comp.OnDraw(dc.get(), zoom, mode);
        return dc->Recorded();
    }
    uint32_t Id(int i) const { return devices[size_t(i)]->GetObjectID(); }

    CNetMap map;
    // Plain pointers for lookup by index; the fixture does not delete the devices after handing
    // them to the map.
    std::vector<CCompDevice*> devices;
};

TEST_F(CurveDraw, MarksAndFailedFollowThePathStatus) {
    // A mark is 16 by 16, centred on its point and standing on the device's top edge: for the
    // source, x is 20 - 8 to 20 + 8 and y is 100 - 16 to 100. The destination mark is the same 400
    // further right.
    const CRect a(12, 84, 28, 100), b(412, 84, 428, 100);
    const struct {
        const char* name;
        int status;
        size_t images;
        bool failed;
    } cases[] = {
        {"complete", 1, 2, false},
        {"incomplete", 0, 2, true},
        {"status 2: source only", 2, 1, false},
    };
    for (const auto& c : cases) {
        auto overlay = Overlay(c.status);
        const Lines lines = Draw(*overlay, 1.0);
        EXPECT_EQ(Matching(lines, "DrawImage(16x16").size(), c.images) << c.name;
        EXPECT_EQ(Matching(lines, "DrawString(\"Failed\"").size(), c.failed ? 1u : 0u) << c.name;
        // Marks sit on top of their devices, centred on the points.
        EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(20, 90)), Tip(Id(0), nullptr)) << c.name;
        // The right edge is exclusive: the source mark ends at x 28, so a click there misses it.
        EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(28, 90)).first, 0u) << c.name;
        // The top edge is inclusive, so y 84 hits the destination mark. With status 2 that mark is
        // not drawn and the same click answers 0.
        EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(420, 84)).first, c.images == 2 ? Id(2) : 0u) << c.name;
        // The "Failed" box stands on the middle device, so a point one pixel above that device
        // answers with its ID, and with 0 when no box was drawn.
        EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(220, 99)).first, c.failed ? Id(1) : 0u) << c.name;
        EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(300, 90)), Tip(0, nullptr)) << c.name;
        if (c.failed) {
            const std::string fill = Matching(lines, "FillRectangle(Brush(#FFFF0000)")[0];
            // Skipping the bracket that closes "Brush(" and the comma after it puts the start on
            // the first of the four box numbers: left, top, width and height.
            const std::vector<double> box = Numbers(fill, fill.find(')') + 2);
            ASSERT_EQ(box.size(), 4u);
            // The box has no fixed size here, so its centre and its bottom edge are checked
            // instead of its corners.
            EXPECT_NEAR(box[0] + box[2] / 2, 220, 0.01);
            EXPECT_NEAR(box[1] + box[3], 100, 0.01);
        }
    }
    auto overlay = Overlay(1);
    Draw(*overlay, 1.0);
    const auto& tips = overlay->GetClickTips();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips.find(Id(0))->second.rect, a);
    EXPECT_EQ(tips.find(Id(2))->second.rect, b);
    // Without the mark flag no tips at all.
    overlay->SetMarkSrcDest(false);
    // This second draw has to clear the table as well, since the first one left two tips in it.
    EXPECT_TRUE(Matching(Draw(*overlay, 1.0), "DrawImage(").empty());
    EXPECT_TRUE(overlay->GetClickTips().empty());
}

TEST_F(CurveDraw, LogTipsStackAndAnswerClicks) {
    auto overlay = Overlay(1);
    auto* path = new RoutingPath(OVGuid2(0));
    // Both entries go to the same device, which is what makes their boxes stack.
    path->addPathNodeLogEntry(std::make_unique<TipEntry>("first"), "r1");
    path->addPathNodeLogEntry(std::make_unique<TipEntry>("second"), "r1");
    overlay->SetSimPathData(path, nullptr);
    const Lines lines = Draw(*overlay, 1.0);
    EXPECT_EQ(Matching(lines, "FillRectangle(Brush(#FFFFFF00)").size(), 2u);

    // The tips of one device share its ID as key, so the table holds several values per key. Their
    // order is the stacking order, from the device upwards.
    const auto range = overlay->GetClickTips().equal_range(Id(0));
    std::vector<CPathLinkBezier::ClickTip> tips;
    for (auto it = range.first; it != range.second; ++it)
        tips.push_back(it->second);
    ASSERT_EQ(tips.size(), 3u);
    const std::vector<const PathNodeLogEntry*> entries = path->getTipPathNodeLogEntry("r1");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(tips[0].entry, entries[0]);
    EXPECT_EQ(tips[1].entry, entries[1]);
    // A null entry tells the mark's tip from the tips of log entries.
    EXPECT_EQ(tips[2].entry, nullptr);
    // First box on the device, the second on the first, the A mark on the second, all centred at x 20.
    EXPECT_EQ(tips[0].rect.bottom, 100);
    EXPECT_EQ(tips[1].rect.bottom, tips[0].rect.top);
    EXPECT_EQ(tips[2].rect.bottom, tips[1].rect.top);
    // Halving an integer sum drops a half pixel when the box width is odd, hence the tolerance of
    // 1.
    for (const auto& tip : tips)
        EXPECT_LE(std::abs((tip.rect.left + tip.rect.right) / 2 - 20), 1);

    // One pixel below the second box's top edge is inside that box and clear of the mark above it.
    const CPoint inSecond((tips[1].rect.left + tips[1].rect.right) / 2, tips[1].rect.top + 1);
    EXPECT_EQ(overlay->GetCompIDOnClickTip(inSecond), Tip(Id(0), entries[1]));
    EXPECT_TRUE(overlay->IsPointIn(inSecond, 1.0));
    EXPECT_EQ(overlay->GetCompIDOnClickTip(CPoint(20, tips[2].rect.top + 1)), Tip(Id(0), nullptr));

    // The table points into the stored path: replacing the path empties it.
    overlay->SetSimPathData(new RoutingPath(OVGuid2(0)), nullptr);
    EXPECT_TRUE(overlay->GetClickTips().empty());
    // The same point answered with the second entry before; that entry belonged to the replaced
    // path, so a tip left in the table would point at it.
    EXPECT_EQ(overlay->GetCompIDOnClickTip(inSecond), Tip(0, nullptr));
}

TEST_F(CurveDraw, PenWidthAndDottedBranches) {
    // With a line thickness of 2, selection doubles the width and the zoom scales it only below 1.
    // Selected at zoom 2 gives 2 * 2 * 1 = 4, selected at 0.5 gives 2 * 2 * 0.5 = 2, and
    // unselected at 0.5 gives 1.
    const struct {
        bool selected;
        double zoom;
        const char* width;
    } cases[] = {{false, 1.0, "2"}, {true, 1.0, "4"}, {true, 2.0, "4"}, {true, 0.5, "2"}, {false, 0.5, "1"}};
    for (const auto& c : cases) {
        auto overlay = Overlay(1);
        overlay->SetMarkSrcDest(false);
        overlay->SetLineThick(2);
        overlay->SetLineStyle(1);
        const int branch[] = {1, 0, 2};
        overlay->SetSubPathByIndex(branch, 3);
        // Adding the same branch twice keeps both, so three paths are drawn: the main one in the
        // overlay's line style 1 and the two branches in style 2.
        overlay->SetSubPathByIndex(branch, 3);
        overlay->SetSelected(c.selected);
        const Lines paths = Matching(Draw(*overlay, c.zoom), "DrawPath(");
        ASSERT_EQ(paths.size(), 3u);
        const std::string pen = std::string("Pen(#FF057DE1,") + c.width;
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the path's own coordinates out of the comparison.
        EXPECT_EQ(paths[0].rfind("DrawPath(" + pen + ",1)", 0), 0u) << paths[0];
        EXPECT_EQ(paths[1].rfind("DrawPath(" + pen + ",2)", 0), 0u) << paths[1];
        EXPECT_EQ(paths[2].rfind("DrawPath(" + pen + ",2)", 0), 0u) << paths[2];
    }
    // Deleted, or without distinct points: nothing.
    auto overlay = Overlay(1);
    overlay->SetDeleted(1);
    EXPECT_TRUE(Matching(Draw(*overlay, 1.0), "Draw").empty());
    CPathLinkBezier single;
    // Two equal points span no distance, so there is no curve to draw.
    single.SetPointArray({{5, 5}, {5, 5}});
    EXPECT_TRUE(Matching(Draw(single, 1.0), "DrawPath(").empty());
}

TEST_F(CurveDraw, MarksOnAnImageSurfaceKeepTheBackgroundAroundThem) {
    auto overlay = Overlay(1);
    QImage image(480, 200, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        // The inner block destroys the DC before the pixels are read, so the painting on the image
        // has ended by then.
        CDC dc(&image);
        overlay->OnDraw(&dc, 1.0, 1);
    }
    // The corners of each mark are white in the bitmap and stay grey; the disc is coloured.
    for (const CRect& mark : {CRect(12, 84, 28, 100), CRect(412, 84, 428, 100)}) {
        EXPECT_EQ(image.pixelColor(mark.left, mark.top), QColor(128, 128, 128));
        // This pixel is in the middle row of the mark, 3 in from the left edge, where the disc
        // covers the background. It must differ from the grey around it and from the white of the
        // bitmap's corners.
        const QColor centre = image.pixelColor(mark.left + 3, mark.top + 8);
        EXPECT_NE(centre, QColor(128, 128, 128));
        EXPECT_NE(centre, QColor(255, 255, 255));
    }
    // The curve itself runs along y 120.
    EXPECT_NE(image.pixelColor(120, 120), QColor(128, 128, 128));
}

TEST_F(CurveDraw, PropagationLabelsAtBranchEnds) {
    CPropagationLinkBezier link;
    link.SetNetMap(&map);
    link.SetPointArray({{0, 0}, {100, 50}, {200, 0}, {100, 150}});
    link.SetLinkIDs({1, 2, 3, 4});
    EXPECT_TRUE(Matching(Draw(link, 1.0), "Draw").empty()); // no branches, nothing at all
    CCompDevice d1(1000), d2(1000), d3(1000), d4(1000);
    // The IDs match the link IDs set above, which is how SetHop finds each device's point on the
    // link.
    d1.SetObjectID(1), d2.SetObjectID(2), d3.SetObjectID(3), d4.SetObjectID(4);
    CCompDevice* toB[] = {&d1, &d2};
    CCompDevice* toC[] = {&d1, &d3};
    CCompDevice* toD[] = {&d1, &d4};
    link.SetHop(toB, 2, "B");
    link.SetHop(toC, 2, "C");
    link.SetHop(toD, 2, "D");
    // Above zoom 1 the label keeps its size and its offset from the end; below it both shrink. For
    // "D" at (100, 150), zoom 2 puts the box at (200 - 20, 300 - 30) = (180, 270), and zoom 0.5 at
    // (50 - 10, 75 - 15) = (40, 60).
    const struct {
        double zoom;
        const char* size;
        double dx, dy;
    } cases[] = {{1.0, "11", 20, 30}, {2.0, "11", 20, 30}, {0.5, "5.5", 10, 15}};
    // The ends stand in the order of the SetHop calls, because text t and box t are matched to end
    // t.
    const CPoint ends[] = {{100, 50}, {200, 0}, {100, 150}};
    for (const auto& c : cases) {
        const Lines lines = Draw(link, c.zoom);
        const Lines texts = Matching(lines, "DrawString(");
        const Lines boxes = Matching(lines, "FillRectangle(Brush(#FF057DE1)");
        ASSERT_EQ(texts.size(), 3u) << c.zoom;
        ASSERT_EQ(boxes.size(), 3u) << c.zoom;
        for (size_t t = 0; t < 3; ++t) {
            EXPECT_EQ(texts[t].rfind(std::string("DrawString(\"") + "BCD"[t] + "\"," + c.size + ",", 0), 0u)
                << texts[t];
            const std::vector<double> box = Numbers(boxes[t], boxes[t].find(')') + 2);
            EXPECT_NEAR(box[0], ends[t].x * c.zoom - c.dx, 0.01) << c.zoom << " " << t;
            EXPECT_NEAR(box[1], ends[t].y * c.zoom - c.dy, 0.01) << c.zoom << " " << t;
        }
    }
}

TEST_F(CurveDraw, IllustrationLabelAboveTheEnd) {
    // Position 0 gives the same height as 1, and each further position adds 17: 40, 57, 74. Zoom
    // scales this only below 1, so position 3 at zoom 0.2 gives 74 * 0.2 = 14.8 and a font size of
    // 11 * 0.2 = 2.2.
    const struct {
        uint32_t position;
        double zoom;
        double above;
        const char* size;
    } cases[] = {
        {0, 1.0, 40, "11"}, {1, 1.0, 40, "11"}, {2, 1.0, 57, "11"}, {3, 1.0, 74, "11"},
        {1, 2.0, 40, "11"}, {1, 0.5, 20, "5.5"}, {3, 0.2, 14.8, "2.2"},
    };
    for (const auto& c : cases) {
        CIllustLinkBezier link;
        link.SetPointArray({{0, 0}, {100, 200}});
        link.SetExString("label");
        link.SetLabelPosition(c.position);
        const Lines lines = Draw(link, c.zoom);
        const Lines texts = Matching(lines, "DrawString(\"label\"," + std::string(c.size) + ",");
        ASSERT_EQ(texts.size(), 1u) << c.position << " " << c.zoom;
        // Starting behind the quoted label makes at[0] the font size, at[1] the left and at[2] the
        // top.
        const std::vector<double> at = Numbers(texts[0], texts[0].find("\",") + 2);
        const double s = std::min(c.zoom, 1.0);
        EXPECT_NEAR(at[1], 100 * c.zoom - 20 * s, 0.01) << c.position << " " << c.zoom;
        EXPECT_NEAR(at[2], 200 * c.zoom - c.above, 0.01) << c.position << " " << c.zoom;
        // GetTextTopLeft takes the capped scale, not the zoom, and must agree with the place where
        // the label was drawn.
        EXPECT_NEAR(link.GetTextTopLeft(s).Y, 200 * c.zoom - c.above, 0.01);
    }
    CIllustLinkBezier hidden;
    hidden.SetPointArray({{0, 0}, {100, 200}});
    hidden.SetExString("label");
    // At 0.2 the label above is still drawn and at 0.19 it is gone, while the curve itself stays.
    EXPECT_TRUE(Matching(Draw(hidden, 0.19), "DrawString(").empty());
    EXPECT_EQ(Matching(Draw(hidden, 0.19), "DrawPath(").size(), 1u);
    hidden.SetExString("");
    EXPECT_TRUE(Matching(Draw(hidden, 1.0), "DrawString(").empty());

    // The bounds take in the label box grown by 3.
    CIllustLinkBezier bounded;
    bounded.SetExString("label");
    bounded.SetPointArray({{0, 0}, {100, 200}});
    // Upper limits rather than exact values, because the curve's own extent may push the bounds
    // further out.
    EXPECT_LE(bounded.GetOriginalRect().top, 200 - 40 - 3);
    EXPECT_LE(bounded.GetOriginalRect().left, 100 - 20 - 3);
    EXPECT_GT(bounded.GetOriginalRect().right, 100);
}

} // namespace
