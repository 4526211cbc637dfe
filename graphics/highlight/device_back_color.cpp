/*
 * Draws and stores the two kinds of per-component colour record: a ring of pie slices around a
 * device box, and a label redrawn in another colour. Loading restores only the owner's id and the
 * colours. The component pointer has to be set through SetCompBase before a loaded record can draw
 * or be saved, because both work from the pointer and not from the id. Saving takes the id from
 * the bound component, so the number written is its current one.
 */
#include "graphics/highlight/device_back_color.h"

#include "graphics/comp/comp_base.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <sstream>

using vexa::ui::COLORREF;
using vexa::ui::CRect;

namespace {

bool IsLive(const CCompBase* comp) {
    return comp && !comp->IsDeleted();
}

} // namespace

// ---- CDeviceBackgroundColor

CDeviceBackgroundColor::CDeviceBackgroundColor(CCompBase* comp, COLORREF color)
    : CDeviceBackColor(comp, color), m_compBase(comp), m_colors{color} {}

// The linear search keeps the colours in the order they were first added, and that order fixes
// where each slice lies. Adding red, blue, red leaves red, blue: two halves, not three thirds.
void CDeviceBackgroundColor::AppendColor(COLORREF color) {
    for (COLORREF c : m_colors)
        if (c == color)
            return;
    m_colors.push_back(color);
}

void CDeviceBackgroundColor::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    if (!m_compBase || m_colors.empty())
        return;
    CRect box = m_compBase->GetNormalRect(zoom, false);
    // The margin shrinks with the drawing below zoom 1 and stays at 8 above it: zoom 0.5 gives 4,
    // zoom 2 gives 8.
    const int grow = zoom >= 1 ? 8 : static_cast<int>(8 * zoom);
    box.InflateRect(grow, grow);
    vexa::ui::Graphics graphics(dc);
    // Has the coordinates below taken as pixels on a printer too, instead of in the printer's
    // default page unit.
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::RectF ellipse(float(box.left), float(box.top), float(box.right - box.left),
                                  float(box.bottom - box.top));
    const vexa::ui::Pen arc(vexa::ui::Color(0, 0, 0), 1);
    // The slices are equal and together fill the circle: three colours sweep 120 degrees each,
    // starting at 0, 120 and 240. The check for no colours above keeps this from dividing by zero.
    const float sweep = 360.0f / float(m_colors.size());
    for (size_t i = 0; i < m_colors.size(); ++i) {
        const float start = float(i) * 360.0f / float(m_colors.size());
        const vexa::ui::SolidBrush slice(vexa::ui::Color::FromCOLORREF(m_colors[i]));
        graphics.FillPie(&slice, ellipse, start, sweep);
        // Drawn after its slice so that the fill does not cover it; an arc outlines the rim only,
        // leaving no lines between slices.
        graphics.DrawArc(&arc, ellipse, start, sweep);
    }
}

bool CDeviceBackgroundColor::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (const int r = reader.Value(m_compID); r != 1)
        return r == 0;
    int count = 0;
    if (const int r = reader.Value(count); r != 1)
        return r == 0;
    // A count of 0 reads no colour line, since the blank line saved for an empty list holds
    // nothing to parse.
    if (count > 0) {
        if (!reader.Next())
            return reader.EndFound();
        // Values missing from the line read as 0.
        for (int i = 0; i < count; ++i) {
            COLORREF color = 0;
            if (!(reader.Line() >> color))
                color = 0;
            // Colours are appended without clearing the list or looking for duplicates, so the
            // load expects a record that is still empty.
            m_colors.push_back(color);
        }
    }
    reader.SkipToEnd();
    return true;
}

bool CDeviceBackgroundColor::Save(std::ostream& out) {
    // The owner is tested first, so a record that cannot be saved stops before the base class
    // writes anything.
    if (!IsLive(m_compBase) || !IOObj::Save(out))
        return false;
    out << m_compBase->GetObjectID() << "\n" << m_colors.size() << "\n";
    for (size_t i = 0; i < m_colors.size(); ++i)
        out << (i ? " " : "") << m_colors[i];
    out << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CDeviceBackgroundColor::LoadXml(CMarkup& xml) {
    if (!xml.GetData("ObjectID", m_compID))
        return false;
    // A record without a Colors element is valid and simply has no colours; only a missing
    // ObjectID fails.
    if (!xml.FindElem("Colors"))
        return true;
    xml.IntoElem();
    long long color = 0;
    while (xml.GetData("Color", color))
        m_colors.push_back(static_cast<COLORREF>(color));
    xml.OutOfElem();
    return true;
}

bool CDeviceBackgroundColor::SaveXml(CMarkup& xml) {
    if (!IsLive(m_compBase))
        return false;
    xml.AddElem("ObjectID", m_compBase->GetObjectID());
    xml.AddElem("Colors");
    xml.IntoElem();
    for (COLORREF color : m_colors)
        xml.AddElem("Color", static_cast<unsigned int>(color));
    xml.OutOfElem();
    return true;
}

// ---- CSiteHighlightColor

void CSiteHighlightColor::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    auto* label =
        m_compBase && IsType(m_compBase, CompType::Label) ? dynamic_cast<CCompLabel*>(m_compBase) : nullptr;
    if (!label)
        return;
    // The label paints itself with its own OnDraw, which takes no colour, so the value colour is
    // swapped for the call and put back to keep the highlight out of the label's own state.
    const COLORREF own = label->GetValueColor();
    label->SetValueColor(m_color);
    label->OnDraw(dc, zoom, mode);
    label->SetValueColor(own);
}

bool CSiteHighlightColor::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (const int r = reader.Value(m_compID); r != 1)
        return r == 0;
    if (const int r = reader.Value(m_color); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CSiteHighlightColor::Save(std::ostream& out) {
    if (!IsLive(m_compBase) || !IOObj::Save(out))
        return false;
    out << m_compBase->GetObjectID() << "\n" << m_color << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CSiteHighlightColor::LoadXml(CMarkup& xml) {
    long long color = 0;
    if (!xml.GetData("ObjectID", m_compID) || !xml.GetData("Color", color))
        return false;
    // Assigned only once both values are read, so a failed load leaves the colour as it was.
    m_color = static_cast<COLORREF>(color);
    return true;
}

bool CSiteHighlightColor::SaveXml(CMarkup& xml) {
    if (!IsLive(m_compBase) || !IOObj::SaveXml(xml))
        return false;
    xml.AddElem("ObjectID", m_compBase->GetObjectID());
    xml.AddElem("Color", static_cast<unsigned int>(m_color));
    return true;
}
