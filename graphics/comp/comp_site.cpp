/*
 * Keeps, places and draws a site: a link object painted through the symbol registered as "Site",
 * with a caption and, when switched on, a description under it. Its rectangle is shown through
 * ZoomKeepingSize instead of plain scaling, so resizing and hit testing start from the shown
 * rectangle. The two text rectangles repeat the layout used in painting and must change with it.
 * SetSymbol places the glue points from the rectangle, which has to be set beforehand.
 */
#include "graphics/comp/comp_site.h"

#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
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

#include <algorithm>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

CSymbol* SiteSymbol() {
    // Looked up by name on each call; the result may be null, and the callers here check it.
    return CSymbolManager::Instance()->FindSymbol(std::string("Site"));
}

} // namespace

CCompSite::CCompSite(const CRect& rect)
    : CCompLinkObj(Code(CompType::Site), CRect()), m_font(CaptionFont(-12, 700)),
      m_desFont(CaptionFont(-12, 700)) {
    CDrawObject::SetNormalRect(rect);
    SetState(129);
}

// ---- storage

bool CCompSite::Load(CRWFileEx& file) {
    if (!CCompLinkObj::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long id;
    // A line that is not a number keeps the present id and does not fail the load. Caption texts,
    // their fonts and colours are not in this record; they go to XML only.
    if (line >> id)
        m_symbolID = static_cast<uint32_t>(id);
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompSite::DoSave(std::ostream& out) {
    CCompLinkObj::DoSave(out);
    out << std::to_string(m_symbolID) << '\n';
    AddEndFlag(out);
}

bool CCompSite::LoadXml(CMarkup& xml) {
    if (!CCompLinkObj::LoadXml(xml))
        return false;
    xml.GetData("Alias", m_alias);
    comprec::ReadU32(xml, "CrValue", m_valueColor);
    // Only this font is required; the other elements read here may be missing without failing the
    // load.
    if (!comprec::ReadFont(xml, "Font", m_font, true))
        return false;
    xml.GetData("AliasDes", m_description);
    comprec::ReadU32(xml, "CrValueDes", m_desColor);
    comprec::ReadFont(xml, "FontDes", m_desFont, false);
    int32_t flag = 0;
    if (comprec::ReadI32(xml, "ShowAlias", flag))
        m_showAlias = flag == 1;
    flag = 0;
    if (comprec::ReadI32(xml, "ShowDes", flag))
        m_showDes = flag == 1;
    return true;
}

void CCompSite::DoSaveXml(CMarkup& xml) {
    CCompLinkObj::DoSaveXml(xml);
    xml.AddElem("Alias", m_alias);
    comprec::AddU32(xml, "CrValue", m_valueColor);
    comprec::AddFont(xml, "Font", m_font);
    xml.AddElem("AliasDes", m_description);
    comprec::AddU32(xml, "CrValueDes", m_desColor);
    comprec::AddFont(xml, "FontDes", m_desFont);
    xml.AddElem("ShowAlias", m_showAlias ? 1 : 0);
    xml.AddElem("ShowDes", m_showDes ? 1 : 0);
}

int CCompSite::CopyObject(const CDrawObject* source, bool copyId) {
    const int result = CCompLinkObj::CopyObject(source, copyId);
    if (const auto* site = dynamic_cast<const CCompSite*>(source)) {
        m_alias = site->m_alias;
        m_symbol = site->m_symbol;
        m_symbolID = site->m_symbolID;
        m_valueColor = site->m_valueColor;
        m_font = site->m_font;
        m_description = site->m_description;
        m_desColor = site->m_desColor;
        m_desFont = site->m_desFont;
        m_showAlias = site->m_showAlias;
        m_showDes = site->m_showDes;
    }
    return result;
}

// ---- geometry and symbol

CRect CCompSite::GetNormalRect(double zoom, bool) const {
    return ZoomKeepingSize(CDrawObject::GetNormalRect(1.0), zoom);
}

void CCompSite::OnAdjustRect(CRect rect, double zoom) {
    // The shown rectangle comes from ZoomKeepingSize, so it is not divided by the zoom. Instead
    // the change of each side is added to the stored side: a shown left side dragged from 100 to
    // 90 takes a stored 200 to 190.
    const CRect now = GetNormalRect(zoom);
    CRect stored = GetOriginalRect();
    stored.left += rect.left - now.left;
    stored.top += rect.top - now.top;
    stored.right += rect.right - now.right;
    stored.bottom += rect.bottom - now.bottom;
    CDrawObject::SetNormalRect(stored);
}

vexa::ui::CSize CCompSite::GetSiteSize(int level) {
    if (level == 1)
        return {70, 50};
    vexa::ui::CSize size(60, 40);
    // Each further level takes a truncated tenth off: level 2 is 54 by 36, level 3 is 49 by 33. A
    // side of 9 no longer shrinks, as 9 / 10 is 0; level 0 and below give 60 by 40.
    for (int i = 1; i < level; ++i) {
        size.cx -= size.cx / 10;
        size.cy -= size.cy / 10;
    }
    return size;
}

uint32_t CCompSite::GetSymbolID() {
    const CSymbol* symbol = SiteSymbol();
    return symbol ? symbol->GetObjectID() : 0;
}

void CCompSite::SetSymbol(CSymbol* symbol) {
    if (!symbol)
        return;
    m_symbol = symbol;
    m_symbolID = symbol->GetObjectID();
    m_gluePoints.clear();
    if (symbol->GetOriginWidth() == 0 || symbol->GetOriginHeight() == 0)
        return;
    const CRect r = GetNormalRect(1.0);
    // With the rectangle from 20 to 70 and a symbol 100 wide, sx is 0.5, and a symbol point at x
    // 60 lands at 60 * 0.5 + 20 = 50.
    const double sx = double(r.right - r.left) / symbol->GetOriginWidth();
    const double sy = double(r.bottom - r.top) / symbol->GetOriginHeight();
    for (int i = 0; i < symbol->GetGluePointNumber(); ++i) {
        const CPoint g = symbol->GetGluePointAt(i);
        m_gluePoints.emplace_back(TruncateToInt(g.x * sx + r.left), TruncateToInt(g.y * sy + r.top), nullptr);
    }
}

bool CCompSite::HitTestExtendNeighbor(CPoint point, double zoom, bool neighboursOnly) {
    if (IsDeleted() || (neighboursOnly && !(GetState() & 128)))
        return false;
    CRect r = GetNormalRect(zoom);
    r.NormalizeRect();
    const int w = r.Width(), h = r.Height();
    int imageW = w, imageH = h;
    CSymbol* symbol = SiteSymbol();
    // The controller's set for this image name comes first, then the manager's, then the
    // controller's current set. Without a usable picture under key 128 the site's own width and
    // height stand in.
    if (CImageController* controller = symbol ? symbol->GetImageController() : nullptr) {
        SymbolImageSet images;
        std::string current;
        if (controller->GetImages(m_imageName, images) || CSymbolManager::Instance()->GetImages(m_imageName, images) ||
            controller->GetCurrentImages(images, current)) {
            const auto it = images.find(128);
            if (it != images.end() && it->second && it->second->GetLastStatus() != vexa::ui::InvalidParameter &&
                it->second->GetWidth() > 0) {
                imageW = static_cast<int>(it->second->GetWidth());
                imageH = static_cast<int>(it->second->GetHeight());
            }
        }
    }
    if (imageW == 0)
        return false;
    // The target is a square near the top right corner, at most 10 to each side of its centre. For
    // a site from (100, 50) to (200, 100) with an image of 100 by 50, cx is 190, cy is 52 and the
    // square runs from (180, 42) to (200, 62).
    const int cx = (2 * r.right - w / 5) / 2;
    const int cy = ((h * imageH / 5) / imageW + 2 * r.top) / 2;
    const int s = (w / 2 >= 10 && h / 2 >= 10) ? 10 : std::min(w / 2, h / 2);
    return IsPointInRect(CRect(std::max(cx - s, 0), std::max(cy - s, 0), cx + s, cy + s), GetRadian(), point);
}

// ---- drawing

void CCompSite::DrawCaption(CDC* dc, const std::string& text, CRect rect, uint32_t format,
                            const vexa::ui::LOGFONT& font, vexa::ui::COLORREF colour, double zoom) {
    vexa::ui::LOGFONT scaled = font;
    // Below zoom 1 the text shrinks, above it keeps its size: -12 becomes -6 at zoom 0.5 and stays
    // -12 at zoom 2.
    scaled.lfHeight = RoundToInt(font.lfHeight * std::min(zoom, 1.0));
    const vexa::ui::COLORREF oldColour = dc->SetTextColor(colour);
    const vexa::ui::CFont oldFont = dc->SelectObject(vexa::ui::CFont(scaled));
    dc->DrawText(text, &rect, format);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CCompSite::OnDraw(CDC* dc, double zoom, short mode) {
    CNetMap* map = GetNetMap();
    if (IsDeleted() || !map)
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, Code(DrawMode::Outline));
        return;
    }
    CSymbol* symbol = SiteSymbol();
    if (DrawBlinkThroughKindSymbol(symbol, dc, zoom, mode))
        return;
    const bool overview = component_page::IsDrawInAerialView(*map);
    CRect r = InnerRect(zoom);
    const vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, m_penWidth, m_lineColor));
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    if (symbol) {
        symbol->SetActiveState(GetState());
        std::string reported;
        symbol->OnDraw(dc, GetNormalRect(zoom, dc->IsPrinting()), GetRadian(), mode, overview, reported);
        // The symbol reports an image name while drawing; keeping it makes the next pass ask for
        // that same image.
        if (!reported.empty() && reported != m_imageName)
            m_imageName = reported;
    } else {
        dc->Rectangle(r);
    }
    if (zoom >= kCaptionZoom) {
        using namespace vexa::ui;
        CRect caption = r;
        uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
        CRect description;
        if (m_showDes) {
            // The texts meet at the middle: with r from 10 to 50 the caption ends at 30, aligned
            // to its bottom, and the description starts at 31.
            caption.bottom = (r.top + r.bottom) / 2;
            format = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_WORD_ELLIPSIS;
            description = r;
            description.top = caption.bottom + 1;
        }
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        DrawCaption(dc, CaptionText(), caption, format, m_font, m_valueColor, zoom);
        if (m_showDes)
            DrawCaption(dc, m_description, description, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_WORD_ELLIPSIS,
                        m_desFont, m_desColor, zoom);
        dc->SetBkMode(oldMode);
    }
    if ((GetState() & 64) && !overview)
        DrawBitmap(IDB_CHECK_FAILED, dc, GetRealRect(zoom).CenterPoint(), 0, true, vexa::ui::RGB(255, 255, 255));
    // The returns above come before pen and brush are selected, so they need no restoring there; a
    // new return after that point would.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

CRect CCompSite::GetNameInfoRect(CDC* dc, double zoom) {
    if (zoom < kCaptionZoom)
        return CRect();
    const CPoint m = InnerRect(zoom).CenterPoint();
    const vexa::ui::CSize extent = NameExtent(dc, zoom, CaptionText());
    // With the middle at 100 and text 16 high, the caption spans 92 to 108 alone and 84 to 100
    // above a description.
    if (!m_showDes)
        return WidenedTextRect(m.x, m.y - extent.cy / 2, extent, m.y + extent.cy / 2);
    return WidenedTextRect(m.x, m.y - extent.cy, extent, m.y);
}

CRect CCompSite::GetDesInfoRect(CDC* dc, double zoom) {
    if (zoom < kCaptionZoom || !m_showDes)
        return CRect();
    const CPoint m = InnerRect(zoom).CenterPoint();
    const vexa::ui::CSize extent = NameExtent(dc, zoom, m_description);
    // Starts one unit below the middle, as in OnDraw: 101 to 117 for the same numbers.
    return WidenedTextRect(m.x, m.y + 1, extent, m.y + 1 + extent.cy);
}
