/*
 * Stores, places, draws and hit tests an icon that stands for an analysis object. Both record
 * forms carry the symbol id, the object identifier and the object name, and loading resolves the
 * id to a symbol, without which nothing is drawn or hit. Drawing and hit testing take their
 * rectangle from the same GetNormalRect, so what is seen and what is clicked agree.
 */
#include "graphics/comp/comp_symbol_icon.h"

#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/markup/markup.h"

#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;

CCompSymbolIcon::CCompSymbolIcon(int16_t type, int16_t baseType, bool tenthMinimum, AdjustRule adjust)
    : CCompSymbolBase(type), m_tenthMinimum(tenthMinimum), m_adjust(adjust) {
    SetBaseType(baseType);
}

// ---- storage

bool CCompSymbolIcon::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // No line means either the end marker, which counts as success, or a file that ran out, which
    // fails.
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long symbolID, guid;
    if (!(line >> symbolID >> guid))
        return false;
    SetObjectGuid(OVGuid2(guid));
    m_symbolID = static_cast<uint32_t>(symbolID);
    if (m_symbolID == 0)
        return false;
    SetSymbol(CSymbolManager::Instance()->FindSymbol(m_symbolID));
    if (!m_symbol)
        return false;

    if (!ReadLine(file, line, endFound))
        return endFound;
    SetObjectName(line.str().c_str());

    // Further lines before the end marker are skipped, leaving the file positioned after this
    // record.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompSymbolIcon::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    out << std::to_string(m_symbolID) << ' ' << std::to_string(static_cast<long long>(GetObjectGuid())) << '\n'
        << GetObjectName() << '\n';
    AddEndFlag(out);
}

bool CCompSymbolIcon::LoadXml(CMarkup& xml) {
    if (!CCompSymbolBase::LoadXml(xml))
        return false;
    std::string guid, name;
    if (!xml.GetData("Guid", guid) || !xml.GetData("ObjectName", name))
        return false;
    SetObjectGuid(FromElementText(guid));
    SetObjectName(name.c_str());
    return true;
}

void CCompSymbolIcon::DoSaveXml(CMarkup& xml) {
    CCompSymbolBase::DoSaveXml(xml);
    xml.AddElem("Guid", ToElementText(GetObjectGuid()));
    xml.AddElem("ObjectName", GetObjectName());
}

int CCompSymbolIcon::CopyObject(const CDrawObject* source, bool copyId) {
    CCompSymbolBase::CopyObject(source, copyId);
    // A cross cast: any source that carries an object reference gives its identifier and name, not
    // just another icon.
    if (const auto* ref = dynamic_cast<const KestObjectRef*>(source)) {
        SetObjectGuid(ref->GetObjectGuid());
        SetObjectName(ref->GetObjectName());
    }
    return 1;
}

// ---- geometry

CRect CCompSymbolIcon::GetNormalRect(double zoom, bool) const {
    const CRect base = CDrawObject::GetNormalRect(1.0);
    if (m_tenthMinimum || zoom >= 0.1)
        return ZoomKeepingSize(base, zoom);
    return CDrawObject::GetNormalRect(zoom);
}

void CCompSymbolIcon::OnAdjustRect(CRect r, double zoom) {
    // At zoom 2 a screen rectangle (90, 90, 110, 110) has its centre at 100, moves by -50 and is
    // stored as (40, 40, 60, 60), still 20 wide. Dividing each side would halve the size.
    if (m_adjust == AdjustRule::KeepSizeAboveOne && zoom > 1.0) {
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        r.OffsetRect(TruncateToInt(cx / zoom - cx), TruncateToInt(cy / zoom - cy));
    } else {
        r = CRect(TruncateToInt(r.left / zoom), TruncateToInt(r.top / zoom), TruncateToInt(r.right / zoom),
                  TruncateToInt(r.bottom / zoom));
    }
    CDrawObject::SetNormalRect(r);
}

// ---- drawing and hit test

void CCompSymbolIcon::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    if (IsDeleted() || !m_symbol)
        return;
    // The symbol comes from the catalogue and may serve several components, so this icon's image
    // and state are set on it before each drawing.
    m_symbol->SetImageName(m_imageName);
    if (mode < Code(DrawMode::Screen) || mode > Code(DrawMode::Inner))
        return;
    if (mode != Code(DrawMode::Outline))
        m_symbol->SetActiveState(GetState());
    OnDrawbySymbol(dc, GetNormalRect(zoom, false), GetRadian(), mode);
}

bool CCompSymbolIcon::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted() || !m_symbol)
        return false;
    CRect r = GetNormalRect(zoom, false);
    // PtInRect needs ordered sides; a rectangle stored with left and right swapped would contain
    // no point.
    r.NormalizeRect();
    if (!r.PtInRect(point))
        return false;
    if (IsSelected())
        return true;
    return m_symbol->IsPointIn(r, GetRadian(), point);
}
