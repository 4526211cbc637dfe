/*
 * Stores, places, hit-tests and draws a network device as a catalogue symbol. Both loaders attach
 * the symbol through SetSymbol, which lays out the glue points in page units; moving and resizing
 * then carry them along, and GetGluePoint turns them into screen points. Monitoring works through
 * the state bits: SetMonitoring translates the stored status into bits, and OnDraw hands the bits
 * to the symbol before drawing in every mode but outline. Sizes start from the rectangle scaled by
 * icon level, so hit tests and drawing follow the user's size settings.
 */
#include "graphics/comp/comp_device.h"

#include "core/catalog/device_factory.h"
#include "core/settings/global_set.h"
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/comp/glue_point_scan.h"
#include "graphics/comp/temporarily_modify_map_device_states.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <optional>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

CCompDevice::CCompDevice(int16_t type) : CCompSymbolBase(type) {
    SetBaseType(Code(BaseType::Device));
    // An MPLS cloud starts with the neighbour bit set; OnDraw takes it away again on a layer 2
    // page.
    if (type == Code(DevType::MplsCloud))
        SetState(GetState() | kStateNeighbour);
}

// ---- storage

bool CCompDevice::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long symbolID, deviceID;
    if (!(line >> symbolID >> deviceID))
        return false;
    m_symbolID = static_cast<uint32_t>(symbolID);
    m_devID = static_cast<uint32_t>(deviceID);
    if (m_symbolID == 999) {
        // Old pages named the layer-3 switch by a symbol of its own.
        m_symbolID = 2;
        m_imageName = "L3 IOS Switch";
    }
    // Done before the default symbol line is read: SetSymbol fills a default of 0 with this
    // symbol's id, and a stored value then replaces it. If the record ends before that line, the
    // filled-in id stays.
    if (m_symbolID != 0)
        SetSymbol(CSymbolManager::Instance()->FindSymbol(m_symbolID));

    if (!ReadLine(file, line, endFound))
        return endFound;
    m_devName = line.str();

    long long value;
    if (!ReadLine(file, line, endFound))
        return endFound;
    if (line >> value)
        m_defaultSymbolID = static_cast<uint32_t>(value);
    if (!ReadLine(file, line, endFound))
        return endFound;
    // Extraction from a stream in a failed or ended state reads nothing, so the state is cleared
    // before the level is parsed.
    line.clear();
    if (line >> value)
        m_iconSizeLevel = static_cast<int>(value);

    // Further lines are skipped up to the end mark, so extra fields do not make the record fail.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompDevice::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    // The name has a line to itself, so it may hold spaces but no line break, which would shift
    // the fields after it. The numbers go through to_string, which keeps digit grouping of the
    // stream's locale out of the record.
    out << std::to_string(m_symbolID) << ' ' << std::to_string(m_devID) << '\n'
        << m_devName << '\n'
        << std::to_string(m_defaultSymbolID) << '\n'
        << std::to_string(m_iconSizeLevel) << '\n';
    AddEndFlag(out);
}

bool CCompDevice::LoadXml(CMarkup& xml) {
    if (!CCompSymbolBase::LoadXml(xml))
        return false;
    int32_t level = m_iconSizeLevel;
    if (!comprec::ReadU32(xml, "DeviceID", m_devID) || !xml.GetData("DevNmgrID", m_devName) ||
        !comprec::ReadU32(xml, "DefaultSymbolID", m_defaultSymbolID) ||
        !comprec::ReadI32(xml, "IconSizelevel", level))
        return false;
    m_iconSizeLevel = level;
    // The answer is ignored, which makes this element optional: without it the load still
    // succeeds.
    comprec::ReadU32(xml, "ParentObjectID", m_parentObjectID);
    // Here the default symbol is already read, so SetSymbol leaves a stored non-zero one alone and
    // fills in only a 0.
    if (m_symbolID != 0)
        SetSymbol(CSymbolManager::Instance()->FindSymbol(m_symbolID));
    if (m_symbol) {
        CImageController* controller = m_symbol->GetImageController();
        // An image name the catalogue does not have is replaced by the symbol's default image,
        // provided that default has a name.
        if (controller && !CSymbolManager::Instance()->HasImage(m_imageName)) {
            const std::string fallback = controller->GetDefaultImageName();
            if (!fallback.empty())
                SetImageName(fallback);
        }
    }
    return true;
}

void CCompDevice::DoSaveXml(CMarkup& xml) {
    CCompSymbolBase::DoSaveXml(xml);
    comprec::AddU32(xml, "DeviceID", m_devID);
    xml.AddElem("DevNmgrID", m_devName);
    comprec::AddU32(xml, "DefaultSymbolID", m_defaultSymbolID);
    xml.AddElem("IconSizelevel", m_iconSizeLevel);
    comprec::AddU32(xml, "ParentObjectID", m_parentObjectID);
}

int CCompDevice::CopyObject(const CDrawObject* source, bool copyId) {
    const int result = CCompSymbolBase::CopyObject(source, copyId);
    // A source that is not a device gives only what the base class copies.
    if (const auto* dev = dynamic_cast<const CCompDevice*>(source)) {
        m_active = dev->m_active;
        // Without copyId the copy stands for no particular device: id 0 and an empty name, while
        // the look and the glue points are still taken over.
        m_devID = copyId ? dev->m_devID : 0;
        m_devName = copyId ? dev->m_devName : std::string();
        m_gluePoints = dev->m_gluePoints;
        m_defaultSymbolID = dev->m_defaultSymbolID;
        m_iconSizeLevel = dev->m_iconSizeLevel;
    }
    return result;
}

// ---- geometry

CRect CCompDevice::GetNormalRectByLevel() const {
    CRect r = CDrawObject::GetNormalRect(1.0);
    int percent;
    if (m_iconSizeLevel == 0)
        percent = CGlobalSet::Instance()->m_userConf.GetIntValue("DeviceIconSize", "Small", 75);
    else if (m_iconSizeLevel == 2)
        percent = CGlobalSet::Instance()->m_userConf.GetIntValue("DeviceIconSize", "Large", 150);
    else
        return r;
    const double a = percent / 100.0;
    const int w = r.Width(), h = r.Height();
    // A 40 by 40 rectangle at 75 per cent loses 5 on each side and becomes 30 by 30; at 150 per
    // cent it gains 10 on each side and becomes 60 by 60. The centre stays in place.
    if (a > 1)
        r.InflateRect(TruncateToInt(0.5 * w * (a - 1)), TruncateToInt((a - 1) * h * 0.5));
    else
        r.InflateRect(-TruncateToInt(0.5 * w * (1 - a)), -TruncateToInt((1 - a) * h * 0.5));
    return r;
}

CRect CCompDevice::GetNormalRect(double zoom, bool) const {
    return ZoomKeepingSize(GetNormalRectByLevel(), zoom);
}

CRect CCompDevice::GetRealRect(double zoom) {
    return RealRectOf(GetNormalRectByLevel(), zoom);
}

CRect CCompDevice::OnOffset(int dx, int dy, double zoom) {
    // Must be taken before the shift, since afterwards the old place is no longer known and could
    // not be repainted.
    const CRect before = GetRealRect(zoom);
    const CPoint shift = ShiftByScreenDelta(dx, dy, zoom);
    for (CPoint& p : m_gluePoints)
        p.Offset(shift.x, shift.y);
    CRect after = before;
    after.OffsetRect(shift.x, shift.y);
    return before | after;
}

void CCompDevice::OnAdjustRect(CRect rect, double zoom) {
    // The size on the screen is already the page size here, so only the position is divided. At
    // zoom 2 a rectangle from x 180 to 220 has its centre moved from 200 to 100 and becomes 80 to
    // 120, still 40 wide.
    if (zoom > 1) {
        const CPoint c = rect.CenterPoint();
        rect.OffsetRect(TruncateToInt(c.x / zoom - c.x), TruncateToInt(c.y / zoom - c.y));
    } else {
        rect = CRect(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                     TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
    }
    // The old rectangle has to be read and the glue points mapped before SetNormalRect overwrites
    // it. An old rectangle without width or height gives no proportions to map from, so the points
    // then stay as they are.
    const CRect old = GetOriginalRect();
    if (old.Width() != 0 && old.Height() != 0)
        for (CPoint& p : m_gluePoints)
            p = MapBetweenRects(p, old, rect);
    SetNormalRect(rect);
}

// ---- glue points

void CCompDevice::SetSymbol(CSymbol* symbol) {
    // A failed lookup is harmless to the device: it keeps its present symbol and glue points.
    if (!symbol)
        return;
    CCompSymbolBase::SetSymbol(symbol);
    if (m_defaultSymbolID == 0)
        m_defaultSymbolID = symbol->GetObjectID();
    // Cleared before the size test, so a symbol without an original size leaves the device with no
    // glue points rather than with those of the previous symbol.
    m_gluePoints.clear();
    const CRect r = GetNormalRect(1.0);
    if (symbol->GetOriginWidth() == 0 || symbol->GetOriginHeight() == 0)
        return;
    // Scales from the symbol's own drawing size to the device: with a symbol 100 wide and a device
    // from x 200 to 240 the factor is 0.4, and a glue point at 50 lands on 220.
    const double sx = double(r.right - r.left) / symbol->GetOriginWidth();
    const double sy = double(r.bottom - r.top) / symbol->GetOriginHeight();
    for (int i = 0; i < symbol->GetGluePointNumber(); ++i) {
        const CPoint g = symbol->GetGluePointAt(i);
        m_gluePoints.emplace_back(TruncateToInt(g.x * sx + r.left), TruncateToInt(g.y * sy + r.top));
    }
}

CPoint CCompDevice::GetGluePoint(int index, double zoom) {
    const CRect r = GetNormalRect(zoom);
    CPoint p = r.CenterPoint();
    if (index >= 0 && index < GetGluePointNumber())
        p = CPoint(TruncateToInt(m_gluePoints[index].x * zoom), TruncateToInt(m_gluePoints[index].y * zoom));
    return RotatePoint(GetRadian(), r.CenterPoint(), p);
}

int CCompDevice::IsGluePoint(CPoint& point, double zoom, int tolerance) {
    // The stored points are in page units, but the lambda supplies their screen positions, so the
    // tolerance is measured on the screen whatever the zoom.
    return FindGluePointNear(m_gluePoints, point, tolerance, [&](int i) { return GetGluePoint(i, zoom); });
}

void CCompDevice::AddGluePoint(CPoint point, double zoom) {
    // Undoes GetGluePoint in reverse order: first the turn about the screen centre, then the zoom.
    const CPoint back = RotatePoint(-GetRadian(), GetNormalRect(zoom).CenterPoint(), point);
    m_gluePoints.emplace_back(TruncateToInt(back.x / zoom), TruncateToInt(back.y / zoom));
}

void CCompDevice::DrawGluePoints(CDC* dc, double zoom) {
    DrawGluePointMarks(dc, m_gluePoints, [&](int i) { return GetGluePoint(i, zoom); });
}

// ---- hit tests

bool CCompDevice::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted())
        return false;
    CRect r = GetNormalRect(zoom);
    // Puts the edges in order in case left and right or top and bottom are swapped, which the
    // rectangle test needs.
    r.NormalizeRect();
    if (!IsPointInRect(r, GetRadian(), point))
        return false;
    // A selected device can be grabbed anywhere in its rectangle, blank parts of the symbol
    // included. An unselected one depends on the symbol's shape and is not hit at all without a
    // symbol.
    if (IsSelected())
        return true;
    return m_symbol && m_symbol->IsPointIn(r, GetRadian(), point);
}

bool CCompDevice::HitTestExtendNeighbor(CPoint point, double zoom, bool neighboursOnly) {
    if (IsDeleted() || (neighboursOnly && !(GetState() & kStateNeighbour)))
        return false;
    CRect r = GetNormalRect(zoom);
    r.NormalizeRect();
    const int w = r.Width(), h = r.Height();
    // In a 30 by 30 rectangle at the origin this is x 10 to 30, y 0 to 10. HitTestNote takes x 0
    // to 10 of the same strip, so the two areas meet without covering each other.
    return IsPointInRect(CRect(r.left + w / 3, r.top, r.right, r.top + h / 3), GetRadian(), point);
}

bool CCompDevice::HitTestNote(CPoint point, double zoom) {
    if (IsDeleted() || !(GetState() & kStateNote))
        return false;
    CRect r = GetNormalRect(zoom);
    r.NormalizeRect();
    return IsPointInRect(CRect(r.left, r.top, r.left + r.Width() / 3, r.top + r.Height() / 3), GetRadian(),
                         point);
}

// ---- device kind and monitoring

IGraphicDevice::DeviceCategory CCompDevice::GetDeviceCategory() const {
    switch (GetType()) {
    case Code(DevType::Unclassified):
    case Code(DevType::UnknownIp):
        return CategoryUnclassified;
    case Code(DevType::Router):
    case Code(DevType::L3Switch):
    case Code(DevType::Firewall):
    case Code(DevType::MplsCloud):
    case Code(DevType::MuteLan):
    case Code(DevType::LoadBalancer):
    case Code(DevType::InternetWan):
    case Code(DevType::Wap):
        return CategoryNetworkDevice;
    case Code(DevType::LanSwitch):
    case Code(DevType::L2Switch):
        return CategorySwitch;
    case Code(DevType::SwitchPort):
        return CategorySwitchPort;
    case Code(DevType::LanSegment):
    case Code(DevType::WanCloud):
    case Code(DevType::DmVpn):
        return CategoryLanOrWan;
    case Code(DevType::EndSystem):
    case Code(DevType::Server):
    case Code(DevType::IpPhone):
    case Code(DevType::CallManager):
    case Code(DevType::Wlc):
        return CategoryEndSystem;
    // A type not listed above falls here and therefore counts as a network device that can be
    // monitored.
    default:
        return CategoryOther;
    }
}

// Wider than CategoryNetworkDevice: switches, end systems, unclassified and other devices count as
// well. SupportMonitoring adds the switch ports, which leaves only LAN and WAN objects out.
bool CCompDevice::IsNetworkDevice() const {
    const DeviceCategory c = GetDeviceCategory();
    return c != CategorySwitchPort && c != CategoryLanOrWan;
}

bool CCompDevice::SupportMonitoring() const {
    return GetDeviceCategory() == CategorySwitchPort || IsNetworkDevice();
}

void CCompDevice::SetStateByPred(int bits, bool on) {
    SetState(on ? GetState() | bits : GetState() & ~bits);
}

void CCompDevice::ClearMonitorState() {
    SetStateByPred(kStateUp | kStateDown | kStateUnstable | kStateAlarm, false);
    // The normal bit comes back only when no failed check is recorded; otherwise it is taken away,
    // so the two bits are not shown together.
    SetStateByPred(kStateNormal, !(GetState() & kStateCheckFailed));
}

void CCompDevice::SetMonitoring(bool on) {
    // Stored even for a device that cannot be monitored; such a device just keeps its state bits.
    m_monitoring = on;
    if (!SupportMonitoring())
        return;
    // Runs before a new bit is set, so that at most one of up, down and unstable is on. With
    // status 0, for example, the bits are cleared, down is set and the normal bit is removed
    // below.
    ClearMonitorState();
    if (!on) {
        SetStateByPred(kStateAlarm, false);
        // Switching off forgets the status, so switching on again shows nothing until SetStatus
        // has supplied a new one.
        m_status = -1;
        return;
    }
    if (m_status == 1)
        SetStateByPred(kStateUp, true);
    else if (m_status == 0)
        SetStateByPred(kStateDown, true);
    else if (m_status == 2)
        SetStateByPred(kStateUnstable, true);
    // Any known status removes the normal bit that ClearMonitorState may just have set; -1 means
    // no status and leaves it.
    if (m_status != -1)
        SetStateByPred(kStateNormal, false);
}

int CCompDevice::GetSubType() const {
    // Goes by the default symbol, not the current one, so giving the device another symbol later
    // does not change its sub type.
    return OVDeviceFactory::Instance()->GetDeviceTypeBySymbolID(static_cast<int>(m_defaultSymbolID));
}

// ---- drawing

CPoint CCompDevice::GetCompPos(CCompBase* comp, CPoint point, int height) {
    if (!comp)
        return point;
    // A switch port is measured by its parent's rectangle, so that the badge clears the whole
    // parent.
    if (IsType(comp, CompType::SwitchPort) && comp->GetParentComp())
        comp = comp->GetParentComp();
    const double zoom = comp->GetNetMap() ? component_page::GetActiveZoom(*comp->GetNetMap()) : 1.0;
    const CRect r = comp->GetRealRect(zoom);
    const CRect probe(point.x - 1, point.y - height, point.x + 1, point.y);
    if (!(r & probe).IsRectEmpty()) {
        // With a rectangle from y 100 to 140 and height 15, a point at y 120 has a probe from 105
        // to 120, whose middle 112 lies above 120, and the badge goes to the top, 100. A point at
        // y 140 has its probe middle at 132, and the badge goes to 140 + 15 = 155.
        if ((probe.top + probe.bottom) / 2 > (r.top + r.bottom) / 2)
            return CPoint(point.x, r.bottom + height);
        return CPoint(point.x, r.top);
    }
    return point;
}

void CCompDevice::DrawMarks(CDC* dc, double zoom, bool badge, bool cross) {
    const CPoint centre = GetRealRect(zoom).CenterPoint();
    if (badge && (m_abType == 1 || m_abType == 2))
        DrawBitmap(m_abType == 1 ? IDB_PATH_SOURCE : IDB_PATH_DESTINATION, dc, GetCompPos(this, centre, 15),
                   0, true, vexa::ui::RGB(255, 255, 255));
    if (cross && (GetState() & kStateCheckFailed))
        DrawBitmap(IDB_CHECK_FAILED, dc, centre, 0, true, vexa::ui::RGB(255, 255, 255));
}

void CCompDevice::OnDraw(CDC* dc, double zoom, short mode) {
    CNetMap* map = GetNetMap();
    if (IsDeleted() || !map)
        return;
    if (!m_symbol) {
        CCompBase::OnDraw(dc, zoom, mode);
        return;
    }
    if (IsType(this, DevType::MplsCloud) && component_page::GetNetMapType(*map) == Code(PageType::Layer2))
        SetStateByPred(kStateNeighbour, false);
    // The image name is set on the symbol before every drawing, because the symbol comes from the
    // catalogue while the name belongs to this device.
    m_symbol->SetImageName(m_imageName);
    const CRect r = GetNormalRect(zoom, dc->IsPrinting());
    const bool overview = component_page::IsDrawInAerialView(*map);
    switch (mode) {
    case Code(DrawMode::Outline):
        OnDrawbySymbol(dc, r, GetRadian(), Code(DrawMode::Outline));
        DrawGluePoints(dc, zoom);
        break;
    case Code(DrawMode::Screen):
    case Code(DrawMode::Inner):
        m_symbol->SetActiveState(GetState());
        OnDrawbySymbol(dc, r, GetRadian(), mode);
        if (!overview)
            DrawMarks(dc, zoom, true, true);
        break;
    case Code(DrawMode::Blink):
    case Code(DrawMode::Print): {
        // Printing shows the neighbour sign only when the page asks for it, for the time of the drawing.
        std::optional<CTemporarilyModifyMapDeviceStates> neighbours;
        // Has to come before SetActiveState, which passes on the bits as they are at that moment.
        // The object lives to the end of this block, so it also covers the marks; blinking creates
        // none.
        if (mode == Code(DrawMode::Print))
            neighbours.emplace(map, kStateNeighbour, component_page::IsExportExtendNbrSign(*map));
        m_symbol->SetActiveState(GetState());
        OnDrawbySymbol(dc, r, GetRadian(), mode);
        // In the overview the path badge stays and just the cross is left out, unlike the screen
        // modes, which drop both.
        DrawMarks(dc, zoom, true, !overview);
        break;
    }
    default:
        break;
    }
}

void CCompDevice::ReCalcDeviceLabel(const CRect& oldRect, const CRect& newRect) {
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    component_page::MoveMainLabel(*map, *this, [&](const CRect& label) {
        if (IsType(this, CompType::Switch)) {
            // The label becomes a band 14 high over the full width: a switch from y 100 to 140 has
            // its middle at 120 and its label from 113 to 127.
            const int middle = (newRect.top + newRect.bottom) / 2;
            return CRect(newRect.left, middle - 7, newRect.right, middle + 7);
        }
        CRect r = label;
        // Following the bottom edge keeps the label's distance below the device when its height
        // changes: a bottom going from 140 to 160 moves the label down by 20.
        r.OffsetRect(newRect.CenterPoint().x - oldRect.CenterPoint().x, newRect.bottom - oldRect.bottom);
        return r;
    });
}
