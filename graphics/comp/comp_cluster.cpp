#include "graphics/comp/comp_cluster.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

using vexa::ui::CDC;
using vexa::ui::CRect;

CCompCluster::CCompCluster(const CRect& rect) : CCompLinkObj(66, CRect()) {
    CDrawObject::SetNormalRect(rect);
    m_imageName = "Cluster";
}

CRect CCompCluster::GetNormalRect(double zoom, bool) const {
    return ZoomKeepingSize(CDrawObject::GetNormalRect(1.0), zoom);
}

bool CCompCluster::IsPointIn(vexa::ui::CPoint point, double zoom) {
    return !IsDeleted() && IsPointInRect(GetNormalRect(zoom), GetRadian(), point);
}

int CCompCluster::GetSymbolID() const {
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(std::string("Cluster"));
    return symbol ? static_cast<int>(symbol->GetObjectID()) : 0;
}

vexa::ui::LOGFONT CCompCluster::NameFont(double zoom) {
    vexa::ui::LOGFONT font;
    font.lfHeight = zoom >= 1 ? -14 : TruncateToInt(zoom * -14);
    font.lfWeight = vexa::ui::FW_MEDIUM;
    font.lfCharSet = vexa::ui::ANSI_CHARSET;
    font.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    font.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    font.lfQuality = vexa::ui::DRAFT_QUALITY;
    font.lfPitchAndFamily = vexa::ui::FF_SWISS | vexa::ui::VARIABLE_PITCH;
    font.SetFaceName("Arial");
    return font;
}

void CCompCluster::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted())
        return;
    if (mode == 2) {
        CCompBase::OnDraw(dc, zoom, 2);
        return;
    }
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(std::string("Cluster"));
    if (symbol)
        symbol->SetImageName(m_imageName);
    if (mode == 3 && symbol) {
        symbol->SetActiveState(GetState());
        DrawThroughSymbol(symbol, dc, GetNormalRect(zoom, dc->IsPrinting()), GetRadian(), 3);
        return;
    }
    CRect r = GetNormalRect(zoom);
    r.DeflateRect(m_penWidth, m_penWidth);
    r.NormalizeRect();
    const vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, m_penWidth, m_lineColor));
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    if (symbol) {
        std::string reported;
        symbol->OnDraw(dc, r, GetRadian(), 0, false, reported);
        if (!reported.empty() && reported != m_imageName)
            m_imageName = reported;
    } else {
        dc->Rectangle(r);
    }
    if (zoom >= kCaptionZoom) {
        const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
        const vexa::ui::CFont oldFont = dc->SelectObject(vexa::ui::CFont(NameFont(zoom)));
        const vexa::ui::COLORREF oldColour = dc->SetTextColor(vexa::ui::RGB(0, 0, 0));
        dc->DrawText(m_objName, &r,
                     vexa::ui::DT_CENTER | vexa::ui::DT_VCENTER | vexa::ui::DT_SINGLELINE |
                         vexa::ui::DT_WORD_ELLIPSIS);
        dc->SetTextColor(oldColour);
        dc->SelectObject(oldFont);
        dc->SetBkMode(oldMode);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

CRect CCompCluster::GetNameInfoRect(CDC* dc, double zoom) {
    if (zoom < kCaptionZoom)
        return CRect();
    CRect r = GetNormalRect(zoom);
    r.DeflateRect(m_penWidth, m_penWidth);
    r.NormalizeRect();
    const vexa::ui::CFont oldFont = dc->SelectObject(vexa::ui::CFont(NameFont(zoom)));
    const vexa::ui::CSize extent = dc->GetTextExtent(m_objName);
    dc->SelectObject(oldFont);
    const vexa::ui::CPoint m = r.CenterPoint();
    return CRect(std::max(m.x - extent.cx / 2 - 30, 0), m.y - extent.cy / 2, m.x + extent.cx / 2 + 30,
                 m.y + extent.cy / 2);
}
