// A site and the devices it groups, in the running viewer: the viewer started on the staged installation
// tree as main starts it, the package opened by Ctrl+O, the view zoomed by the wheel, and what the user sees
// read back from the view's picture. The site is drawn with the shipped catalogue's site symbol, three
// overlapping ellipses filled in one opaque colour, and comes after its devices and their link in the
// page's list, as a site drawn round them does, so drawn in list order its fill would hide the link. The
// paint draws what the site groups again over it: the devices' symbols, the link between two of them and
// their labels show on the fill, and the fill shows where nothing else is drawn.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_harness.h"
#include "reader/frame/main_frame.h"
#include "reader/tests/large_page_package.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"

#include <QCoreApplication>
#include <QImage>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace fs = std::filesystem;

namespace reader_test {
namespace {

// Page units, multiples of 20 so that they stay whole at the wheel's zoom steps. The row of the devices runs
// through the middle of the site, where its symbol's ellipses cover it from end to end: the two grouped
// devices, the link between them and their labels lie on the fill. The third device is beside the site, on
// the page's background.
const CRect kSiteRect(80, 60, 480, 300);
constexpr uint32_t kSiteId = 10, kLinkId = 20, kFirstDeviceId = 1, kFirstLabelId = 4;
constexpr int kGrouped = 2, kDevices = 3, kOutside = 2;
const CRect kCells[kDevices] = {{160, 180, 200, 220}, {360, 180, 400, 220}, {560, 180, 600, 220}};
// Points of the site away from everything else drawn on it: above the row, below it between the labels,
// and right of the second device.
const CPoint kFillPoints[] = {{300, 120}, {260, 250}, {440, 200}};
// Points of the link between the grouped devices, clear of the site's caption at the centre.
const CPoint kLinkPoints[] = {{240, 200}, {330, 200}};

CRect LabelRect(const CRect& cell) {
    return CRect(cell.left - 10, cell.bottom + 2, cell.right + 10, cell.bottom + 16);
}

// The package of one page: the devices, each with its name label, the link between the grouped two and,
// last, the site the grouped two name as their parent, with the pen width given, if any.
std::string WriteSitePackage(const std::string& folder, std::optional<int> sitePen = std::nullopt) {
    InitGraphics();
    const std::string root = folder + "/site";
    const std::string pagePath = root + "/VexaMaps/Site.vexa";
    fs::create_directories(root + "/VexaMaps");
    {
        CNetMap page;
        page.SetFullName(pagePath);
        page.SetName("Site");
        page.SetPageGuid(OVGuid2(5));
        page.SetNetMapSize({680, 360});
        for (int i = 0; i < kDevices; ++i) {
            auto* device = new CCompDevice(Code(DevType::Router));
            device->SetObjectID(kFirstDeviceId + i);
            device->SetNormalRect(kCells[i]);
            device->SetDevNmgrID(i == kOutside ? "Edge" : "Core" + std::to_string(i));
            device->SetSymbolID(large_page::kRouterSymbol);
            device->SetImageName(large_page::kRouterImage);
            if (i < kGrouped)
                device->SetParentObjectID(kSiteId);
            page.AddCreatedComponent(device, false, true);
            auto* label = new CCompLabel(LabelRect(kCells[i]));
            label->SetObjectID(kFirstLabelId + i);
            label->SetParentCompID(static_cast<int>(device->GetObjectID()));
            label->SetDeviceName(device->GetDevNmgrID());
            label->SetValueType(1); // the device's name
            label->SetValueString(device->GetDevNmgrID());
            page.AddCreatedComponent(label, false, true);
        }
        auto* link = new CLinkLine();
        const CPoint ends[2] = {kCells[0].CenterPoint(), kCells[1].CenterPoint()};
        link->SetTwoPoint(ends);
        link->SetObjectID(kLinkId);
        link->SetLinkComp(0, kFirstDeviceId, -1);
        link->SetLinkComp(1, kFirstDeviceId + 1, -1);
        page.AddCreatedComponent(link, false, true);
        // As the editor makes one: at the tail, without the neighbour sign.
        auto* site = new CCompSite(kSiteRect);
        site->SetObjectID(kSiteId);
        site->SetClusterName("HQ");
        site->SetImageName("Site");
        site->SetState(site->GetState() & ~0x80);
        if (sitePen)
            site->SetPenWidth(*sitePen);
        page.AddCreatedComponent(site, false, true);
        EXPECT_TRUE(page.Save()) << pagePath;
    }
    return ZipPackage(root, folder + "/site.vexa");
}

QRgb FromColorRef(vexa::ui::COLORREF c) {
    return qRgb(vexa::ui::GetRValue(c), vexa::ui::GetGValue(c), vexa::ui::GetBValue(c));
}

// The sum of the channels' differences.
int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

std::string Describe(QRgb c) {
    return "(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " +
           std::to_string(qBlue(c)) + ")";
}

class SiteGroupPaintTest : public ReaderTest {
protected:
    // Ctrl+O, and the file dialog answered.
    void OpenByKeys(const std::string& path) {
        services->fileDialog.answers.push_back({vexa::ui::IDOK, {path}});
        PressKeys(Qt::Key_O, Qt::ControlModifier);
    }
    // A turn of the wheel over the middle of the view: up zooms in, down out.
    void Wheel(int delta) {
        QWidget* w = view->GetWidget();
        const QPointF at(w->width() / 2, w->height() / 2);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
        vexa::ui::testing::PumpEvents();
    }
    double Zoom() const { return map->GetActiveZoom(); }
    CPoint InClient(CPoint page) {
        page = CPoint(static_cast<int>(page.x * Zoom()), static_cast<int>(page.y * Zoom()));
        view->DocToClient(page);
        return page;
    }
    CRect InClient(CCompBase* comp) {
        CRect r = comp->GetNormalRect(Zoom());
        view->DocToClient(r);
        return r;
    }
    QImage Picture() {
        vexa::ui::testing::RepaintNow(*view);
        return vexa::ui::testing::RenderWindow(*view);
    }

    // What the user sees of the site and what it groups.
    void ExpectGroupShowsOverTheSite(const QImage& picture) {
        const CRect site = InClient(map->GetComponentByID(kSiteId));
        ASSERT_TRUE(picture.rect().contains(site.left, site.top) &&
                    picture.rect().contains(site.right, site.bottom))
            << "the site in view";
        const QRgb background = FromColorRef(map->GetBkColor());
        const QRgb fill = picture.pixel(InClient(kFillPoints[0]).x, InClient(kFillPoints[0]).y);
        EXPECT_GT(Distance(fill, background), 60) << "the site's fill " << Describe(fill);
        for (const CPoint& p : kFillPoints) {
            const CPoint at = InClient(p);
            EXPECT_EQ(Describe(picture.pixel(at.x, at.y)), Describe(fill))
                << "the fill at " << p.x << ", " << p.y;
        }

        // Across the link at each point, a pixel of the link's colour or of its smoothed edge: off the fill,
        // towards the link's colour.
        const QRgb line =
            FromColorRef(static_cast<CLinkLine*>(map->GetComponentByID(kLinkId))->GetRealLineColor());
        ASSERT_GT(Distance(line, fill), 60);
        for (const CPoint& p : kLinkPoints) {
            const CPoint at = InClient(p);
            int shown = 0;
            for (int y = at.y - 4; y <= at.y + 4; ++y) {
                const QRgb c = picture.pixel(at.x, y);
                shown += Distance(c, fill) > 60 && Distance(c, line) < Distance(fill, line);
            }
            EXPECT_GT(shown, 0) << "the link at " << p.x << ", " << p.y << " shows "
                                << Describe(picture.pixel(at.x, at.y));
        }

        // Each grouped device looks as the device beside the site does inside its symbol: where the
        // pixels 2 or fewer away are all off the background there (the smoothed edge takes what lies under
        // it).
        const CRect outside = InClient(map->GetComponentByID(kFirstDeviceId + kOutside));
        const auto insideSymbol = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (Distance(picture.pixel(outside.left + x + dx, outside.top + y + dy), background) < 30)
                        return false;
            return true;
        };
        for (int i = 0; i < kGrouped; ++i) {
            const CRect inside = InClient(map->GetComponentByID(kFirstDeviceId + i));
            ASSERT_EQ(inside.Size(), outside.Size());
            int symbol = 0, same = 0;
            for (int y = 2; y + 2 < outside.Height(); ++y)
                for (int x = 2; x + 2 < outside.Width(); ++x) {
                    if (!insideSymbol(x, y))
                        continue;
                    ++symbol;
                    same += Distance(picture.pixel(inside.left + x, inside.top + y),
                                     picture.pixel(outside.left + x, outside.top + y)) < 30;
                }
            EXPECT_GT(symbol, outside.Width() * outside.Height() / 3)
                << "the symbol fills most of its device";
            EXPECT_GT(same, symbol * 98 / 100)
                << "device " << i << ": " << same << " of " << symbol << " pixels of the symbol";
        }

        // The labels on the fill, box and text.
        for (int i = 0; i < kGrouped; ++i) {
            auto* label = static_cast<CCompLabel*>(map->GetComponentByID(kFirstLabelId + i));
            const CRect r = InClient(label);
            int offFill = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    offFill += Distance(picture.pixel(x, y), fill) > 120;
            EXPECT_GT(offFill, 10) << "label " << label->GetValueString();
        }
    }

    CTopologyView* view = nullptr;
    CNetMap* map = nullptr;
};

TEST_F(SiteGroupPaintTest, DevicesTheSiteGroupsTheirLinkAndLabelsShowOverItsFill) {
    const std::string package = WriteSitePackage(work);
    ASSERT_EQ(Start({}), 1);
    OpenByKeys(package);
    view = Frame()->GetActivePageView();
    ASSERT_NE(view, nullptr);
    map = view->GetNetMap();
    ASSERT_EQ(map->GetName(), "Site");
    auto* site = dynamic_cast<CCompSite*>(map->GetComponentByID(kSiteId));
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(map->GetComponentList().back(), site) << "the site is the last component";
    std::vector<CCompDevice*> grouped;
    map->GetCompRelation()->GetDevicesByGroupSite(site, grouped, false);
    ASSERT_EQ(grouped.size(), static_cast<size_t>(kGrouped)) << "the site groups the devices inside it";
    ASSERT_EQ(Zoom(), 1.0);

    struct Step {
        const char* name;
        int wheel; // 0: none
    };
    for (const Step& step : {Step{"as opened", 0}, Step{"zoomed out by the wheel", -120},
                             Step{"zoomed out further", -120}, Step{"zoomed back in", 120}}) {
        SCOPED_TRACE(step.name);
        const double before = Zoom();
        if (step.wheel)
            Wheel(step.wheel);
        if (step.wheel < 0)
            ASSERT_LT(Zoom(), before);
        if (step.wheel > 0)
            ASSERT_GT(Zoom(), before);
        // Above 1 a site keeps its page size, and the points on it no longer scale with the zoom.
        ASSERT_LE(Zoom(), 1.0);
        ExpectGroupShowsOverTheSite(Picture());
        if (HasFailure())
            break;
    }
}

// A damaged page may give a site any pen width: the site still shows as any other, with what it groups
// over its fill.
TEST_F(SiteGroupPaintTest, ASiteOfTheWidestPenShowsWhatItGroupsOverItsFill) {
    const std::string package = WriteSitePackage(work, INT32_MAX);
    ASSERT_EQ(Start({}), 1);
    OpenByKeys(package);
    view = Frame()->GetActivePageView();
    ASSERT_NE(view, nullptr);
    map = view->GetNetMap();
    auto* site = dynamic_cast<CCompSite*>(map->GetComponentByID(kSiteId));
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->GetPenWidth(), INT32_MAX);
    ExpectGroupShowsOverTheSite(Picture());
}

} // namespace
} // namespace reader_test
