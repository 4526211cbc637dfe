/*
 * Builds the tip's content from a property file and runs the two timers that show and hide it.
 * ShowDevicePropertyInfo stores the target, places the bubble, loads the page, fills in title and
 * property lines, fits the height and then starts the timers. From there OnTimer decides by the
 * mouse flag whether the bubble appears, stays or goes. A click on the page comes back through
 * OnLinkClick, which uses the stored device and view handle to open the data browser.
 */
#include "mapviewer/bubble/dlg_map_device_tip.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "graphics/map/page_document.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/view/topology_base_view.h"
#include "mapwidget/property/map_property_xml.h"
#include "networkmodel/address/ip_location.h"
#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

#include <string_view>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr int kPlaceHeight = 100;

// The label goes in as raw HTML, so it must be plain text of this code; only the value is escaped.
std::string LabelItem(std::string_view label, const std::string& value) {
    std::string item = "<span class=\"red\">";
    item += label;
    item += ":</span> ";
    item += vexa::ui::html::EscapeHtmlText(value);
    return item;
}

// Joins the items: after the n-th one "," when n is odd and "<br />" when it is even, nothing after the
// list's last field; an item ending in its own "," takes no separator. Commas left at either end go.
class PropertyLines {
public:
    void Add(std::string item, bool ownSeparator = false) {
        m_items.push_back({std::move(item), ownSeparator, false});
    }
    // The list's last field: never followed by a separator.
    void AddLast(std::string item) { m_items.push_back({std::move(item), false, true}); }

    std::string Join() const {
        std::string text;
        int n = 0;
        // Each item counts towards n, even one with its own separator. After a vendor item the
        // management IP is second and gets "<br />", the software version third and gets ",";
        // without the vendor item the IP is first and gets ",".
        for (const Item& item : m_items) {
            ++n;
            text += item.text;
            if (item.ownSeparator || item.last)
                continue;
            text += n % 2 == 1 ? "," : "<br />";
        }
        StlHelper::trim(text, ",");
        return text;
    }

private:
    struct Item {
        std::string text;
        bool ownSeparator;
        bool last;
    };
    std::vector<Item> m_items;
};

} // namespace

CDlgMapDeviceTip::CDlgMapDeviceTip(vexa::ui::CWnd* parent)
    : CBubbleHtmlDlg(IDD, ResourcePath("images/bg.gif"), parent) {}

std::string CDlgMapDeviceTip::ResourcePath(const char* name) {
    return OVFileSystem::GetSystemResourceFolder() + "MapDeviceTip/" + name;
}

// ---- content

std::string CDlgMapDeviceTip::GetTitle(const std::string& device, const std::string& interfaceName) {
    return interfaceName.empty() ? device : device + "_" + interfaceName;
}

std::string CDlgMapDeviceTip::GetDeviceProperty(const BasicDeviceProperty& record) {
    PropertyLines lines;
    // Either field is enough. The comma is added after escaping, and the flag keeps Join from
    // adding a second one.
    if (!record.vendor.empty() || !record.model.empty())
        lines.Add(vexa::ui::html::EscapeHtmlText(record.vendor + " " + record.model) + ",", true);
    if (!record.managementIp.empty())
        lines.Add(LabelItem("Mgmt IP", record.managementIp));
    if (!record.softwareVersion.empty())
        lines.Add(LabelItem("SW Version", record.softwareVersion));
    if (!record.serialNumber.empty())
        lines.Add(LabelItem("Serial #", record.serialNumber));
    if (!record.location.empty())
        lines.AddLast(LabelItem("Location", record.location));
    return lines.Join();
}

std::string CDlgMapDeviceTip::GetInterfaceProperty(const InterfaceSetting& record) {
    PropertyLines lines;
    if (!record.interfaceIp.empty())
        lines.Add(LabelItem("Interface IP",
                            IpLocation(record.interfaceIp, record.interfaceIpMask, false).textFormByMaskLen()));
    // A MAC equal to a default-made one counts as absent, as does a bandwidth of 0 below.
    if (!(record.macAddress == MacAddress()))
        lines.Add(LabelItem("MAC", record.macAddress.TextForm(4)));
    if (record.bandwidth != 0)
        lines.Add("<span class=\"red\">Bandwidth:</span> " + std::to_string(record.bandwidth) + "Kbps");
    if (!record.routingProtocol.empty())
        lines.Add(LabelItem("Routing Protocol", record.routingProtocol));
    if (!record.multicastMode.empty())
        lines.AddLast(LabelItem("Multicasting Mode", record.multicastMode));
    return lines.Join();
}

// ---- showing and hiding

void CDlgMapDeviceTip::ShowDevicePropertyInfo(const std::string& device, const std::string& interfaceName,
                                              const std::string& propertyFile, CPoint at,
                                              CTopologyBaseView* view) {
    // Has to be true before the show timer fires, or OnTimer would drop the show.
    m_bHitIn = true;
    m_strDevice = device;
    m_strInterface = interfaceName;
    m_strPropertyFile = propertyFile;

    // For the point (400, 300) the rectangle spans x 350 to 680 and y 200 to 300, so the offset of
    // 50 puts the pointer tip at x 400 on the bottom edge.
    const int left = at.x - m_nTailOffset;
    MoveBubble(CRect(left, at.y - kPlaceHeight, left + m_nTailOffset + kBodyWidth, at.y));
    // Comes before the elements are filled, since they belong to the page; without force a page
    // already shown is kept and just its texts change.
    MyNavigate(ResourcePath("window.html"), false);
    SetWindowText("Device Property");
    m_hView = view ? view->GetSafeHwnd() : vexa::ui::kNullWnd;

    std::string lines;
    if (!m_strInterface.empty()) {
        InterfaceSetting record;
        CMapInterfacePropertyXml(m_strPropertyFile).Load(record);
        lines = GetInterfaceProperty(record);
    } else {
        BasicDeviceProperty record;
        CMapDevicePropertyXml(m_strPropertyFile).Load(record);
        lines = GetDeviceProperty(record);
    }
    if (vexa::ui::CHtmlPanel* browser = GetBrowser()) {
        browser->SetElementText("app", GetTitle(m_strDevice, m_strInterface));
        browser->SetElementHtml("new_content", lines);
    }
    // Needs the texts in place, as the height follows the content.
    FitToContent();

    m_nHideTimer = SetTimer(kHideTimer, kHideCheckMs);
    if (IsWindowVisible())
        Invalidate();
    else
        m_nShowTimer = SetTimer(kShowTimer, kShowDelayMs);
}

void CDlgMapDeviceTip::ShowTip(int showCmd) {
    // A show timer left running would bring the bubble back while the mouse flag is set. The hide
    // timer may go on: it stops itself on a tick that finds the mouse away.
    if (showCmd == vexa::ui::SW_HIDE && m_nShowTimer) {
        KillTimer(kShowTimer);
        m_nShowTimer = 0;
    }
    ShowWindow(showCmd);
}

bool CDlgMapDeviceTip::IsViewGone() const {
    // A tip shown without a view has none to lose, so the mouse flag alone decides.
    if (m_hView == vexa::ui::kNullWnd)
        return false;
    // A page whose tab was left is hidden, not closed; the mouse never leaves it either.
    const vexa::ui::CWnd* view = vexa::ui::CWnd::FromHandle(m_hView);
    // In Qt isHidden is true for a widget hidden itself, not for one whose parent alone is hidden.
    return !view || !view->GetWidget() || view->GetWidget()->isHidden();
}

void CDlgMapDeviceTip::OnTimer(uint32_t id) {
    // A view closed or hidden under the mouse never says that the mouse left.
    if (IsViewGone())
        m_bHitIn = false;
    if (id == kHideTimer) {
        if (m_bHitIn)
            return;
        // Lets the mouse move from the component onto the bubble to reach its links. The test
        // takes the whole window rectangle, including the areas beside the pointer.
        if (!GetWindowRect().PtInRect(vexa::ui::GetMessagePos())) {
            KillTimer(kHideTimer);
            m_nHideTimer = 0;
            ShowWindow(vexa::ui::SW_HIDE);
        }
    } else if (id == kShowTimer) {
        // Stopped first because one show is wanted per request; if the mouse left during the
        // delay, nothing appears.
        KillTimer(kShowTimer);
        m_nShowTimer = 0;
        if (m_bHitIn)
            ShowBubble();
    }
}

// ---- links

bool CDlgMapDeviceTip::OnLinkClick(const std::string& cls, const std::string& /*data*/) {
    if (cls == "link") {
        OnClickHyperLink();
        return true;
    }
    if (cls == "failed") {
        ShowTip(vexa::ui::SW_HIDE);
        return true;
    }
    return false;
}

void CDlgMapDeviceTip::OnClickHyperLink() {
    // The handle is looked up anew at each click; if it gives no window, or one of another type,
    // the cast is null and the click does nothing.
    auto* view = dynamic_cast<CTopologyBaseView*>(vexa::ui::CWnd::FromHandle(m_hView));
    if (!view)
        return;
    MapInnerDataContext context;
    context.dataKind = static_cast<int>(MapDataItemKind::MapConfigDevice);
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(view->GetDocument());
    if (!doc || !doc->GetNetMapMediator() || !view->GetNetMap())
        return;
    context.mediator = doc->GetNetMapMediator();
    context.mapFullName = PageDocument(*view->GetNetMap()).GetFullName();
    // The interface is not passed on, so an interface's tip opens the browser on its device.
    context.device = m_strDevice;
    GuiMapViewerCenter::Instance()->ShowTabMapDataWnd(context, GuiMapViewerCenterImpl::GetMainWnd());
}
