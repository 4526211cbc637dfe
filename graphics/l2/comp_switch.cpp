/*
 * Stores, measures, hit-tests and draws a switch together with the ports it points at. Sizes start
 * from the frame, the symbol's rectangle at zoom 1 and the label column; PlaceSymbolRect turns
 * them into the symbol box that both drawing and the neighbour hit test use. Most port loops pass
 * over ports marked deleted, because these stay in the list. Drawing also moves the labels, so
 * their position follows the last OnDraw made with a symbol.
 */
#include "graphics/l2/comp_switch.h"

#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/l2_switch_param.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <strings.h>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Blank text is answered early because there is no first character to cut from. For " core " the
// first kept index is 1 and the last 4, so 4 - 1 + 1 = 4 characters remain.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

CRect ScaledRect(CRect r, double zoom) {
    return CRect(TruncateToInt(r.left * zoom), TruncateToInt(r.top * zoom), TruncateToInt(r.right * zoom),
                 TruncateToInt(r.bottom * zoom));
}

} // namespace

CCompSwitch::CCompSwitch() : CCompDevice(kType) {}

// ---- port iterator

void CCompSwitch::CompPortIteratorImpl::Skip() {
    // Leaves the position on a live port or at the end; when deleted ports are wanted too, it
    // moves nothing.
    while (m_skipDeleted && m_pos < m_ports.size() && m_ports[m_pos]->IsDeleted())
        ++m_pos;
}

void CCompSwitch::CompPortIteratorImpl::First() {
    m_pos = 0;
    Skip();
}

void CCompSwitch::CompPortIteratorImpl::Next() {
    // A walk that is already done stays done, as the position never passes the list's size.
    if (m_pos < m_ports.size())
        ++m_pos;
    Skip();
}

CCompBase* CCompSwitch::CompPortIteratorImpl::CurrentItem() const {
    return m_pos < m_ports.size() ? m_ports[m_pos] : nullptr;
}

// ---- storage

bool CCompSwitch::Load(CRWFileEx& file) {
    // The device part comes first in the record. After it, each early return answers endFound, so
    // a record that ends early still loads and the fields not reached keep their values.
    if (!CCompDevice::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    int horizontal = 1;
    // A line that does not start with a number leaves the orientation as it was.
    if (line >> horizontal)
        m_horizontal = horizontal != 0;
    // Both texts stand on their own lines even when empty, so they are taken line by line.
    if (!MapStorageHelper::ReadLine2(file, line, endFound))
        return endFound;
    m_manageIP = Trimmed(line.str());
    if (!MapStorageHelper::ReadLine2(file, line, endFound))
        return endFound;
    m_descriptionInfo = Trimmed(line.str());
    // Reads past any further lines up to the end mark, so that the next reader does not start
    // inside this record.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompSwitch::DoSave(std::ostream& out) {
    CCompDevice::DoSave(out);
    // The order must match Load, which takes one line for each text; each text therefore has to
    // stay on a single line. Ports are not written here.
    out << (m_horizontal ? 1 : 0) << '\n' << m_manageIP << '\n' << m_descriptionInfo << '\n';
    AddEndFlag(out);
}

bool CCompSwitch::LoadXml(CMarkup& xml) {
    if (!CCompDevice::LoadXml(xml))
        return false;
    std::string horizontal;
    if (!xml.GetData("Horizontal", horizontal) || !xml.GetData("ManageIP", m_manageIP) ||
        !xml.GetData("Info", m_descriptionInfo))
        return false;
    // Only the exact text "1" means horizontal; any other value gives a vertical switch.
    m_horizontal = horizontal == "1";
    return true;
}

void CCompSwitch::DoSaveXml(CMarkup& xml) {
    CCompDevice::DoSaveXml(xml);
    xml.AddElem("Horizontal", m_horizontal ? 1 : 0);
    xml.AddElem("ManageIP", m_manageIP);
    xml.AddElem("Info", m_descriptionInfo);
}

int CCompSwitch::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CCompDevice::CopyObject(source, copyId))
        return 0;
    const auto* other = dynamic_cast<const CCompSwitch*>(source);
    // A source that is a device but not a switch still counts as copied, with the device part
    // alone.
    if (!other)
        return 1;
    m_horizontal = other->m_horizontal;
    for (CCompSwitchPort* port : other->m_ports) {
        if (port->IsDeleted())
            continue;
        // The copy is freed if its CopyObject fails. Otherwise the list takes the bare pointer,
        // and as this class's destructor deletes no ports, whoever ends up holding them must do
        // it. Ports already on this switch stay, and the copies go behind them.
        auto copy = std::make_unique<CCompSwitchPort>();
        if (copy->CopyObject(port, copyId)) {
            // Read after the device part is copied, so the port names this switch's ID as it
            // stands then.
            copy->SetParentCompID(static_cast<int>(GetObjectID()));
            AddPort(copy.release());
        }
    }
    m_manageIP = other->m_manageIP;
    m_descriptionInfo = other->m_descriptionInfo;
    m_symbolRect = other->m_symbolRect;
    return 1;
}

// ---- geometry

CRect CCompSwitch::GetNormalRect(double zoom, bool printing) const {
    return CDrawObject::GetNormalRect(zoom, printing);
}

CRect CCompSwitch::GetRealRect(double zoom) {
    return CCompBase::GetRealRect(zoom);
}

CRect CCompSwitch::OnOffset(int dx, int dy, double zoom) {
    const CRect repaint = CCompBase::OnOffset(dx, dy, zoom);
    // Ports keep positions of their own, so they need the same shift to stay on the frame's edges.
    // The answered rectangle is the one from the base move.
    for (CCompSwitchPort* port : m_ports)
        if (!port->IsDeleted())
            port->Offset(dx, dy, zoom);
    return repaint;
}

// Dragging a vertex changes nothing: the point is ignored and the present frame is answered.
CRect CCompSwitch::OnAdjustVertex(CPoint, double zoom) {
    return GetNormalRect(zoom);
}

bool CCompSwitch::IsPointIn(CPoint point, double zoom) {
    return CCompBase::IsPointIn(point, zoom);
}

CRect CCompSwitch::GetMinBoundRect(double, bool) {
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    CRect r = GetOriginalRect();
    r.right = r.left + p.m_portWidthH + GetLabelZoneSize(0).cx;
    if (m_symbol) {
        const CRect symbol = m_symbol->GetDefaultRect();
        r.right += symbol.Width() + 2 * p.m_portWidthH;
        r.bottom = r.top + symbol.Height() + 2 * p.m_portWidthH + 10;
    }
    const int n = GetPortSize();
    // Live ports are spread over two rows, rounded up. With 5 ports, port width 10 and gap 4 this
    // is 3 columns: 3 * 14 + 2 * 10 - 4 = 58 beyond the left edge.
    const int widthNeed = r.left + (n + 1) / 2 * (p.m_portWidthH + p.m_gapH) + 2 * p.m_portWidthH - p.m_gapH;
    int sideColumns = 0;
    for (CCompSwitchPort* port : m_ports)
        if (!port->IsDeleted() && (port->GetRowIndex() == 2 || port->GetRowIndex() == 3))
            sideColumns = std::max(sideColumns, port->GetColumnIndex());
    int heightNeed = r.top + 2 * p.m_portHeightH + p.m_bodyHeightH;
    // A highest column index up to 4 on the side rows 2 and 3 adds no height; index 6 adds two
    // steps of port height plus body height.
    if (sideColumns > 4)
        heightNeed += (sideColumns - 4) * (p.m_portHeightH + p.m_bodyHeightH);
    r.right = std::max(r.right, widthNeed);
    r.bottom = std::max(r.bottom, heightNeed);
    return r;
}

void CCompSwitch::SetImageName(std::string name) {
    CCompSymbolBase::SetImageName(std::move(name));
    double w = 0, h = 0;
    if (!GetImageSize(w, h))
        return;
    const int size = m_symbol->GetDefaultSize();
    // The longer side takes the default size and the other keeps the image's proportions: a 64 by
    // 48 image at size 32 gives 32 by 24. When the image size cannot be had, the earlier rectangle
    // stays.
    m_symbolRect = w > h ? CRect(0, 0, size, TruncateToInt(h * size / w))
                         : CRect(0, 0, TruncateToInt(w * size / h), size);
}

CRect CCompSwitch::GetSymbolandLabelRect(CDC*, double zoom) {
    const vexa::ui::CSize zone = GetLabelZoneSize(0);
    CRect r = GetNormalRect(zoom);
    r.right = r.left + zone.cx;
    if (m_symbol) {
        const CRect symbol = m_symbol->GetDefaultRect();
        r.right += TruncateToInt(zoom * symbol.Width());
        // The box is as tall as the taller of symbol and label column; without a symbol it keeps
        // the frame's height.
        r.bottom = r.top + std::max(TruncateToInt(zoom * symbol.Height()), static_cast<int>(zone.cy));
    }
    return r;
}

CRect CCompSwitch::PlaceSymbolRect(CRect symbol, CDC* dc, double zoom) {
    const CRect normal = GetNormalRect(zoom);
    CRect placed = ScaledRect(symbol, zoom);
    const int both = GetSymbolandLabelRect(dc, zoom).Width();
    // Half the spare width goes on the left: a frame of 200 around a symbol and labels of 120
    // gives 40. If they do not fit, d is 0 and the symbol starts one port width inside the frame.
    const int d = both < normal.Width() ? (normal.Width() - both) / 2 : 0;
    const int portWidth = TruncateToInt(zoom * L2SwitchParam::GetL2SwitchParam().m_portWidthH);
    // This shifts the rectangle rather than setting it, so a symbol rectangle that does not start
    // at 0,0 keeps its own offset on top.
    placed.OffsetRect(portWidth + normal.left + d, normal.top + (normal.Height() - placed.Height()) / 2);
    return placed;
}

CRect CCompSwitch::GetSymbolRect(CDC* dc, double zoom) {
    if (!m_symbol)
        return GetNormalRect(zoom);
    return PlaceSymbolRect(m_symbol->GetDefaultRect(), dc, zoom);
}

bool CCompSwitch::HitTestExtendNeighbor(CPoint point, double zoom, bool neighboursOnly) {
    if (IsDeleted() || (neighboursOnly && !(GetState() & kStateNeighbour)))
        return false;
    CNetMap* map = GetNetMap();
    vexa::ui::CWnd* wnd = map ? component_page::GetParentWnd(*map) : nullptr;
    if (!wnd || !m_symbol)
        return false;
    CDC* dc = wnd->GetDC();
    if (!dc)
        return false;
    CRect r = PlaceSymbolRect(m_symbol->GetDefaultRect(), dc, zoom);
    // The context is needed only for placing the box and is given back before the test, so no
    // later return can keep it.
    wnd->ReleaseDC(dc);
    r.NormalizeRect();
    // The hot area is the right two thirds of the width by the top third of the height: in a 30 by
    // 30 box, x from 10 to 30 and y from 0 to 10.
    const CRect corner(r.left + r.Width() / 3, r.top, r.right, r.top + r.Height() / 3);
    return IsPointInRect(corner, GetRadian(), point);
}

CPoint CCompSwitch::GetExtendNeighborPos(double zoom) {
    const CRect r = GetNormalRect(zoom);
    // Taking the larger and smaller edge keeps this right for a frame with swapped edges. A frame
    // from 0,0 to 100,60 gives 90,38.
    return CPoint(std::max(r.left, r.right) - 10, std::min(r.top, r.bottom) + std::abs(r.Height()) / 2 + 8);
}

// ---- ports

Iterator<CCompBase*>* CCompSwitch::CreateCompPortIterator(bool skipDeleted) {
    // The walk refers to the switch's own list, so it must not outlive the switch. Call First
    // before reading, since the constructor does not skip a deleted port at the front.
    return new CompPortIteratorImpl(m_ports, skipDeleted);
}

bool CCompSwitch::AddPort(CCompSwitchPort* port) {
    if (!port || std::find(m_ports.begin(), m_ports.end(), port) != m_ports.end())
        return false;
    port->SetParentComp(this);
    m_ports.push_back(port);
    return true;
}

int CCompSwitch::GetPortSize() const {
    return static_cast<int>(
        std::count_if(m_ports.begin(), m_ports.end(), [](CCompSwitchPort* p) { return !p->IsDeleted(); }));
}

CCompSwitchPort* CCompSwitch::GetPort(const char* name) const {
    if (!name)
        return nullptr;
    for (CCompSwitchPort* port : m_ports)
        if (!port->IsDeleted() && strcasecmp(port->GetPortName(), name) == 0)
            return port;
    return nullptr;
}

CCompSwitchPort* CCompSwitch::HitTestPort(CPoint point, double zoom) const {
    for (CCompSwitchPort* port : m_ports)
        if (!port->IsDeleted() && port->IsPointIn(point, zoom))
            return port;
    return nullptr;
}

void CCompSwitch::GetLinkLineofPorts(std::vector<CCompLink*>& links) const {
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    for (CCompSwitchPort* port : m_ports) {
        // Deleted ports are asked too, unlike in the other port loops here. The links are
        // appended, so what the caller already collected stays.
        const std::vector<CCompLink*> own = component_page::GetLinkLineOfDevice(*map, port);
        links.insert(links.end(), own.begin(), own.end());
    }
}

// ---- drawing

void CCompSwitch::OnDraw(CDC* dc, double zoom, short mode) {
    using vexa::ui::Color;
    const CRect frame = GetNormalRect(zoom, dc->IsPrinting());
    const float frameWidth = IsMonitoring() ? 2.0f : 1.0f;
    // Without a symbol the failure cross below is centred on the whole frame.
    CRect symbolBox = frame;
    if (m_symbol) {
        const CRect symbol = m_symbolRect.IsRectNull() ? m_symbol->GetDefaultRect() : m_symbolRect;
        symbolBox = PlaceSymbolRect(symbol, dc, zoom);
        // State and image name are set on the symbol before it is drawn, so that this switch's own
        // values apply.
        m_symbol->SetActiveState(GetState());
        m_symbol->SetImageName(m_imageName);
        OnDrawbySymbol(dc, symbolBox, GetRadian(), mode);
        const CRect atOne = GetNormalRect(1.0);
        // Labels are placed in zoom 1 coordinates whatever zoom is being drawn. With the frame's
        // top at 20, height 80 and a label column of 30, they start at 20 + 25 = 45.
        MoveLabelsToXY(GetSymbolRect(dc, 1.0).right,
                       atOne.top + (atOne.Height() - static_cast<int>(GetLabelZoneSize(0).cy)) / 2);
    }
    for (CCompSwitchPort* port : m_ports) {
        if (port->IsDeleted())
            continue;
        port->OnDraw(dc, zoom, mode);
        port->SetDrawnState(true);
    }

    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::Pen black(Color(0, 0, 0), frameWidth);
    // Drawn after the symbol and the ports, so the frame line lies over them.
    graphics.DrawRectangle(&black, static_cast<float>(frame.left), static_cast<float>(frame.top),
                           static_cast<float>(frame.Width()), static_cast<float>(frame.Height()));
    if (GetState() & kStateCheckFailed) {
        const CPoint c = symbolBox.CenterPoint();
        const vexa::ui::Pen red(Color(255, 0, 0), 3.0f);
        const auto f = [](int v) { return static_cast<float>(v); };
        graphics.DrawLine(&red, f(c.x - 10), f(c.y - 10), f(c.x + 10), f(c.y + 10));
        graphics.DrawLine(&red, f(c.x + 10), f(c.y - 10), f(c.x - 10), f(c.y + 10));
    }
    SetDrawnState(true);
}
