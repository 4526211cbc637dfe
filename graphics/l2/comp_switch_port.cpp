/*
 * Reads and writes a port as lines or as XML, copies it, and draws it as a filled box with text
 * and, at times, a red cross. Both loaders let the base class read first and later pass the slot
 * through KeepSlotInRange, while SetPositionIndex and CopyObject store a slot unchecked. The row
 * index steers the geometry: the tip's start, the relation between two ports and the side a link
 * leaves from. OnDraw gets its text from GetdisplayInfo, which allows more lines as the zoom
 * grows. DoOffset shifts the stored rectangle, while OnOffset and OnAdjustVertex just answer the
 * current one.
 */
#include "graphics/l2/comp_switch_port.h"

#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"

#include <cstdlib>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// More slots along an edge than any switch has ports; slot arithmetic stays well inside int below it.
constexpr int kMaxColumn = 65535;

} // namespace

CCompSwitchPort::CCompSwitchPort() : CCompDevice(kType) {}

// Row and column are reset together, so a valid row is not kept beside a bad column: row 2 with
// column 70000 becomes -1, -1.
void CCompSwitchPort::KeepSlotInRange() {
    if (m_rowIndex < -1 || m_rowIndex > 3 || m_columnIndex < -1 || m_columnIndex > kMaxColumn)
        SetPositionIndex(-1, -1);
}

// ---- storage

bool CCompSwitchPort::Load(CRWFileEx& file) {
    // The lines come in the order DoSave writes them. When ReadLine stops early the answer is
    // endFound, so a shorter record can still load, its later fields keeping the values they had;
    // a number line that does not parse fails the load.
    if (!CCompDevice::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    auto readText = [&](std::string& text) {
        if (!ReadLine(file, line, endFound))
            return false;
        text = line.str();
        ConvertString(text, true);
        return true;
    };
    if (!readText(m_switchName) || !readText(m_portName))
        return endFound;

    if (!ReadLine(file, line, endFound))
        return endFound;
    int trunk = 0, channel = 0;
    long long parent = 0, colour = 0;
    if (!(line >> trunk >> parent >> colour >> channel))
        return false;
    m_trunk = trunk != 0;
    m_parentCompID = static_cast<int>(parent);
    m_bkColor = static_cast<vexa::ui::COLORREF>(colour);
    m_belongToChannel = channel != 0;

    if (!ReadLine(file, line, endFound))
        return endFound;
    int count = 0;
    if (!(line >> count))
        return false;
    m_displayInfos.clear();
    for (int i = 0; i < count; ++i) {
        std::string info;
        if (!readText(info))
            return endFound;
        m_displayInfos.push_back(info);
    }

    if (!ReadLine(file, line, endFound))
        return endFound;
    if (!(line >> m_portType >> m_rowIndex >> m_columnIndex))
        return false;
    KeepSlotInRange();
    // Further lines are read and dropped, which takes the file past this record and gives ReadLine
    // the chance to meet the end mark that the answer depends on.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompSwitchPort::DoSave(std::ostream& out) {
    CCompDevice::DoSave(out);
    std::string text = m_switchName;
    ConvertString(text, false);
    out << text << '\n';
    text = m_portName;
    ConvertString(text, false);
    out << text << '\n';
    // A port read without its switch keeps the id it was read with.
    const CCompBase* parent = GetParentComp();
    const long long parentId = parent ? static_cast<long long>(parent->GetObjectID()) : m_parentCompID;
    // A trunk port of switch 17 with a white box and outside a channel gives "1 17 16777215 0".
    out << (m_trunk ? 1 : 0) << ' ' << parentId << ' ' << static_cast<unsigned long>(m_bkColor) << ' '
        << (m_belongToChannel ? 1 : 0) << '\n';
    out << m_displayInfos.size() << '\n';
    for (const std::string& info : m_displayInfos) {
        text = info;
        ConvertString(text, false);
        out << text << '\n';
    }
    out << m_portType << ' ' << m_rowIndex << ' ' << m_columnIndex << '\n';
    AddEndFlag(out);
}

bool CCompSwitchPort::LoadXml(CMarkup& xml) {
    if (!CCompDevice::LoadXml(xml))
        return false;
    // Flags and numbers are read into locals and stored only after every required element was
    // found, so a missing one does not leave them half changed.
    std::string trunk, channel;
    int32_t parent = 0, portType = 0, row = 0, column = 0;
    uint32_t colour = 0;
    if (!xml.GetData("SwitchName", m_switchName) || !xml.GetData("PortName", m_portName) ||
        !xml.GetData("Trunk", trunk) || !comprec::ReadI32(xml, "ParentCompID", parent) ||
        !comprec::ReadU32(xml, "ClrBk", colour) || !xml.GetData("BelongToChannel", channel) ||
        !comprec::ReadI32(xml, "PortType", portType) || !comprec::ReadI32(xml, "RowIndex", row) ||
        !comprec::ReadI32(xml, "ColumnIndex", column))
        return false;
    m_trunk = trunk == "1";
    m_parentCompID = parent;
    m_bkColor = colour;
    m_belongToChannel = channel == "1";
    m_portType = portType;
    SetPositionIndex(row, column);
    KeepSlotInRange();
    // The two optional elements keep their present values when the record lacks them.
    int32_t blocked = 0;
    if (comprec::ReadI32(xml, "STPBlocked", blocked))
        m_stpBlocked = blocked;
    if (xml.FindElem("DisplayInfos")) {
        m_displayInfos.clear();
        // IntoElem and OutOfElem must stay paired, or the caller's place in the document would be
        // one level too deep.
        xml.IntoElem();
        while (xml.FindElem("Value"))
            m_displayInfos.push_back(xml.GetData());
        xml.OutOfElem();
    }
    return true;
}

void CCompSwitchPort::DoSaveXml(CMarkup& xml) {
    CCompDevice::DoSaveXml(xml);
    xml.AddElem("SwitchName", m_switchName);
    xml.AddElem("PortName", m_portName);
    xml.AddElem("Trunk", m_trunk ? 1 : 0);
    xml.AddElem("ParentCompID", m_parentCompID);
    comprec::AddU32(xml, "ClrBk", m_bkColor);
    xml.AddElem("BelongToChannel", m_belongToChannel ? 1 : 0);
    xml.AddElem("PortType", m_portType);
    xml.AddElem("RowIndex", m_rowIndex);
    xml.AddElem("ColumnIndex", m_columnIndex);
    // Only the XML record keeps this; the line record has no field for it.
    xml.AddElem("STPBlocked", m_stpBlocked);
    xml.AddElem("DisplayInfos");
    xml.IntoElem();
    for (const std::string& info : m_displayInfos)
        xml.AddElem("Value", info);
    xml.OutOfElem();
}

int CCompSwitchPort::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CCompDevice::CopyObject(source, copyId))
        return 0;
    const auto* port = dynamic_cast<const CCompSwitchPort*>(source);
    // A source that is no port still counts as copied, since the base class has taken its share.
    if (!port)
        return 1;
    if (copyId) {
        m_parentCompID = port->m_parentCompID;
        m_trunk = port->m_trunk;
        m_belongToChannel = port->m_belongToChannel;
        m_displayInfos = port->m_displayInfos;
    }
    m_switchName = port->m_switchName;
    m_portName = port->m_portName;
    m_portType = port->m_portType;
    m_rowIndex = port->m_rowIndex;
    m_columnIndex = port->m_columnIndex;
    return 1;
}

// ---- geometry

CRect CCompSwitchPort::GetNormalRect(double zoom, bool printing) const {
    return CDrawObject::GetNormalRect(zoom, printing);
}

CRect CCompSwitchPort::GetRealRect(double zoom) {
    return CCompBase::GetRealRect(zoom);
}

CRect CCompSwitchPort::OnOffset(int, int, double zoom) {
    return GetNormalRect(zoom);
}

void CCompSwitchPort::OnAdjustRect(CRect rect, double zoom) {
    CCompBase::OnAdjustRect(rect, zoom);
}

CRect CCompSwitchPort::OnAdjustVertex(CPoint, double zoom) {
    return GetNormalRect(zoom);
}

CRect CCompSwitchPort::DoOffset(int dx, int dy, double zoom) {
    // The old rectangle must be read before the move, as the answer covers both places. The zoom
    // must not be 0.
    const CRect old = GetRealRect(zoom);
    CRect r = GetOriginalRect();
    // At zoom 2 an offset of 5 moves the port 2 units, so two such calls move it 4, not 5.
    r.OffsetRect(static_cast<int>(dx / zoom), static_cast<int>(dy / zoom));
    CDrawObject::SetNormalRect(r);
    CRect moved = old;
    moved.OffsetRect(dx, dy);
    CRect all;
    all.UnionRect(old, moved);
    return all;
}

bool CCompSwitchPort::IsPointIn(CPoint point, double zoom) {
    return CCompBase::IsPointIn(point, zoom);
}

// ---- component

std::string CCompSwitchPort::GetTipName() {
    return m_switchName + "\r\n" + (m_trunk ? "Trunk:" : "") + m_portName;
}

std::string CCompSwitchPort::GetPortSeqNo() const {
    // "Gi1/0/24" gives "24"; a name ending in '/' gives an empty text.
    const size_t slash = m_portName.rfind('/');
    return slash == std::string::npos ? m_portName : m_portName.substr(slash + 1);
}

int CCompSwitchPort::GetPositionRelation(const CCompSwitchPort& other) const {
    if (m_rowIndex == other.m_rowIndex)
        return 0;
    // Equal rows are already gone here, so rows 0 and 1 answer 2, rows 0 and 3 answer 1. An
    // unplaced -1 counts with top and bottom.
    if ((m_rowIndex <= 1 && other.m_rowIndex <= 1) || (m_rowIndex > 1 && other.m_rowIndex > 1))
        return 2;
    return 1;
}

int CCompSwitchPort::IsAlignTopOrLeft() const {
    return m_rowIndex != -1 ? m_rowIndex : GetPortLinkSide(this);
}

int CCompSwitchPort::GetDisplayRowCount(double zoom) {
    if (zoom <= 1.59)
        return 0;
    if (zoom < 2.49)
        return 1;
    return zoom < 3.79 ? 2 : 3;
}

std::string CCompSwitchPort::GetdisplayInfo(double zoom) const {
    const int rows = GetDisplayRowCount(zoom);
    if (rows == 0)
        return {};
    std::string text;
    if (rows == 1 || m_displayInfos.empty()) {
        text = GetPortSeqNo();
    } else {
        text = m_displayInfos[0];
        // A "-1" entry is left out but still uses up a row: "24", "-1", "10" shows "24" at zoom 3
        // and "24" over "10" at zoom 4. The first entry is taken whatever it holds.
        for (size_t i = 1; i < m_displayInfos.size() && i < static_cast<size_t>(rows); ++i)
            if (m_displayInfos[i] != "-1")
                text += "\n" + m_displayInfos[i];
    }
    return CCompLabel::ShortenPortChannel(text);
}

CPoint CCompSwitchPort::GetTipPos() {
    const CRect r = GetOriginalRect();
    std::vector<CRect> texts;
    if (CNetMap* map = GetNetMap())
        component_page::ForEachComponent(*map, [&](CCompBase* comp) {
            if (comp && !comp->IsDeleted() && IsType(comp, CompType::RichText))
                texts.push_back(comp->GetRealRect(1.0));
        });
    CPoint start;
    // For row 0 the 60-high box begins 90 above the port's top and so ends 30 above it. An
    // unplaced port answers its centre, whether or not a text lies there.
    switch (m_rowIndex) {
    case 0:
        start = CPoint(r.left - 30, r.top - 90);
        break;
    case 1:
        start = CPoint(r.right - 30, r.bottom + 60);
        break;
    case 2:
        start = CPoint(r.right + 20, r.bottom - 30);
        break;
    case 3:
        start = CPoint(r.right - 100, r.bottom - 30);
        break;
    default:
        return r.CenterPoint();
    }
    CRect box(start.x, start.y, start.x + 60, start.y + 60);
    // The first text the box overlaps, or null.
    auto overlapped = [&]() -> const CRect* {
        for (const CRect& text : texts)
            if (CRect common; common.IntersectRect(box, text))
                return &text;
        return nullptr;
    };
    // Rows 0 and 1 slide right, the others down, to 2 past the text in the way: left 100 against a
    // text ending at 140 moves by 42 to 142. Since the box goes one way and the texts are finite,
    // a passed text is not met again and the loop ends.
    while (const CRect* hit = overlapped()) {
        if (m_rowIndex <= 1)
            box.OffsetRect(std::abs(hit->right - box.left) + 2, 0);
        else
            box.OffsetRect(0, std::abs(hit->bottom - box.top) + 2);
    }
    return box.TopLeft();
}

void CCompSwitchPort::OnDraw(CDC* dc, double zoom, short) {
    using vexa::ui::Color;
    const CRect r = GetNormalRect(zoom, dc->IsPrinting());
    Color fill = Color::FromCOLORREF(m_bkColor);
    Color ink(0, 0, 0);
    if (IsMonitoring()) {
        const vexa::ui::COLORREF monitor = ::GetMonitorColor(GetStatus());
        // A monitor colour of 0 is black, which would swallow the black text and frame, so white
        // is used.
        fill = monitor == 0 ? Color(255, 255, 255) : Color::FromCOLORREF(monitor);
    } else if (!m_trunk) {
        ink = Color(static_cast<uint8_t>(255 - vexa::ui::GetRValue(m_bkColor)),
                    static_cast<uint8_t>(255 - vexa::ui::GetGValue(m_bkColor)),
                    static_cast<uint8_t>(255 - vexa::ui::GetBValue(m_bkColor)));
    }

    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::RectF box(static_cast<float>(r.left), static_cast<float>(r.top),
                              static_cast<float>(r.Width()), static_cast<float>(r.Height()));
    const vexa::ui::SolidBrush back(fill);
    graphics.FillRectangle(&back, box);
    const vexa::ui::Pen frame(Color(0, 0, 0), 1.0f);
    graphics.DrawRectangle(&frame, box);

    const std::string text = GetdisplayInfo(zoom);
    if (!text.empty()) {
        // GetdisplayInfo answers text only above zoom 1.59, where the size is a fixed 9 pixels; a
        // closer zoom makes room for more lines, not larger letters.
        const float size = zoom < 1.39 ? static_cast<float>(9 * zoom) : 9.0f;
        const vexa::ui::Font font("Arial", size, vexa::ui::FontStyleRegular, vexa::ui::UnitPixel);
        vexa::ui::StringFormat format(vexa::ui::StringFormatFlagsNoWrap);
        format.SetAlignment(vexa::ui::StringAlignmentCenter);
        format.SetLineAlignment(vexa::ui::StringAlignmentNear);
        const vexa::ui::SolidBrush brush(ink);
        graphics.DrawString(text, &font, box, &format, &brush);
    }

    bool cross = m_stpBlocked != 0;
    // A blocked port is crossed at once. A failed check counts only while the page shows that
    // state and the owning switch has not failed itself; a port without an owner is judged alone.
    if (!cross && (GetState() & kStateCheckFailed)) {
        const CNetMap* map = GetNetMap();
        const CCompBase* owner = GetParentComp();
        cross = map && component_page::IsShowCheckFailState(*map) &&
                !(owner && (owner->GetState() & kStateCheckFailed));
    }
    if (cross) {
        CRect c = r;
        c.InflateRect(3, 3);
        const vexa::ui::Pen red(Color(255, 0, 0), 2.0f);
        graphics.DrawLine(&red, static_cast<float>(c.left), static_cast<float>(c.top),
                          static_cast<float>(c.right), static_cast<float>(c.bottom));
        graphics.DrawLine(&red, static_cast<float>(c.right), static_cast<float>(c.top),
                          static_cast<float>(c.left), static_cast<float>(c.bottom));
    }
    SetDrawnState(true);
}

int GetPortLinkSide(const CCompSwitchPort* port) {
    if (!port)
        return -1;
    if (port->GetRowIndex() != -1)
        return port->GetRowIndex();
    CRect own = port->GetNormalRect(1.0);
    // Height() must be positive for the test below, which an upside-down rectangle would break.
    own.NormalizeRect();
    const CCompBase* owner = port->GetParentComp();
    if (!owner)
        return 1;
    const CRect frame = owner->GetNormalRect(1.0);
    // With the switch top at 100, a port 7 high at 95 is 5 away and answers 0; one at 170 is 70
    // away and answers 1.
    return std::abs(std::min(frame.top, frame.bottom) - own.top) <= own.Height() ? 0 : 1;
}
