/*
 * Ties a component to a catalogue symbol and one of its named images, and fits the rectangle to
 * the proportions of that image. Pointer, id and image name form one state: loading fills it,
 * copying carries it over, sizing and drawing use it. Drawing can feed back into it, since a name
 * the symbol reports goes through SetImageName, which may resize the component before the page's
 * owner window is invalidated.
 */
#include "graphics/comp/comp_symbol_base.h"

#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/markup/markup.h"
#include "platform/ui/wnd/wnd.h"

using vexa::ui::CRect;

CCompSymbolBase::CCompSymbolBase(int16_t type) : CCompBase(type) {}

bool CCompSymbolBase::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    comprec::ReadU32(xml, "SymbolID", m_symbolID);
    xml.GetData("ImageName", m_imageName);
    // SetSymbol ignores null, so an id the catalogue does not know stays in m_symbolID and is
    // written back by DoSaveXml.
    if (m_symbolID != 0)
        SetSymbol(CSymbolManager::Instance()->FindSymbol(m_symbolID));
    return true;
}

void CCompSymbolBase::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    comprec::AddU32(xml, "SymbolID", m_symbolID);
    xml.AddElem("ImageName", m_imageName);
}

int CCompSymbolBase::CopyObject(const CDrawObject* source, bool copyId) {
    const int result = CCompBase::CopyObject(source, copyId);
    if (const auto* comp = dynamic_cast<const CCompSymbolBase*>(source)) {
        m_symbol = comp->m_symbol;
        m_symbolID = comp->m_symbolID;
        m_imageName = comp->m_imageName;
    }
    return result;
}

void CCompSymbolBase::SetSymbol(CSymbol* symbol) {
    if (!symbol)
        return;
    m_symbol = symbol;
    m_symbolID = symbol->GetObjectID();
}

bool CCompSymbolBase::GetImageSize(double& w, double& h) const {
    if (!m_symbol)
        return false;
    CImageController* controller = m_symbol->GetImageController();
    if (!controller)
        return false;
    SymbolImageSet images;
    // Tried in order: the symbol's own images of that name, the manager's, then the symbol's
    // current set, whose name is not stored.
    if (!controller->GetImages(m_imageName, images) &&
        !CSymbolManager::Instance()->GetImages(m_imageName, images)) {
        std::string current;
        if (!controller->GetCurrentImages(images, current))
            return false;
    }
    if (images.empty() || !images.begin()->second)
        return false;
    w = images.begin()->second->GetWidth();
    h = images.begin()->second->GetHeight();
    return w > 0 && h > 0;
}

void CCompSymbolBase::SetImageName(std::string name) {
    m_imageName = std::move(name);
    double w = 0, h = 0;
    if (!CanResetRect() || !GetImageSize(w, h))
        return;
    const int size = m_symbol->GetDefaultSize();
    const CRect r = GetOriginalRect();
    CRect next;
    // For a 20 x 20 rectangle at (0, 0), a size of 40 and a 100 x 50 image, d is 10 and the top
    // moves up by 1, giving (-10, -1, 30, 20).
    if (w > h) {
        const int d = (size - r.Width() + 1) / 2;
        next = CRect(r.left - d, r.top - TruncateToInt(h * size / w - r.Height() + 1), r.right + d, r.bottom);
    } else {
        const int d = TruncateToInt((w * size / h - r.Width() + 1) * 0.5);
        next = CRect(r.left - d, r.bottom - size - 1, r.right + d, r.bottom);
    }
    SetNormalRect(next);
}

void CCompSymbolBase::TakeReportedImageName(const std::string& reported) {
    // Stopping at the name already stored keeps a paint from invalidating the window again and
    // again.
    if (reported.empty() || reported == m_imageName)
        return;
    SetImageName(reported);
    if (CNetMap* map = GetNetMap())
        if (vexa::ui::CWnd* wnd = component_page::GetParentWnd(*map))
            wnd->Invalidate(true);
}

void CCompSymbolBase::OnDrawbySymbol(vexa::ui::CDC* dc, CRect rect, float radian, short mode) {
    DrawThroughSymbol(m_symbol, dc, rect, radian, mode);
}

void CCompSymbolBase::DrawThroughSymbol(CSymbol* symbol, vexa::ui::CDC* dc, CRect rect, float radian,
                                        short mode) {
    if (!symbol)
        return;
    std::string reported;
    symbol->OnDraw(dc, rect, radian, mode, false, reported);
    TakeReportedImageName(reported);
}
