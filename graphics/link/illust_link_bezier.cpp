/*
 * Draws a bezier link with a text label hung from the curve's last point. The label's place is
 * read from m_path, the curve as last built, so both users build it first: OnDraw through the
 * bezier's drawing at the current zoom, RecalcBounds at zoom 1. The bounds then take in the
 * measured label. Loading and saving keep the value, label position and text in a block of their
 * own after the bezier's.
 */
#include "graphics/link/illust_link_bezier.h"

#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/image.h"

#include <algorithm>

using vexa::ui::CRect;
using vexa::ui::PointF;

CIllustLinkBezier::CIllustLinkBezier() : CLinkBezier(kType) {}

PointF CIllustLinkBezier::GetTextTopLeft(double scale) const {
    PointF last;
    if (m_path.GetLastPoint(&last) != vexa::ui::Ok || m_path.GetPointCount() == 0)
        return PointF(0, 0);
    // Positions 2 and 3 give -57 and -74; the formula would give -23 for 0, so 0 and 1 share the
    // fixed -40. At scale 0.5 position 2 lies 10 left of the end point and 28.5 above it.
    const double d = m_labelPosition <= 1 ? -40.0 : -17.0 * m_labelPosition - 23;
    return PointF(static_cast<float>(last.X - 20 * scale), static_cast<float>(last.Y + scale * d));
}

void CIllustLinkBezier::RecalcBounds() {
    CLinkBezier::RecalcBounds();
    if (m_exString.empty())
        return;
    // The base call built its curve in a local path; m_path has to be built here at zoom 1, since
    // GetTextTopLeft reads it.
    FigureGraphicsPath(m_path, 1.0);
    m_path.Flatten(nullptr, 0.25f);
    // A measuring surface of its own: the same bounds with or without a display.
    vexa::ui::Bitmap surface(1, 1);
    vexa::ui::Graphics graphics(&surface);
    const vexa::ui::Font font("Arial", 8, vexa::ui::FontStyleRegular, vexa::ui::UnitPoint);
    vexa::ui::RectF box;
    graphics.MeasureString(m_exString, &font, GetTextTopLeft(1.0), &box);
    CRect text(TruncateToInt(box.X), TruncateToInt(box.Y), TruncateToInt(box.X + box.Width),
               TruncateToInt(box.Y + box.Height));
    // The margin also makes up for the fractions cut off above: a right edge at 41.3 is cut to 41
    // and grown to 44.
    text.InflateRect(3, 3);
    CRect bounds;
    bounds.UnionRect(GetOriginalRect(), text);
    SetNormalRect(bounds);
}

void CIllustLinkBezier::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    CLinkBezier::OnDraw(dc, zoom, mode);
    if (IsDeleted() || !dc || mode == Code(DrawMode::Outline) || m_exString.empty() || zoom < 0.2)
        return;
    // Below zoom 1 the label shrinks with the curve, above it the text stays at 11 pixels: zoom
    // 0.5 gives 5.5, zoom 3 gives 11.
    const double s = std::min(zoom, 1.0);
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::Font font("Arial", static_cast<float>(11 * s), vexa::ui::FontStyleRegular,
                              vexa::ui::UnitPixel);
    DrawTextBox(graphics, m_exString, font, GetTextTopLeft(s), GetLineColor());
}

int CIllustLinkBezier::CopyObject(const CDrawObject* source, bool copyId) {
    CLinkBezier::CopyObject(source, copyId);
    if (const auto* link = dynamic_cast<const CIllustLinkBezier*>(source)) {
        m_exData = link->m_exData;
        m_exString = link->m_exString;
        m_labelPosition = link->m_labelPosition;
    }
    return 1;
}

// ---- records

bool CIllustLinkBezier::Load(CRWFileEx& file) {
    if (!CLinkBezier::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    // Fields that do not parse keep their values; before version 9 the camber stood here.
    uint32_t value;
    if (link_record::ReadU32(line, value)) {
        m_exData = value;
        bool more = true;
        // In a version 8 file "7 30 2" means value 7, camber 30, position 2; from version 9 the
        // line is "7 2", the bezier having read the camber.
        if (GetCurrentMapVersion() < 9) {
            int camber;
            if ((more = static_cast<bool>(line >> camber)))
                SetCamber(camber);
        }
        if (more && link_record::ReadU32(line, value))
            m_labelPosition = value;
    }
    if (!ReadLine(file, line, endFound))
        return endFound;
    std::string text = line.str();
    ConvertString(text, true);
    m_exString = std::move(text);
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CIllustLinkBezier::LoadXml(CMarkup& xml) {
    if (!CLinkBezier::LoadXml(xml))
        return false;
    // Read into locals first, so a missing element leaves these three fields as they were.
    long long value, position;
    std::string text;
    if (!xml.GetData("ExData", value) || !xml.GetData("LabelPosition", position) ||
        !xml.GetData("ExString", text))
        return false;
    m_exData = static_cast<uint32_t>(value);
    m_labelPosition = static_cast<uint32_t>(position);
    m_exString = std::move(text);
    return true;
}

void CIllustLinkBezier::DoSave(std::ostream& out) {
    CLinkBezier::DoSave(out);
    link_record::PutLine(out, m_exData, m_labelPosition);
    // The prefix keeps the line from being empty when there is no text; the reader passes over
    // empty lines.
    out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_exString << '\n';
    AddEndFlag(out);
}

void CIllustLinkBezier::DoSaveXml(CMarkup& xml) {
    CLinkBezier::DoSaveXml(xml);
    xml.AddElem("ExData", link_record::AsSigned(m_exData));
    xml.AddElem("LabelPosition", link_record::AsSigned(m_labelPosition));
    xml.AddElem("ExString", m_exString);
}
