/*
 * Draws a routing cluster through its catalogue symbol, writes its name across the middle and
 * answers hit tests. Drawing looks the symbol up each time, so the component falls back to a
 * rectangle whenever the lookup finds none. The caption and its measured area depend on the same
 * zoom limit, so the area is empty when no name is drawn.
 */
#include "graphics/comp/comp_cluster.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

using vexa::ui::CDC;
using vexa::ui::CRect;

CCompCluster::CCompCluster(const CRect& rect) : CCompLinkObj(Code(CompType::Cluster), CRect()) {
    CDrawObject::SetNormalRect(rect);
    m_imageName = "Cluster";
}

CRect CCompCluster::GetNormalRect(double zoom, bool) const {
    // The rectangle is fetched at zoom 1.0 because the zoom is applied by the outer call; passing
    // it here too would scale twice.
    return ZoomKeepingSize(CDrawObject::GetNormalRect(1.0), zoom);
}

bool CCompCluster::IsPointIn(vexa::ui::CPoint point, double zoom) {
    return !IsDeleted() && IsPointInRect(GetNormalRect(zoom), GetRadian(), point);
}

int CCompCluster::GetSymbolID() const {
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(std::string("Cluster"));
    return symbol ? static_cast<int>(symbol->GetObjectID()) : 0;
}

void CCompCluster::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, Code(DrawMode::Outline));
        return;
    }
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(std::string("Cluster"));
    // A true answer ends the drawing here, before the symbol and the caption.
    if (DrawBlinkThroughKindSymbol(symbol, dc, zoom, mode))
        return;
    CRect r = InnerRect(zoom);
    const vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, m_penWidth, m_lineColor));
    // The hollow brush keeps the fallback rectangle an outline, with the page showing through.
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    if (symbol) {
        std::string reported;
        symbol->OnDraw(dc, r, GetRadian(), 0, false, reported);
        // The symbol can report the image name it drew with; a non-empty, different one is taken
        // over into the component.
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
    const vexa::ui::CPoint m = InnerRect(zoom).CenterPoint();
    const vexa::ui::CSize extent = NameExtent(dc, zoom, m_objName);
    // The area is centred on the middle of the cluster: a text 20 high around y 100 runs from 90
    // to 110.
    return WidenedTextRect(m.x, m.y - extent.cy / 2, extent, m.y + extent.cy / 2);
}
