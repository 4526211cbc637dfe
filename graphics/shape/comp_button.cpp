/*
 * Implements a map-page button as a component that holds a target page name and a flag and leaves
 * its looks to a CButtonEx. Loading, saving and copying handle the base class first, then the name
 * and flag, then the face. Drawing passes the face a zoomed rectangle and the page's folder for
 * its bitmap.
 */
#include "graphics/shape/comp_button.h"

#include "graphics/comp/component_page.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "platform/markup/markup.h"
#include "platform/markup/number_text.h"
#include "platform/os/path_resolve.h"

#include <filesystem>

using vexa::ui::CDC;
using vexa::ui::CRect;

// The face is created here and not replaced later, so the other methods use it without a null
// check.
CCompButton::CCompButton(CRect rect) : CCompBase(kType), m_face(std::make_unique<CButtonEx>()) {
    CDrawObject::SetNormalRect(rect);
    SetBaseType(kBaseType);
}

CCompButton::~CCompButton() = default;

void CCompButton::SetMapName(const char* name, bool baseline) {
    m_mapName = name ? name : "";
    m_baseline = baseline;
}

// ---- records

bool CCompButton::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    CBlockReader reader(file);
    if (!reader.Next())
        return reader.EndFound();
    std::string name = reader.Line().str();
    if (!ConvertString(name, true))
        return false;
    m_mapName = std::move(name);
    if (!reader.Next())
        return reader.EndFound();
    m_baseline = vexa::markup::ParseLeadingInt32(reader.Line().str()) != 0;
    // The name and flag form a block of their own, which must be read to its end before the face
    // can start on the next one.
    return reader.SkipToEnd() && m_face->Load(file);
}

bool CCompButton::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    std::string name, baseline;
    if (!xml.GetData("MapName", name) || !xml.GetData("Baseline", baseline))
        return false;
    m_mapName = std::move(name);
    // Only 1 sets the flag here, while the line record accepts any number but 0.
    m_baseline = vexa::markup::ParseLeadingInt32(baseline) == 1;
    return m_face->LoadXml(xml);
}

void CCompButton::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_mapName << "\n" << (m_baseline ? 1 : 0) << "\n";
    AddEndFlag(out);
    m_face->Save(out);
}

void CCompButton::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("MapName", m_mapName);
    xml.AddElem("Baseline", m_baseline ? 1 : 0);
    m_face->SaveXml(xml);
}

int CCompButton::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // Copies the face's contents, so the two buttons do not share one. A source of another class
    // supplies only the base part.
    if (const auto* button = dynamic_cast<const CCompButton*>(source)) {
        *m_face = *button->m_face;
        m_mapName = button->m_mapName;
        m_baseline = button->m_baseline;
    }
    return 1;
}

// ---- geometry

CRect CCompButton::GetNormalRect(double zoom, bool) const {
    return ZoomKeepingSize(CDrawObject::GetNormalRect(1.0), zoom);
}

void CCompButton::OnAdjustRect(CRect rect, double zoom) {
    if (zoom > 1.0) {
        // At zoom 2 a centre of (200,100) is shifted by (-100,-50) to (100,50), with width and
        // height unchanged.
        const int cx = rect.CenterPoint().x, cy = rect.CenterPoint().y;
        rect.OffsetRect(TruncateToInt(cx / zoom - cx), TruncateToInt(cy / zoom - cy));
    } else {
        // At zoom 1 or below each edge is mapped back: at 0.5, a left edge of 10 becomes 20.
        rect = CRect(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                     TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
    }
    CDrawObject::SetNormalRect(rect);
}

// ---- drawing

std::string CCompButton::GetTipName() {
    if (m_mapName.empty())
        return "Button";
    std::string tip = "point to map: ";
    tip += m_mapName;
    return tip;
}

std::string CCompButton::PageFolder() const {
    const CNetMap* map = GetNetMap();
    // An unnamed page counts as no page, and the empty folder makes the face skip its bitmap.
    if (!map || component_page::GetFullName(*map).empty())
        return {};
    return std::filesystem::path(vexa::os::NativePath(component_page::GetFullName(*map)))
        .parent_path()
        .string();
}

void CCompButton::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, mode);
        return;
    }
    // The print colour is set on the face only for this drawing and then put back, so printing
    // does not alter what is saved.
    const vexa::ui::COLORREF textColour = m_face->GetTextColor();
    if (mode == Code(DrawMode::Print))
        m_face->SetTextColor(GlobalColor().buttonTextColor);
    m_face->Draw(dc, GetNormalRect(zoom), zoom, PageFolder());
    m_face->SetTextColor(textColour);
}
