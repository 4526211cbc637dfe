// The switch's label column: which labels it shows, how big the column is, and where it goes.

#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/l2_switch_param.h"
#include "graphics/l2/switch_port_layout.h"
#include "graphics/label/comp_label.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <memory>

using vexa::ui::CDC;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::LOGFONT;

namespace {

constexpr int kNameLabel = 1;
constexpr int kManageIpLabel = 32;

// A negative height asks GDI for that character height without internal leading, so -12 gives
// characters 12 units high.
LOGFONT ZoneFont(int height, int weight) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = vexa::ui::ANSI_CHARSET;
    font.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    font.lfQuality = vexa::ui::DRAFT_QUALITY;
    font.lfPitchAndFamily = vexa::ui::VARIABLE_PITCH | vexa::ui::FF_SWISS;
    font.SetFaceName("Arial");
    return font;
}

// Measuring and moving both skip labels through this one test; if they differed, the stacked
// labels would no longer fill the height they were centred by.
bool Shown(const CCompLabel* label) {
    return label && !label->IsDeleted() && label->IsVisible();
}

} // namespace

void CCompSwitch::SyncCachedShownLabelsPtrs() {
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    m_shownLabels = component_page::GetDeviceInfoLabels(*map, this, true, true);
    // The fallback runs when no name label was found, yet it adds labels only to an empty list.
    const bool named = std::any_of(m_shownLabels.begin(), m_shownLabels.end(),
                                   [](CCompLabel* l) { return l && l->GetValueType() == kNameLabel; });
    if (!named)
        AppendLabelsForFormerVersionMapFile();
    component_page::SetDeviceInfoLabelVisible(
        *map, std::vector<CCompBase*>(m_shownLabels.begin(), m_shownLabels.end()));
    // Zero width is the mark for not measured, so the next GetLabelZoneSize call measures the new
    // list.
    m_labelZoneWidth = 0;
}

void CCompSwitch::AppendLabelsForFormerVersionMapFile() {
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    if (m_shownLabels.empty()) {
        const CRect r = GetNormalRect(1.0);
        if (CCompLabel* name =
                component_page::CreateDeviceLabel(*map, this, r, GetDevNmgrID().c_str(), kNameLabel))
            m_shownLabels.push_back(name);
        if (CCompLabel* ip =
                component_page::CreateDeviceLabel(*map, this, r, m_manageIP.c_str(), kManageIpLabel))
            m_shownLabels.push_back(ip);
    }
    m_labelZoneWidth = 0;
}

CSize CCompSwitch::GetLabelZoneSize(int valueType) {
    if (m_labelZoneWidth != 0)
        return CSize(m_labelZoneWidth, m_labelZoneHeight);
    if (m_shownLabels.empty())
        SyncCachedShownLabelsPtrs();
    CNetMap* map = GetNetMap();
    vexa::ui::CWnd* wnd = map ? component_page::GetParentWnd(*map) : nullptr;
    // This early answer is not stored, so a later call tries again once a window and labels exist.
    if (m_shownLabels.empty() || !wnd)
        return CSize(0, 0);
    CDC* dc = wnd->GetDC();
    if (!dc)
        return CSize(0, 0);
    const vexa::ui::CFont bold(ZoneFont(-12, 700));
    const vexa::ui::CFont normal(ZoneFont(-11, 400));
    const vexa::ui::CFont previous = dc->SelectObject(normal);
    int widest = 0, height = 0;
    for (CCompLabel* label : m_shownLabels) {
        if (!Shown(label) || (valueType != 0 && label->GetValueType() != valueType))
            continue;
        const bool name = label->GetValueType() == kNameLabel;
        LOGFONT font = *label->GetFont();
        font.lfWeight = name ? 700 : 400;
        label->SetFont(font);
        dc->SelectObject(name ? bold : normal);
        const CSize size =
            dc->GetTextExtent(label->IsShowAlias() ? label->GetValueAlias() : label->GetValueString());
        height += size.cy;
        // A fifteenth is added for slack: 60 wide counts as 64, and below 15 nothing is added.
        widest = std::max(widest, size.cx + size.cx / 15);
    }
    // The old font must go back before the DC is released and the two local fonts are destroyed.
    dc->SelectObject(previous);
    wnd->ReleaseDC(dc);
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    // With the default gap of 11 and port width of 10, a widest label of 64 gives 85.
    m_labelZoneWidth = widest + p.m_gapH + p.m_portWidthH;
    m_labelZoneHeight = height;
    return CSize(m_labelZoneWidth, m_labelZoneHeight);
}

// Hidden labels take no room: shown heights 14 and 12 from y 100 land at 100 and 114.
void CCompSwitch::MoveLabelsToXY(int x, int y) {
    for (CCompLabel* label : m_shownLabels) {
        if (!Shown(label))
            continue;
        CRect r = label->GetNormalRect(1.0);
        r.MoveToXY(x, y);
        label->SetNormalRect(r);
        y += r.Height();
    }
}

CRect CCompSwitch::RelocateSwitchLabels(CRect switchRect, CRect symbolRect, double zoom) {
    if (m_shownLabels.empty())
        SyncCachedShownLabelsPtrs();
    if (m_shownLabels.empty())
        return switchRect;
    // This call also fills m_labelZoneWidth, which the right edge below needs. A switch from 100
    // to 170 with a zone 26 high starts its labels at 122.
    const CSize zone = GetLabelZoneSize(0);
    MoveLabelsToXY(symbolRect.right, switchRect.top + (switchRect.Height() - static_cast<int>(zone.cy)) / 2);
    // The layout is freed on return, so LayoutPort must not keep the pointer.
    const std::unique_ptr<SwitchPortLayout> layout(
        CreateSwitchPortLayout(m_horizontal, GetNetMap(), nullptr));
    LayoutPort(layout.get(), 0);
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    const double b = symbolRect.right * zoom + m_labelZoneWidth + zoom * (p.m_portWidthH + p.m_gapH);
    // At zoom 1, a symbol ending at 100 with a zone width of 85 needs 100 + 85 + 21 = 206: a
    // switch ending at 180 is widened to 206, one ending at 300 stays.
    const int right = zoom * switchRect.right < b ? TruncateToInt(b) : switchRect.right;
    return CRect(switchRect.left, switchRect.top, right, switchRect.bottom);
}
