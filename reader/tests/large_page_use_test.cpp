// A page of more components than a short counts, in the running viewer: the viewer started on the staged
// installation tree as main starts it, a package of one large page opened, every step a real mouse or key
// event, and what the user sees read back from the view's picture and its windows.

#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "mapviewer/bubble/dlg_map_device_tip.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapwidget/property/map_property_xml.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/html/html_panel.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "reader/frame/main_frame.h"
#include "reader/tests/large_page_package.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "testing/file_helpers.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace fs = std::filesystem;

namespace reader_test {
namespace {

using large_page::Cell;
using large_page::DeviceName;
using large_page::kColumns;
using large_page::kPitch;
using large_page::kSide;

constexpr int kShortMax = 32767;
// The device whose stored properties the package holds, for its tip.
constexpr int kTipDevice = 2 * kColumns + 2;

// What the user sees of a selection: the tracker's handles, squares of 7 pixels on the corners, green on
// each selected component and blue on the one current object.
const QRgb kSelectedHandle = qRgb(0, 160, 0);
const QRgb kCurrentHandle = qRgb(0, 0, 255);

// A point on the device's symbol away from the links, which meet at its centre.
CPoint OnSymbol(const CRect& cell) {
    return CPoint(cell.left + kSide / 4, cell.top + kSide / 4);
}

struct LargePackage {
    std::string path;
    int devices = 0;
    int components = 0;
};

// The package of the one large page, with the stored properties of the tip's device.
LargePackage WriteLargePackage(const std::string& folder) {
    LargePackage written;
    const std::string root = folder + "/large";
    const std::string pagePath = root + "/VexaMaps/Large.vexa";
    fs::create_directories(root + "/VexaMaps");
    const large_page::Written page = large_page::WriteAsText(pagePath, kShortMax);
    written.devices = page.devices;
    written.components = page.components;
    BasicDeviceProperty properties;
    properties.serialNumber = "SN-LARGE";
    const std::string propertyFolder = CVexaFileSystem(pagePath, false).GetSub_DevicePropertyFolder(true);
    EXPECT_TRUE(CMapDevicePropertyXml(propertyFolder +
                                      CHostName::TransformHostName(DeviceName(kTipDevice).c_str()) + ".xml")
                    .Save(properties));
    written.path = ZipPackage(root, folder + "/large.vexa");
    return written;
}

// The large page's records are written as text, the page's writer being slow at that size in the checked
// build; a smaller page written both ways shows the text is what the writer writes.
TEST(LargePagePackageTest, TextRecordsAreWhatThePageWriterWrites) {
    // Four rows and part of a fifth: links across and down, and a last row that is not full.
    const int moreThan = 4 * kColumns * 4;
    std::string written[2];
    int devices[2] = {}, components[2] = {};
    for (int way = 0; way < 2; ++way) {
        const std::string path = vexa::test::TempPath(std::to_string(way) + "/Large.vexa");
        fs::create_directories(fs::path(path).parent_path());
        const large_page::Written page =
            way == 0 ? large_page::SaveThroughPage(path, moreThan) : large_page::WriteAsText(path, moreThan);
        devices[way] = page.devices;
        components[way] = page.components;
        written[way] = vexa::test::ReadFile(path);
    }
    EXPECT_GT(components[0], moreThan);
    EXPECT_NE(devices[0] % kColumns, 0) << "a last row that is not full";
    EXPECT_EQ(devices[1], devices[0]);
    EXPECT_EQ(components[1], components[0]);
    // The first line that differs, rather than both files whole.
    std::istringstream saved(written[0]), text(written[1]);
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool inSaved = static_cast<bool>(std::getline(saved, a));
        const bool inText = static_cast<bool>(std::getline(text, b));
        if (!inSaved && !inText)
            break;
        if (inSaved != inText || a != b) {
            ADD_FAILURE() << "line " << line << ": the writer wrote \"" << (inSaved ? a : "(end)")
                          << "\", the text \"" << (inText ? b : "(end)") << "\"";
            break;
        }
    }
}

class LargePageUseTest : public ReaderTest {
protected:
    // Written once for the test program, which the test runner starts for each test alone; each test opens
    // a copy of its own.
    static const LargePackage& Package() {
        if (s_package.path.empty()) {
            // Outside the test's own TMPDIR, which goes with the test.
            s_folder = "/tmp/vexa-large-" + std::to_string(::getpid());
            fs::create_directories(s_folder);
            s_package = WriteLargePackage(s_folder.string());
        }
        return s_package;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!s_folder.empty())
            fs::remove_all(s_folder, ignored);
        s_folder.clear();
        s_package = {};
    }

    void SetUp() override {
        ReaderTest::SetUp();
        const LargePackage& package = Package();
        ASSERT_GT(package.components, kShortMax);
        const std::string copy = work + "/large.vexa";
        fs::copy_file(package.path, copy);
        ASSERT_EQ(Start({copy}), 1);
        view = Frame()->GetActivePageView();
        ASSERT_NE(view, nullptr);
        map = view->GetNetMap();
        ASSERT_EQ(map->GetName(), "Large");
        ASSERT_EQ(static_cast<int>(map->GetComponentList().size()), package.components);
        devices.assign(static_cast<size_t>(package.devices), nullptr);
        for (CCompBase* comp : map->GetComponentList())
            if (auto* device = dynamic_cast<CCompDevice*>(comp))
                devices.at(std::stoul(device->GetDevNmgrID().substr(1))) = device;
        ASSERT_EQ(std::count(devices.begin(), devices.end(), nullptr), 0);
        ASSERT_EQ(map->GetComponentList().back(), devices.back()) << "the last device is the last component";
        // The page opens at full size on its top left corner.
        ASSERT_EQ(map->GetActiveZoom(), 1.0);
        ASSERT_EQ(view->GetScrollPosition(), CPoint(0, 0));
        Repaint();
    }

    // Closes the viewer as the user does; the questions it asked.
    std::vector<std::string> Close() {
        services->messageBox.asked.clear();
        CloseMainFrame();
        return BoxTexts();
    }

    CMapEditCtrl& Edit() { return *view->GetMapEditCtrl(); }
    CCompDevice* Device(int i) { return devices.at(static_cast<size_t>(i)); }
    CRect InClient(CCompBase* comp) {
        CRect r = comp->GetNormalRect(map->GetActiveZoom());
        view->DocToClient(r);
        return r;
    }
    CPoint InClient(CPoint page) {
        view->DocToClient(page);
        return page;
    }
    void Repaint() { vexa::ui::testing::RepaintNow(*view); }
    QImage Picture() {
        Repaint();
        return vexa::ui::testing::RenderWindow(*view);
    }
    // A drag of 60 pixels upwards in three steps from press (a point in the view).
    void DragUpFrom(CPoint press) {
        vexa::ui::testing::InputScript drag(*view);
        drag.Move(press).Press(press);
        for (int step = 1; step <= 3; ++step)
            drag.Move(CPoint(press.x, press.y - 20 * step));
        drag.Release(CPoint(press.x, press.y - 60)).Run();
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        vexa::ui::testing::InputScript input(*view);
        input.Modifiers(mods).Key(key).Run();
    }
    // The devices whose cells lie wholly inside the view's client area, with room for a handle around.
    std::vector<int> DevicesInView() {
        std::vector<int> found;
        const CRect client = view->GetClientRect();
        const int firstRow = std::max(0, view->GetScrollPosition().y / kPitch - 1);
        const int rows = client.Height() / kPitch + 3;
        for (int i = firstRow * kColumns; i < Package().devices && i < (firstRow + rows) * kColumns; ++i) {
            const CRect r = InClient(Device(i));
            if (r.left >= client.left + 4 && r.top >= client.top + 4 && r.right + 4 < client.right &&
                r.bottom + 4 < client.bottom)
                found.push_back(i);
        }
        return found;
    }
    // Pixels of the colour in the handle on the top left corner of the device as the view shows it.
    int HandlePixels(const QImage& picture, int device, QRgb colour) {
        const CPoint corner = InClient(Device(device)).TopLeft();
        int n = 0;
        for (int y = corner.y - 3; y <= corner.y + 3; ++y)
            for (int x = corner.x - 3; x <= corner.x + 3; ++x)
                n += (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    bool ShowsSelected(const QImage& picture, int device) {
        return HandlePixels(picture, device, kSelectedHandle) +
                   HandlePixels(picture, device, kCurrentHandle) >
               20;
    }
    // The devices, their labels and the links between two of them.
    std::set<CCompBase*> BlockOf(const std::vector<int>& block) {
        std::set<long long> ids;
        for (int i : block)
            ids.insert(Device(i)->GetObjectID());
        std::set<CCompBase*> found;
        for (CCompBase* comp : map->GetComponentList()) {
            if (IsType(comp, CompType::Label)) {
                if (ids.count(static_cast<CCompLabel*>(comp)->GetParentCompID()))
                    found.insert(comp);
            } else if (IsType(comp, CompType::LinkLine)) {
                auto* line = static_cast<CLinkLine*>(comp);
                if (ids.count(line->GetLinkCompID(0)) && ids.count(line->GetLinkCompID(1)))
                    found.insert(comp);
            } else if (ids.count(comp->GetObjectID())) {
                found.insert(comp);
            }
        }
        return found;
    }
    // The 3 x 3 devices whose first is the given one.
    static std::vector<int> Block(int first) {
        std::vector<int> block;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                block.push_back(first + row * kColumns + column);
        return block;
    }
    // Clicks each device on its symbol, the first alone and the others with Ctrl held, as a user gathers a
    // block (a left press on empty space pans the page).
    void CtrlClick(const std::vector<int>& block) {
        for (size_t k = 0; k < block.size(); ++k) {
            const CPoint at = InClient(OnSymbol(Cell(block[k])));
            vexa::ui::testing::InputScript click(*view);
            click.Modifiers(k == 0 ? Qt::NoModifier : Qt::ControlModifier).Move(at).Click(at).Run();
        }
    }
    std::set<CCompBase*> Selected() {
        std::set<CCompBase*> found;
        for (CCompBase* comp : map->GetComponentList())
            if (comp->IsSelected())
                found.insert(comp);
        return found;
    }

    CTopologyView* view = nullptr;
    CNetMap* map = nullptr;
    std::vector<CCompDevice*> devices; // by the number in their names

private:
    static inline fs::path s_folder;
    static inline LargePackage s_package;
};

TEST_F(LargePageUseTest, CtrlASelectsEveryComponentAndCtrlRAllButTheClickedOne) {
    const LargePackage& package = Package();
    const int last = package.devices - 1;
    const std::vector<int> shown = DevicesInView();
    ASSERT_GE(shown.size(), 9u);
    QImage picture = Picture();
    for (int i : shown)
        EXPECT_FALSE(ShowsSelected(picture, i)) << DeviceName(i);

    Keys(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit().GetSelectCount(), package.components);
    EXPECT_EQ(static_cast<int>(Selected().size()), package.components) << "every component carries the mark";
    picture = Picture();
    for (int i : shown)
        EXPECT_TRUE(ShowsSelected(picture, i)) << DeviceName(i);
    // The far end: the last row, whose last device is the last component of the list.
    Keys(Qt::Key_End);
    const std::vector<int> end = DevicesInView();
    ASSERT_NE(std::find(end.begin(), end.end(), last), end.end());
    picture = Picture();
    for (int i : end)
        EXPECT_TRUE(ShowsSelected(picture, i)) << DeviceName(i);

    // A click keeps one device; Ctrl+R then selects all the others.
    const CPoint on = InClient(OnSymbol(Cell(last)));
    ASSERT_EQ(map->OnPassComponent(OnSymbol(Cell(last))), Device(last));
    vexa::ui::testing::InputScript click(*view);
    click.Move(on).Click(on).Run();
    ASSERT_EQ(Edit().GetSelectCount(), 1);
    ASSERT_TRUE(Device(last)->IsSelected());
    Keys(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Edit().GetSelectCount(), package.components - 1);
    EXPECT_FALSE(Device(last)->IsSelected());
    picture = Picture();
    EXPECT_FALSE(ShowsSelected(picture, last));
    for (int i : end)
        EXPECT_EQ(ShowsSelected(picture, i), i != last) << DeviceName(i);

    // Esc clears it all, back at the top.
    Keys(Qt::Key_Escape);
    Keys(Qt::Key_Home);
    EXPECT_EQ(Edit().GetSelectCount(), 0);
    EXPECT_TRUE(Selected().empty());
    picture = Picture();
    for (int i : shown)
        EXPECT_FALSE(ShowsSelected(picture, i)) << DeviceName(i);
    // Selecting changes nothing that closing offers to save.
    EXPECT_EQ(Close(), std::vector<std::string>{});
}

TEST_F(LargePageUseTest, RestingOnADeviceShowsItsTipAndClicksGatherABlock) {
    // A block of 3 x 3 devices round the tip's device, with a device on every side of it, all in view.
    const std::vector<int> block = Block(kTipDevice - kColumns - 1);
    const std::vector<int> around = {block.front() - kColumns - 1, block.front() - 1, block.front() + 3,
                                     block.back() + kColumns, block.back() + kColumns + 1};
    const std::vector<int> shown = DevicesInView();
    for (const std::vector<int>& devices : {block, around})
        for (int i : devices)
            ASSERT_NE(std::find(shown.begin(), shown.end(), i), shown.end()) << DeviceName(i);

    ASSERT_EQ(map->OnPassComponent(OnSymbol(Cell(kTipDevice))), Device(kTipDevice));
    const CPoint at = InClient(OnSymbol(Cell(kTipDevice)));
    vexa::ui::testing::InputScript hover(*view);
    hover.Move(CPoint(at.x - 25, at.y - 25)).Move(at).Move(CPoint(at.x + 1, at.y)).Run();
    clock->Advance(CDlgMapDeviceTip::kShowDelayMs);
    vexa::ui::testing::PumpEvents();
    CDlgMapDeviceTip* tip = GuiMapViewerCenterImpl::Instance()->GetDeviceTip();
    ASSERT_TRUE(tip && tip->IsWindow() && tip->IsWindowVisible());
    EXPECT_EQ(tip->GetDevice(), DeviceName(kTipDevice));
    EXPECT_EQ(tip->GetBrowser()->GetElementText("app"), DeviceName(kTipDevice));
    EXPECT_EQ(tip->GetBrowser()->GetElementText("new_content"), "Serial #: SN-LARGE");

    vexa::ui::testing::InputScript click(*view);
    click.Click(at).Run();
    EXPECT_EQ(Edit().GetSelectCount(), 1);
    EXPECT_EQ(Selected(), std::set<CCompBase*>{Device(kTipDevice)});
    QImage picture = Picture();
    EXPECT_GT(HandlePixels(picture, kTipDevice, kCurrentHandle), 20) << "the one selected device in blue";
    for (int i : block)
        if (i != kTipDevice)
            EXPECT_FALSE(ShowsSelected(picture, i)) << DeviceName(i);

    // A click and Ctrl+clicks gather the block's devices, and nothing else.
    CtrlClick(block);
    std::set<CCompBase*> expected;
    for (int i : block)
        expected.insert(Device(i));
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(Edit().GetSelectCount(), 9);
    picture = Picture();
    for (int i : block)
        EXPECT_TRUE(ShowsSelected(picture, i)) << DeviceName(i);
    for (int i : around)
        EXPECT_FALSE(ShowsSelected(picture, i)) << DeviceName(i);
    EXPECT_EQ(Close(), std::vector<std::string>{});
}

TEST_F(LargePageUseTest, ABlockDraggedByOneOfItsDevicesMovesWithItsLabelsAndTheDownKeyNudgesIt) {
    const std::vector<int> block = Block(kColumns + 1);
    const int centre = block[4], outside = block.front() - 1;
    CtrlClick(block);
    ASSERT_EQ(Edit().GetSelectCount(), 9);
    const std::set<CCompBase*> moving = BlockOf(block); // the devices, their labels and the links between
    std::vector<std::pair<CCompBase*, CRect>> before;
    for (CCompBase* comp : map->GetComponentList())
        before.emplace_back(comp, comp->GetNormalRect(1.0));
    const CRect from = InClient(Device(centre));
    const QImage picture = Picture();
    const QImage look = picture.copy(from.left, from.top, from.Width(), from.Height());

    const CSize by(30, 20);
    const CPoint press = InClient(OnSymbol(Cell(centre)));
    vexa::ui::testing::InputScript drag(*view);
    drag.Move(press).Press(press);
    for (int step = 1; step <= 5; ++step)
        drag.Move(CPoint(press.x + by.cx * step / 5, press.y + by.cy * step / 5));
    drag.Release(press + by).Run();

    EXPECT_EQ(Edit().GetSelectCount(), 9) << "the block stays selected";
    int moved = 0;
    for (const auto& [comp, was] : before) {
        if (!moving.count(comp) && IsType(comp, CompType::LinkLine))
            continue; // a link from the block to the rest follows one end
        CRect expected = was;
        if (moving.count(comp)) {
            expected.OffsetRect(by);
            ++moved;
        }
        EXPECT_EQ(comp->GetNormalRect(1.0), expected) << comp->GetObjectID();
    }
    EXPECT_EQ(moved, 30);
    const CRect to = InClient(Device(centre));
    EXPECT_EQ(to.TopLeft(), from.TopLeft() + by);
    const QImage after = Picture();
    EXPECT_EQ(after.copy(to.left, to.top, to.Width(), to.Height()), look) << "the device shows where it went";
    EXPECT_NE(after.copy(from.left, from.top, from.Width(), from.Height()), look) << "and not where it was";

    Keys(Qt::Key_Down);
    CRect nudged = Cell(centre);
    nudged.OffsetRect(by.cx, by.cy + 1);
    EXPECT_EQ(Device(centre)->GetNormalRect(1.0), nudged);
    EXPECT_EQ(Device(outside)->GetNormalRect(1.0), Cell(outside));

    // The page changed: closing offers to save it, and the test declines.
    services->messageBox.answers.push_back(vexa::ui::IDNO);
    const std::vector<std::string> asked = Close();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), "Save changes to large?");
}

TEST_F(LargePageUseTest, ADragOnEmptySpacePansAndAtTheTopGrowsThePageMovingItAll) {
    // The user's drag on empty space pans: no band selects. At the top the page first grows upwards, so
    // everything on it moves down together, and the pointer finds it where it went.
    const int device = 2 * kColumns + 3;
    const int gap = (kPitch - kSide) / 2;
    const CPoint empty = Cell(device).TopLeft() - CSize(gap, gap);
    ASSERT_EQ(map->OnPassComponent(empty), nullptr);
    const CSize size = map->GetNetMapSize();
    const std::vector<int> sample = {0, device, kShortMax / 4, Package().devices - 1};
    std::vector<CRect> before;
    for (int i : sample)
        before.push_back(Device(i)->GetNormalRect(1.0));
    const CRect from = InClient(Device(device));
    const QImage look = Picture().copy(from.left, from.top, from.Width(), from.Height());

    DragUpFrom(InClient(empty));

    EXPECT_EQ(Edit().GetSelectCount(), 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 60));
    const CSize grown = map->GetNetMapSize();
    EXPECT_EQ(grown.cx, size.cx);
    const int shift = grown.cy - size.cy;
    EXPECT_GT(shift, 0) << "the page grew at the top";
    for (size_t k = 0; k < sample.size(); ++k) {
        CRect expected = before[k];
        expected.OffsetRect(0, shift);
        EXPECT_EQ(Device(sample[k])->GetNormalRect(1.0), expected) << DeviceName(sample[k]);
    }
    const CRect to = InClient(Device(device));
    EXPECT_EQ(to.TopLeft(), from.TopLeft() + CSize(0, shift - 60));
    EXPECT_EQ(Picture().copy(to.left, to.top, to.Width(), to.Height()), look);

    // A click where the device now shows selects it.
    const CPoint at = to.TopLeft() + CSize(kSide / 4, kSide / 4);
    vexa::ui::testing::InputScript click(*view);
    click.Move(at).Click(at).Run();
    EXPECT_EQ(Selected(), std::set<CCompBase*>{Device(device)});
}

TEST_F(LargePageUseTest, ACurvedLinkNotDrawnYetBendsBesideItsLineAfterThePageGrew) {
    // A curved link read without its bend point (the last device's link to its left neighbour, far out of
    // view) has none placed until it is first drawn.
    const int last = Package().devices - 1;
    CLinkLine* curve = nullptr;
    for (CCompBase* comp : map->GetComponentList())
        if (auto* link = dynamic_cast<CLinkLine*>(comp);
            link && link->GetLinkCompID(1) == Device(last)->GetObjectID() &&
            link->GetLinkCompID(0) == Device(last - 1)->GetObjectID())
            curve = link;
    ASSERT_NE(curve, nullptr);
    curve->SetLinkType(1);
    ASSERT_EQ(curve->GetCurveAdjustPoint(), CPoint(0, 0));

    // Panning at the top grows the page upwards and moves everything down.
    const int gap = (kPitch - kSide) / 2;
    const CPoint empty = Cell(2 * kColumns + 3).TopLeft() - CSize(gap, gap);
    ASSERT_EQ(map->OnPassComponent(empty), nullptr);
    const CSize size = map->GetNetMapSize();
    DragUpFrom(InClient(empty));
    ASSERT_GT(map->GetNetMapSize().cy, size.cy) << "the page grew at the top";
    EXPECT_EQ(curve->GetCurveAdjustPoint(), CPoint(0, 0)) << "still not placed";

    // Shown at last, the curve bends beside its own line, not towards the page's corner.
    Keys(Qt::Key_End);
    Picture();
    const CPoint a = curve->GetPoint(0), b = curve->GetPoint(1);
    const CPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    const CPoint bend = curve->GetCurveAdjustPoint();
    EXPECT_LE(std::abs(bend.x - middle.x) + std::abs(bend.y - middle.y), 2 * 30) << bend.x << "," << bend.y;
    const CRect real = curve->GetRealRect(1.0);
    EXPECT_GT(real.top, Cell(last).top - kPitch) << "the line's box stays by its line";
}

} // namespace
} // namespace reader_test
