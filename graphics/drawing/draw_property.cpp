/*
 * Stores and reads back the colours, flags and line settings of a drawing object, as a text block
 * or as XML elements. Load takes the lines of DoSave by position alone, and LoadXml looks for the
 * elements of DoSaveXml in the order they were written, so each pair has to be changed together.
 * The text block closes with an end flag; the XML form has none.
 */
#include "graphics/drawing/draw_property.h"

#include "graphics/drawing/block_reader.h"
#include "platform/markup/markup.h"

#include <cstdlib>
#include <string>

bool CDrawProperty::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    const int r = reader.Values(m_crBackColor, m_bBackTansparent, m_crLineColor, m_bLineColorNone, m_nLineWidth,
                                m_nLineStyle, m_nLineArrow);
    // 0 counts as success with nothing more to skip; any other result but 1 is a failure.
    if (r != 1)
        return r == 0;
    return reader.SkipToEnd();
}

bool CDrawProperty::LoadXml(CMarkup& xml) {
    int v;
    // The flags count as set only for exactly 1.
    auto flag = [&xml](const char* name, bool& out) {
        if (!xml.FindElem(name))
            return false;
        // Text such as "2", "true" or nothing at all gives false and the read goes on; a missing
        // element stops it.
        out = std::atoi(xml.GetData().c_str()) == 1;
        return true;
    };
    if (!xml.GetData("CrBackColor", v))
        return false;
    // DoSaveXml writes the colour through a signed int, so it is read as one and cast back.
    m_crBackColor = static_cast<vexa::ui::COLORREF>(v);
    if (!flag("BackTansparent", m_bBackTansparent) || !xml.GetData("CrLineColor", v))
        return false;
    m_crLineColor = static_cast<vexa::ui::COLORREF>(v);
    return flag("LineColorNone", m_bLineColorNone) && xml.GetData("LineWidth", m_nLineWidth) &&
           xml.GetData("LineStyle", m_nLineStyle) && xml.GetData("LineArrow", m_nLineArrow);
}

void CDrawProperty::DoSave(std::ostream& out) {
    out << std::to_string(m_crBackColor) << "\n"
        << (m_bBackTansparent ? "1" : "0") << "\n"
        << std::to_string(m_crLineColor) << "\n"
        << (m_bLineColorNone ? "1" : "0") << "\n"
        << std::to_string(m_nLineWidth) << "\n"
        << std::to_string(m_nLineStyle) << "\n"
        << std::to_string(m_nLineArrow) << "\n";
    MapStorageHelper::AddEndFlag(out);
}

void CDrawProperty::DoSaveXml(CMarkup& xml) {
    xml.AddElem("CrBackColor", static_cast<int>(m_crBackColor));
    xml.AddElem("BackTansparent", m_bBackTansparent ? 1 : 0);
    xml.AddElem("CrLineColor", static_cast<int>(m_crLineColor));
    xml.AddElem("LineColorNone", m_bLineColorNone ? 1 : 0);
    xml.AddElem("LineWidth", m_nLineWidth);
    xml.AddElem("LineStyle", m_nLineStyle);
    xml.AddElem("LineArrow", m_nLineArrow);
}
