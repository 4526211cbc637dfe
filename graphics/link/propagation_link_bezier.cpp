/*
 * Extends the composite bezier link with one text per hop, written in a box near the end of that
 * hop's curve. SetHop hands a run of devices to the composite as a sub path and appends its text;
 * OnDraw lets the composite draw and then pairs texts with the figures of the path purely by
 * position, so both lists must stay in the same order. The link also names an analysis object and
 * result. In text records and in XML its own data follows the composite's, and loading reads it
 * back in the order saving wrote it.
 */
#include "graphics/link/propagation_link_bezier.h"

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <algorithm>

using vexa::ui::CRect;
using vexa::ui::PointF;

CPropagationLinkBezier::CPropagationLinkBezier() : CCompositeLinkBezier(kType) {}

// The text is appended only once the composite has accepted the sub path, so a refused hop cannot
// shift the texts of later ones. A null text is stored as an empty string to keep its place.
bool CPropagationLinkBezier::SetHop(CCompDevice* const* devices, int count, const char* text) {
    if (!devices || count < 1 || !SetSubPathByDevice(devices, count))
        return false;
    m_destinations.emplace_back(text ? text : "");
    return true;
}

void CPropagationLinkBezier::RecalcBounds() {
    CCompositeLinkBezier::RecalcBounds();
    CRect r = GetOriginalRect();
    // Makes room for the texts drawn outside the curve: (100, 100) to (200, 150) becomes (60, 85)
    // to (240, 165).
    r.InflateRect(40, 15);
    SetNormalRect(r);
}

int CPropagationLinkBezier::CopyObject(const CDrawObject* source, bool copyId) {
    CCompositeLinkBezier::CopyObject(source, copyId);
    // A source of another class gives only what the composite copy takes from it.
    if (const auto* link = dynamic_cast<const CPropagationLinkBezier*>(source)) {
        SetObjectGuid(link->GetObjectGuid());
        SetResultGuid(link->GetResultGuid());
        m_destinations = link->m_destinations;
    }
    return 1;
}

void CPropagationLinkBezier::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    if (GetSubPaths().empty() || IsDeleted() || !dc)
        return;
    CCompositeLinkBezier::OnDraw(dc, zoom, mode);
    if (mode == Code(DrawMode::Outline))
        return;
    // Font size and text offset shrink with a zoom below 1 but do not grow above it. Zero,
    // negative and NaN zooms draw no texts.
    const double s = std::min(zoom, 1.0);
    if (!(s > 0))
        return;
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::Font font("Arial", static_cast<float>(11 * s), vexa::ui::FontStyleRegular,
                              vexa::ui::UnitPixel);
    // The path is read as the composite's drawing above leaves it, so that call has to come first.
    const std::vector<PointF>& pts = m_path.Points();
    size_t t = 0;
    for (const vexa::ui::PathFigure& figure : m_path.GetFigures()) {
        if (t >= m_destinations.size())
            break;
        // At zoom 1 a figure ending at (200, 100) has its text placed at (180, 70); for the same
        // end point at zoom 0.5 it is (190, 85). Figures beyond the number of texts stay without
        // one.
        const PointF& last = pts[size_t(figure.last)];
        DrawTextBox(graphics, m_destinations[t], font,
                    PointF(static_cast<float>(last.X - 20 * s), static_cast<float>(last.Y - 30 * s)),
                    GetLineColor());
        ++t;
    }
}

// ---- records

bool CPropagationLinkBezier::Load(CRWFileEx& file) {
    if (!CCompositeLinkBezier::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // When no further line comes, endFound decides the result: a record that ends early is
    // accepted with the fields read so far, while any other stop fails the load.
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long objectId, resultId;
    if (!(line >> objectId >> resultId))
        return false;
    SetObjectGuid(objectId);
    SetResultGuid(resultId);
    if (!ReadLine(file, line, endFound))
        return endFound;
    int count;
    if (!(line >> count))
        return false;
    m_destinations.clear();
    for (int i = 0; i < count; ++i) {
        if (!ReadLine(file, line, endFound))
            return endFound;
        // The whole line is taken instead of being extracted with >>, which would cut a text at
        // its first space.
        std::string text = line.str();
        ConvertString(text, true);
        m_destinations.push_back(std::move(text));
    }
    // Reads past any further lines until the record's end, so that the next reader does not start
    // inside this record.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CPropagationLinkBezier::LoadXml(CMarkup& xml) {
    if (!CCompositeLinkBezier::LoadXml(xml))
        return false;
    std::string objectGuid, resultGuid;
    // Both references are required, whereas Destinations may be absent because DoSaveXml leaves it
    // out when there are no texts.
    if (!xml.GetData("ObjectGuid", objectGuid) || !xml.GetData("ResultRef", resultGuid))
        return false;
    SetObjectGuid(KestObjectRef::FromElementText(objectGuid));
    SetResultGuid(KestObjectRef::FromElementText(resultGuid));
    m_destinations.clear();
    if (xml.FindElem("Destinations")) {
        xml.IntoElem();
        while (xml.FindElem("Value"))
            m_destinations.push_back(xml.GetData());
        xml.OutOfElem();
    }
    return true;
}

void CPropagationLinkBezier::DoSave(std::ostream& out) {
    CCompositeLinkBezier::DoSave(out);
    link_record::PutLine(out, static_cast<long long>(GetObjectGuid()), static_cast<long long>(GetResultGuid()));
    // Load relies on this count to know how many of the following lines are texts, one line each.
    link_record::PutLine(out, m_destinations.size());
    for (const std::string& text : m_destinations)
        out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << text << '\n';
    AddEndFlag(out);
}

void CPropagationLinkBezier::DoSaveXml(CMarkup& xml) {
    CCompositeLinkBezier::DoSaveXml(xml);
    xml.AddElem("ObjectGuid", KestObjectRef::ToElementText(GetObjectGuid()));
    xml.AddElem("ResultRef", KestObjectRef::ToElementText(GetResultGuid()));
    if (m_destinations.empty())
        return;
    xml.AddElem("Destinations");
    xml.IntoElem();
    for (const std::string& text : m_destinations)
        xml.AddElem("Value", text);
    xml.OutOfElem();
}
