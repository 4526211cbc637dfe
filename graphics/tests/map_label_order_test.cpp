// The page's label passes: zoom thresholds, the placement order of the intelligent pass and its
// invalidation walk, the printing order, and the small label services.

#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

using Log = std::vector<std::string>;

// A label that writes its name with "+" (valid placement) or "-" when drawn, instead of drawing.
class LoggedLabel : public CCompLabel {
public:
    LoggedLabel(CRect rect, Log* log, std::string name)
        : CCompLabel(rect), m_log(log), m_name(std::move(name)) {}
    void OnDraw(CDC*, double, short) override {
        m_log->push_back(m_name + (GetBoundRect().IsValid() ? "+" : "-"));
    }

private:
    Log* m_log;
    std::string m_name;
};

// A device-family component that draws nothing; its real rectangle is its rectangle.
class Box : public CCompBase {
public:
    Box(int16_t type, int16_t base, CRect rect) : CCompBase(type) {
        SetBaseType(base);
        SetNormalRect(rect);
    }
    CRect GetRealRect(double zoom) override { return GetNormalRect(zoom); }
    void OnDraw(CDC*, double, short) override {}
};

class MapLabelOrder : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        map.SetIntelligentZoom(1);
        ctrl = map.GetPortLabelCtrl();
        // Kinds used below: 1 device name (100), 5 interface address (50), 6 interface name (150).
        ctrl->SetPortLabelZoomThresh(1, 100);
        ctrl->SetPortLabelZoomThresh(5, 50);
        ctrl->SetPortLabelZoomThresh(6, 150);
    }

    CCompBase* Device(CRect rect) {
        auto* device = new Box(1000, 6, rect);
        map.AddCreatedComponent(device, true, true);
        return device;
    }
    LoggedLabel* Label(const std::string& name, int kind, CRect rect, const CCompBase* parent,
                       const std::string& port = "", bool valid = true) {
        auto* label = new LoggedLabel(rect, &log, name);
        label->SetValueType(kind);
        label->SetValueString(name);
        label->SetPortName(port);
        label->SetDeviceName("R1");
        if (parent)
            label->SetParentCompID(static_cast<int>(parent->GetObjectID()));
        label->GetBoundRect().SetValidFlag(valid);
        label->GetBoundRect().SetComputedFlag(true);
        map.AddCreatedComponent(label, true, true);
        return label;
    }
    Log Paint(double zoom = 1.0, short mode = 1) {
        log.clear();
        auto dc = CDC::CreateRecording();
        map.OnDraw(dc.get(), zoom, mode, false, false, false);
        return log;
    }

    Log log;
    CNetMap map;
    CPortLabelCtrl* ctrl = nullptr;
};

} // namespace

TEST_F(MapLabelOrder, ThresholdFiftyShowsFromZoomHalf) {
    LoggedLabel* label = Label("a", 5, {0, 0, 100, 20}, nullptr, "e0");
    for (const auto& [zoom, shown] : std::vector<std::pair<double, bool>>{{0.494, false}, {0.495, true}}) {
        SCOPED_TRACE(zoom);
        map.SetActiveZoom(zoom);
        EXPECT_EQ(map.IsGreaterThanZoomTH(label, zoom), shown);
        EXPECT_EQ(Paint(0).size(), shown ? 1u : 0u);
    }
    // The pass applies the threshold at the drawing zoom as well as at the active zoom.
    map.SetActiveZoom(1.0);
    EXPECT_TRUE(Paint(0.494).empty());
    // A threshold changed between paints holds from the next paint on.
    EXPECT_EQ(Paint(0).size(), 1u);
    ctrl->SetPortLabelZoomThresh(5, 120);
    EXPECT_TRUE(Paint(0).empty());
    ctrl->SetPortLabelZoomThresh(5, 50);
    EXPECT_EQ(Paint(0).size(), 1u);
}

TEST_F(MapLabelOrder, DeviceLabelsFirstThenPortLabelsByThreshold) {
    CCompBase* device = Device({0, 0, 20, 20});
    Label("port150", 6, {0, 30, 60, 44}, nullptr, "e0");
    Label("port50", 5, {0, 50, 60, 64}, nullptr, "e0");
    Label("dev-a", 1, {0, 70, 60, 84}, device);
    Label("dev-b", 1, {0, 90, 60, 104}, device);
    map.SetActiveZoom(1.5);
    EXPECT_EQ(Paint(0), (Log{"dev-a+", "dev-b+", "port50+", "port150+"}));
    std::vector<std::string> order;
    for (CCompLabel* label : map.GetLabelsToDrawn())
        order.push_back(label->GetValueString());
    EXPECT_EQ(order, (std::vector<std::string>{"dev-a", "dev-b", "port50", "port150"}));
}

TEST_F(MapLabelOrder, OutsideLabelsJoinOnlyWhenAPortLabelNeedsAPlace) {
    CCompBase* device = Device({0, 0, 20, 20});
    Label("dev-a", 1, {0, 30, 60, 44}, device);
    Label("dev-b", 1, {0, 50, 60, 64}, device);
    LoggedLabel* port = Label("port", 5, {0, 70, 60, 84}, nullptr, "e0");
    Label("outside", 1, {900, 900, 960, 914}, device);
    CCompBase* hidden = Device({2000, 2000, 2020, 2020});
    Label("orphan", 1, {900, 950, 960, 964}, hidden);
    map.SetVisualRect(CRect(0, 0, 200, 200));

    // Every port label in view has its place: the outside label is not listed, but may be met.
    EXPECT_EQ(Paint(), (Log{"dev-a+", "dev-b+", "port+"}));
    const auto& possible = map.GetPossibleLabels();
    EXPECT_EQ(possible.size(), 4u);

    // A port label needs a place: the outside label of the same threshold goes ahead of both device labels
    // and, being ahead, keeps its place; the orphan's device was not drawn, so it takes no part.
    port->GetBoundRect().SetValidFlag(false);
    EXPECT_EQ(Paint(), (Log{"outside+", "dev-a+", "dev-b+", "port-"}));
}

TEST_F(MapLabelOrder, LabelsBehindALostPlacementSearchAgain) {
    CCompBase* device = Device({0, 0, 20, 20});
    Label("first", 1, {0, 30, 60, 44}, device);
    Label("second", 1, {0, 50, 60, 64}, device);
    LoggedLabel* third = Label("third", 1, {0, 70, 60, 84}, device);
    Label("fourth", 1, {0, 90, 60, 104}, device);
    LoggedLabel* port = Label("port", 5, {0, 110, 60, 124}, nullptr, "e0");
    third->GetBoundRect().SetValidFlag(false);
    third->GetBoundRect().SetComputedFlag(true);
    EXPECT_EQ(Paint(), (Log{"first+", "second+", "third-", "fourth-", "port-"}));
    // The first invalid label forgets its failed search; the labels after it lose theirs too.
    EXPECT_FALSE(third->GetBoundRect().GetComputedFlag());
    EXPECT_FALSE(port->GetBoundRect().GetComputedFlag());
}

TEST_F(MapLabelOrder, PrintingLeavesOutFailedSearches) {
    CCompBase* device = Device({0, 0, 20, 20});
    Label("placed", 1, {0, 30, 60, 44}, device);
    LoggedLabel* failed = Label("failed", 5, {0, 50, 60, 64}, nullptr, "e0", false);
    failed->GetBoundRect().SetComputedFlag(true);
    LoggedLabel* untried = Label("untried", 5, {0, 70, 60, 84}, nullptr, "e0", false);
    untried->GetBoundRect().SetComputedFlag(false);
    CLabelPassList printed;
    map.BuildLableListforPrint(1.0, 4, false, printed);
    std::vector<std::string> names;
    for (CCompLabel* label : printed)
        names.push_back(label->GetValueString());
    EXPECT_EQ(names, (std::vector<std::string>{"placed", "untried"}));
}

TEST_F(MapLabelOrder, PlainPassesDrawDeviceLabelsThenPortLabels) {
    map.SetIntelligentZoom(0);
    CCompBase* device = Device({0, 0, 20, 20});
    Label("port", 5, {0, 30, 60, 44}, nullptr, "e0");
    Label("dev", 1, {0, 50, 60, 64}, device);
    EXPECT_EQ(Paint(), (Log{"dev+", "port+"}));
}

TEST_F(MapLabelOrder, InvalidationSkipsHiddenDeletedAndHostedLabels) {
    LoggedLabel* plain = Label("plain", 1, {0, 0, 60, 14}, nullptr);
    LoggedLabel* hidden = Label("hidden", 1, {0, 0, 60, 14}, nullptr);
    hidden->SetVisible(0);
    LoggedLabel* hosted = Label("hosted", 6, {0, 0, 60, 14}, nullptr, "e0");
    Box host(58, 10, {0, 0, 10, 10});
    hosted->SetParentComp(&host);
    for (LoggedLabel* label : {plain, hidden, hosted}) {
        label->SetDrawnState(true);
        label->SetFixed(true);
    }
    map.InvalidLabelRect();
    map.InvalidDrawnState();
    EXPECT_FALSE(plain->GetBoundRect().IsValid());
    EXPECT_FALSE(plain->HasBeenDrawn());
    EXPECT_TRUE(hidden->GetBoundRect().IsValid());
    EXPECT_TRUE(hidden->HasBeenDrawn());
    EXPECT_TRUE(hosted->GetBoundRect().IsValid());
    EXPECT_TRUE(hosted->HasBeenDrawn());
    map.InvalidFixedLabel();
    EXPECT_FALSE(plain->IsFixed());
    EXPECT_FALSE(hidden->IsFixed());
    hosted->SetParentComp(nullptr);
}

TEST_F(MapLabelOrder, ArrangeDevLabelStacksUnderExistingDeviceLabels) {
    CRect rect(10, 20, 80, 40);
    map.ArrangeDevLabel("R1", rect);
    EXPECT_EQ(rect, CRect(10, 42, 80, 56));

    Label("name", 1, {10, 40, 80, 54}, nullptr);
    LoggedLabel* lower = Label("lower", 32, {10, 56, 80, 70}, nullptr);
    Label("port", 5, {10, 200, 80, 214}, nullptr, "e0");
    Label("other-device", 1, {10, 300, 80, 314}, nullptr)->SetDeviceName("R2");
    CRect next(10, 20, 80, 40);
    map.ArrangeDevLabel("R1", next);
    // Two units below the lower device label's real rectangle, 14 high; port labels and the labels of
    // other devices do not count.
    const int top = lower->GetRealRect(1.0).bottom + 2;
    EXPECT_EQ(next, CRect(10, top, 80, top + 14));
}

TEST_F(MapLabelOrder, SettingsAsTextAndMovePermission) {
    ctrl->SetPortLabelZoomThresh(6, 150);
    ctrl->SetPortLabelWeight(6, 7);
    EXPECT_EQ(map.GetLabelZoomTHString(6), "150%");
    EXPECT_EQ(map.GetLabelWeightString(6), "7");
    ctrl->SetPermitMoveLabel(0);
    map.SetIntelligentZoom(0);
    EXPECT_EQ(map.PermitMoveLabel(), 1);
    map.SetIntelligentZoom(1);
    EXPECT_EQ(map.PermitMoveLabel(), 0);
    ctrl->SetPermitMoveLabel(1);
    EXPECT_EQ(map.PermitMoveLabel(), 1);
}
