/*
 * Shows the colour and style legends of one map page in a small captionless window that sizes
 * itself to its content. UpdateLayout measures the legends, adds room for the link key on layer-2
 * pages, places the window and tells the topology view whether the legend is shown. Painting
 * relies on the same margins and key size, so the two must change together. m_inLayout stops the
 * window's own moves from starting another layout, and m_bCanShow remembers whether the legend may
 * come back together with its view.
 */
#include "mapviewer/legend/dlg_highlight_graph.h"

#include "graphics/comp/component_page.h"
#include "graphics/highlight/highlight_page.h"
#include "graphics/kinds.h"
#include "graphics/l2/l2_switch_param.h"
#include "guitoolkit/controls/monitors.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/messages.h"

namespace ui = vexa::ui;
using ui::CPoint;
using ui::CRect;

namespace {

constexpr int kL2KeyWidth = 150; // room the layer-2 key takes at the right
constexpr int kL2KeyHeight = 60;
// Padding on all four sides of the legends. DrawContent uses it again as the top offset of the
// link key.
constexpr int kMargin = 5;
constexpr int kStripWidth = 5;
constexpr ui::COLORREF kStripTop = ui::RGB(229, 241, 255);
constexpr ui::COLORREF kStripBottom = ui::RGB(191, 214, 245);

// Dialog 3806: 86 x 90 dialog units of an 8-point shell font, no caption, at 96 DPI.
uint32_t EnsureTemplate() {
    // Runs while the base class is being constructed, so the template exists before the dialog
    // refers to it. Later dialogs find it already registered. With base units of 6 x 13 pixels, 86
    // units give 86 * 6 / 4 = 129 and 90 units give 90 * 13 / 8 = 146, rounded down.
    auto& res = ui::Resources::Instance();
    if (!res.FindDialog(CDlgHighlightGraph::IDD)) {
        ui::DialogTemplate tpl;
        tpl.size = ui::CSize(129, 146);
        tpl.hasCaption = false;
        res.AddDialog(CDlgHighlightGraph::IDD, tpl);
    }
    return CDlgHighlightGraph::IDD;
}

bool IsPageView(const CNetMap* map) {
    return map && dynamic_cast<CTopologyBaseView*>(component_page::GetParentWnd(*map)) != nullptr;
}

} // namespace

CDlgHighlightGraph::CDlgHighlightGraph(ui::CWnd* parent, CNetMap* map)
    : CDialog(EnsureTemplate(), parent), m_pNetMap(map), m_pParentView(parent) {
    OnCommandId(ID_CLOSE, [this] { OnCancel(); });
}

CDlgHighlightGraph::~CDlgHighlightGraph() {
    // The window is destroyed here, while members such as the brush that OnCtlColor returns are
    // still alive.
    if (IsWindow())
        DestroyWindow();
}

bool CDlgHighlightGraph::Create() {
    if (!CreateDialogWindow())
        return false;
    // The window stays hidden until UpdateLayout(true) or ShowWithView(true) shows it, so it does
    // not appear before it has a size.
    ShowWindow(ui::SW_HIDE);
    return true;
}

bool CDlgHighlightGraph::OnInitDialog() {
    CDialog::OnInitDialog();
    m_brush.CreateSolidBrush(ui::RGB(255, 255, 255));
    SetIcon(ui::Resources::Instance().LoadIcon(IDI_LEGEND), true);
    ShowWindow(ui::SW_HIDE);
    return true;
}

CTopologyBaseView* CDlgHighlightGraph::View() const {
    // IsPageView has already checked the type, which is what makes the static_cast valid.
    // Otherwise the constructor's parent is tried, and the result may be null, so callers test it.
    if (IsPageView(m_pNetMap))
        return static_cast<CTopologyBaseView*>(component_page::GetParentWnd(*m_pNetMap));
    return dynamic_cast<CTopologyBaseView*>(m_pParentView);
}

// ---- layout

void CDlgHighlightGraph::UpdateLayout(bool show) {
    if (!m_pNetMap || !IsWindow() || m_inLayout)
        return;
    // MoveWindow can lead to OnSize, which calls this method again; the flag cuts that loop.
    m_inLayout = true;
    using highlight_page::Legend;
    CRect all = highlight_page::LegendBound(*m_pNetMap, Legend::DeviceColors, 1.0);
    all |= highlight_page::LegendBound(*m_pNetMap, Legend::LinkColors, 1.0);
    all |= highlight_page::LegendBound(*m_pNetMap, Legend::LinkStyles, 1.0);
    m_rcLegend = all;
    const int16_t type = component_page::GetNetMapType(*m_pNetMap);
    // The key is added to the right of the legends. A bound of 120 x 40 becomes 270 x 60 here and
    // 280 x 70 once the margins are added.
    if (type == Code(PageType::Layer2)) {
        m_rcLegend.right += kL2KeyWidth;
        if (m_rcLegend.Height() < kL2KeyHeight)
            m_rcLegend.bottom += kL2KeyHeight - m_rcLegend.Height();
    }
    m_rcLegend.InflateRect(kMargin, kMargin);

    CRect window = GetWindowRect();
    // The offset applies only to the first layout; later ones keep the corner the user dragged the
    // window to.
    if (m_bFirstPlace) {
        window.OffsetRect(40, 20);
        m_bFirstPlace = false;
    }
    // The window keeps its corner and takes the new size, frame included.
    m_rcLegend.bottom += window.Height() - GetClientRect().Height();
    m_rcLegend.OffsetRect(window.left - m_rcLegend.left, window.top - m_rcLegend.top);

    // A legend dragged off its monitor comes back to end at the monitor's edge.
    CRect monitor;
    CMonitors::GetNearestMonitor(this).GetMonitorRect(&monitor);
    if (!monitor.IsRectEmpty()) {
        // Only a window wholly past the right or bottom edge is moved; one that merely overlaps
        // the edge stays. On a monitor ending at 1920, a legend 280 wide with its left side at
        // 2000 moves to 1640.
        if (m_rcLegend.left > monitor.right)
            m_rcLegend.OffsetRect(monitor.right - m_rcLegend.right, 0);
        if (m_rcLegend.top > monitor.bottom)
            m_rcLegend.OffsetRect(0, monitor.bottom - m_rcLegend.bottom);
    }
    MoveWindow(m_rcLegend);
    if (IsPageView(m_pNetMap)) {
        const CRect viewRect = component_page::GetParentWnd(*m_pNetMap)->GetWindowRect();
        m_nOffsetX = m_rcLegend.left - viewRect.left;
        m_nOffsetY = m_rcLegend.top - viewRect.top;
    }
    m_inLayout = false;

    CTopologyBaseView* view = View();
    // The test uses the bare bound, because m_rcLegend already holds margins and is no longer
    // empty. A layer-2 page is not hidden here, since its link key gives it content even without
    // legends.
    if (type == Code(PageType::Layer3) && all.IsRectEmpty()) {
        ShowWindow(ui::SW_HIDE);
        if (view)
            view->RecordLegendShown(false);
        return;
    }
    // A false value does not hide anything; it only measures, places and repaints.
    if (show) {
        ShowWindow(ui::SW_SHOW);
        if (view)
            view->RecordLegendShown(true);
    }
    Invalidate(true);
}

void CDlgHighlightGraph::ShowWithView(bool show) {
    if (!IsWindow())
        return;
    if (show) {
        if (m_bCanShow)
            ShowWindow(ui::SW_SHOW);
    } else if (IsWindowVisible()) {
        // Only a legend that was visible is marked to return with its view. One closed through
        // OnCancel has the mark cleared and stays closed when the view comes back.
        m_bCanShow = true;
        ShowWindow(ui::SW_HIDE);
    }
}

void CDlgHighlightGraph::OnCancel() {
    m_bCanShow = false;
    ShowWindow(ui::SW_HIDE);
}

void CDlgHighlightGraph::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_inLayout)
        return;
    // The content decides the size, so a resize from outside is answered by laying the window out
    // again.
    UpdateLayout(false);
    if (IsWindow())
        MoveWindow(m_rcLegend);
}

const ui::CBrush* CDlgHighlightGraph::OnCtlColor(ui::CDC*, ui::CWnd*, uint32_t) {
    return &m_brush;
}

// ---- dragging

uint32_t CDlgHighlightGraph::OnNcHitTest(CPoint screenPt) {
    const uint32_t hit = CDialog::OnNcHitTest(screenPt);
    if (m_pNetMap) {
        CPoint pt = screenPt;
        ScreenToClient(pt);
        // Pressing on a category leaves the window where it is.
        using highlight_page::Legend;
        for (Legend legend : {Legend::DeviceColors, Legend::LinkColors, Legend::LinkStyles})
            if (highlight_page::LegendBound(*m_pNetMap, legend, 1.0).PtInRect(pt) &&
                highlight_page::LegendEntryAt(*m_pNetMap, legend, pt))
                return hit;
    }
    // Reporting the client area as a caption lets the user drag a window that has no title bar.
    // Legend entries return earlier with the plain hit, so presses on them still arrive as client
    // clicks.
    return hit == ui::HTCLIENT ? ui::HTCAPTION : hit;
}

// ---- painting

void CDlgHighlightGraph::OnPaint() {
    ui::CDC dc(GetWidget());
    DrawContent(&dc);
}

void CDlgHighlightGraph::DrawContent(ui::CDC* dc) {
    const CRect client = GetClientRect();
    // The strip at the left is painted even when there is no page.
    dc->GradientFill(CRect(client.left, client.top, client.left + kStripWidth, client.bottom), kStripTop,
                     kStripBottom, false);
    if (!m_pNetMap)
        return;
    highlight_page::DrawLegends(*m_pNetMap, dc, 1.0, Code(DrawMode::Screen));
    // The key takes the rightmost 150 pixels, the room UpdateLayout added, and starts below the
    // top margin.
    if (component_page::GetNetMapType(*m_pNetMap) == Code(PageType::Layer2))
        DrawL2LinkKey(dc,
                      CRect(client.right - kL2KeyWidth, client.top + kMargin, client.right, client.bottom));
}

void CDlgHighlightGraph::DrawL2LinkKey(ui::CDC* dc, const CRect& rect) {
    const L2SwitchParam& param = L2SwitchParam::GetL2SwitchParam();
    const int x = rect.left;
    const int y = rect.top;
    const ui::CPen frame(ui::PS_DOT, param.m_accessLinkWidth, param.m_accessLinkColor);
    const ui::CPen oldPen = dc->SelectObject(frame);
    // The null brush keeps the rectangle from filling over the background; only its dotted frame
    // is drawn.
    const ui::GdiObject oldBrush = dc->SelectStockObject(ui::NULL_BRUSH);
    dc->Rectangle(x, y, x + 148, y + 60);

    ui::CFont font;
    CreateLegendFont(font);
    const ui::CFont oldFont = dc->SelectObject(font);
    const int oldMode = dc->SetBkMode(ui::TRANSPARENT);
    const struct {
        const char* label;
        ui::COLORREF color;
        int width;
    } rows[] = {{"Access Link", param.m_accessLinkColor, param.m_accessLinkWidth},
                {"Trunk Link", param.m_trunkLinkColor, param.m_trunkLinkWidth},
                {"P-Channel Link", param.m_channelLinkColor, param.m_channelLinkWidth}};
    // Rows are 20 pixels apart. The sample lines run at y + 7, y + 27 and y + 47, each level with
    // its label and inside the frame of height 60.
    int top = y + 2;
    for (const auto& row : rows) {
        dc->SelectObject(ui::CPen(ui::PS_SOLID, row.width, row.color));
        dc->MoveTo(x + 3, top + 5);
        dc->LineTo(x + 47, top + 5);
        dc->TextOut(x + 55, top, row.label);
        top += 20;
    }
    // Restored in reverse order of selection. oldPen was saved before the frame pen, so it also
    // undoes the pens selected in the loop.
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

bool CDlgHighlightGraph::CreateLegendFont(ui::CFont& font) {
    ui::LOGFONT lf;
    // A negative height asks for the character height without internal leading: 11 pixels, which
    // is 8 points at 96 DPI (8 * 96 / 72 = 10.7).
    lf.lfHeight = -11;
    lf.lfWeight = ui::FW_NORMAL;
    lf.lfCharSet = ui::ANSI_CHARSET;
    lf.lfOutPrecision = ui::OUT_STROKE_PRECIS;
    lf.lfClipPrecision = ui::CLIP_STROKE_PRECIS;
    lf.lfQuality = ui::DRAFT_QUALITY;
    lf.lfPitchAndFamily = ui::VARIABLE_PITCH | ui::FF_SWISS;
    lf.SetFaceName("Arial");
    return font.CreateFontIndirect(&lf);
}
