/*
 * Overrides the style of one link and puts the old style back on destruction. The order is Init,
 * SaveOldStyle, the setters, then Apply; both the new and the saved style go into the record, so a
 * loaded controller can still restore once its link is bound.
 */
#include "graphics/highlight/link_style_ctrler.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/link/comp_link.h"
#include "platform/markup/markup.h"

// Writes to the link, so a bound link must outlive its controller.
CLinkStyleCtrler::~CLinkStyleCtrler() {
    Restore();
}

// Neither restores the link bound before nor saves the style of the new one. Binding another link
// after SaveOldStyle would later give it the first link's style.
void CLinkStyleCtrler::Init(CNetMap* map, CCompLink* link) {
    m_netMap = map;
    m_link = link;
}

void CLinkStyleCtrler::SaveOldStyle() {
    if (!m_link)
        return;
    m_exLineColor = m_link->GetLineColor();
    m_exLineThick = m_link->GetLineThick();
    m_exLineStyle = m_link->GetLineStyle();
}

void CLinkStyleCtrler::Apply() {
    if (!m_link)
        return;
    m_link->SetLineColor(m_lineColor);
    m_link->SetLineThick(m_lineThick);
    m_link->SetLineStyle(m_lineStyle);
}

// Without an earlier SaveOldStyle or load this writes the defaults: colour 0, thickness 1 and
// style 0.
void CLinkStyleCtrler::Restore() {
    if (!m_link)
        return;
    m_link->SetLineColor(m_exLineColor);
    m_link->SetLineThick(m_exLineThick);
    m_link->SetLineStyle(m_exLineStyle);
}

bool CLinkStyleCtrler::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    // Only the id of the link is read; the link itself must be bound through Init before Apply has
    // an effect.
    if (const int r = reader.Values(m_objectID, m_lineColor, m_lineThick, m_lineStyle, m_exLineColor,
                                    m_exLineThick, m_exLineStyle);
        r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CLinkStyleCtrler::Save(std::ostream& out) {
    if (!m_link || m_link->IsDeleted() || !IOObj::Save(out))
        return false;
    out << m_link->GetObjectID() << "\n"
        << m_lineColor << "\n"
        << m_lineThick << "\n"
        << m_lineStyle << "\n"
        << m_exLineColor << "\n"
        << m_exLineThick << "\n"
        << m_exLineStyle << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

namespace {

// Reads through a wide integer so one helper serves both colours and 16-bit values; a missing
// element keeps the member.
template <class T> void ReadOptional(CMarkup& xml, const char* name, T& member) {
    long long value = 0;
    if (xml.GetData(name, value))
        member = static_cast<T>(value);
}

} // namespace

bool CLinkStyleCtrler::LoadXml(CMarkup& xml) {
    if (!xml.GetData("ObjectID", m_objectID))
        return false;
    ReadOptional(xml, "LineColor", m_lineColor);
    ReadOptional(xml, "LineThick", m_lineThick);
    ReadOptional(xml, "LineStyle", m_lineStyle);
    ReadOptional(xml, "ExLineColor", m_exLineColor);
    ReadOptional(xml, "ExLineThick", m_exLineThick);
    ReadOptional(xml, "ExLineStyle", m_exLineStyle);
    return true;
}

bool CLinkStyleCtrler::SaveXml(CMarkup& xml) {
    if (!m_link || m_link->IsDeleted() || !IOObj::SaveXml(xml))
        return false;
    // The id comes from the bound link, not from m_objectID, which only loading sets.
    xml.AddElem("ObjectID", m_link->GetObjectID());
    xml.AddElem("LineColor", static_cast<unsigned int>(m_lineColor));
    xml.AddElem("LineThick", static_cast<int>(m_lineThick));
    xml.AddElem("LineStyle", static_cast<int>(m_lineStyle));
    xml.AddElem("ExLineColor", static_cast<unsigned int>(m_exLineColor));
    xml.AddElem("ExLineThick", static_cast<int>(m_exLineThick));
    xml.AddElem("ExLineStyle", static_cast<int>(m_exLineStyle));
    return true;
}
