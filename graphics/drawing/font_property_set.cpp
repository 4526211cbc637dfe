/*
 * Writes a set of font values as plain lines closed by an end flag, or as named XML elements, and
 * reads them back. In the line form only the position tells what a value is, so DoSave and Load
 * must change together. Both loaders store values as they arrive, so a failure leaves the earlier
 * ones changed.
 */
#include "graphics/drawing/font_property_set.h"

#include "graphics/drawing/block_reader.h"
#include "platform/markup/markup.h"

void CFontProperty::SetFontFaceName(const char* name, unsigned char charset, unsigned char pitchAndFamily) {
    if (!name)
        return;
    m_faceName = name;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
}

void CFontProperty::GetFontFaceName(std::string& name, unsigned char& charset) {
    name = m_faceName;
    charset = m_charset;
}

bool CFontProperty::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (!reader.Next())
        return reader.EndFound();
    // The whole line is the name, so blanks inside it survive.
    m_faceName = reader.Line().str();
    int byte = 0;
    // r carries the state through the steps: 1 means a value was read, 0 that the block ended
    // early, which still counts as success, and anything else a failure. Once it is not 1, the
    // remaining reads are skipped.
    int r = reader.Value(byte);
    if (r == 1) {
        // The cast keeps the low eight bits: 300 would become 44.
        m_charset = static_cast<unsigned char>(byte);
        if ((r = reader.Value(byte)) == 1)
            m_pitchAndFamily = static_cast<unsigned char>(byte);
    }
    // The order is that of the lines in DoSave, with strike-out last, not the order of the
    // members.
    if (r == 1)
        r = reader.Values(m_nSize, m_nBold, m_nItalic, m_nUnderline, m_crColor, m_nAlignHorz, m_nAlignVert,
                          m_nBullet, m_nStrikeOut);
    if (r != 1)
        return r == 0;
    return reader.SkipToEnd();
}

bool CFontProperty::LoadXml(CMarkup& xml) {
    int charset, pitch, color;
    if (!xml.GetData("FontFaceName", m_faceName) || !xml.GetData("CharSet", charset))
        return false;
    m_charset = static_cast<unsigned char>(charset);
    if (!xml.GetData("PitchAndFamily", pitch))
        return false;
    m_pitchAndFamily = static_cast<unsigned char>(pitch);
    // The chain stops at the first missing element, so the members after it keep their old values.
    if (!xml.GetData("FontSize", m_nSize) || !xml.GetData("FontStyleBold", m_nBold) ||
        !xml.GetData("FontStyleItalic", m_nItalic) || !xml.GetData("FontStyleUnderline", m_nUnderline) ||
        !xml.GetData("CrFontColor", color))
        return false;
    m_crColor = static_cast<uint32_t>(color);
    return xml.GetData("FontAlignHorz", m_nAlignHorz) && xml.GetData("FontAlignVert", m_nAlignVert) &&
           xml.GetData("FontBullet", m_nBullet) && xml.GetData("FontStyleStrikeOut", m_nStrikeOut);
}

void CFontProperty::DoSave(std::ostream& out) {
    out << m_faceName << "\n";
    // One common type is needed for the list, and long long holds the unsigned colour without a
    // sign change: an unset one is written as 4294967295.
    for (long long v : {(long long)m_charset, (long long)m_pitchAndFamily, (long long)m_nSize, (long long)m_nBold,
                        (long long)m_nItalic, (long long)m_nUnderline, (long long)m_crColor,
                        (long long)m_nAlignHorz, (long long)m_nAlignVert, (long long)m_nBullet,
                        (long long)m_nStrikeOut})
        out << std::to_string(v) << "\n";
    MapStorageHelper::AddEndFlag(out);
}

void CFontProperty::DoSaveXml(CMarkup& xml) {
    xml.AddElem("FontFaceName", m_faceName);
    xml.AddElem("CharSet", int(m_charset));
    xml.AddElem("PitchAndFamily", int(m_pitchAndFamily));
    xml.AddElem("FontSize", m_nSize);
    xml.AddElem("FontStyleBold", m_nBold);
    xml.AddElem("FontStyleItalic", m_nItalic);
    xml.AddElem("FontStyleUnderline", m_nUnderline);
    // Here the colour is stored as a signed int, so an unset one appears as -1; the cast in
    // LoadXml turns it back into 0xFFFFFFFF.
    xml.AddElem("CrFontColor", static_cast<int>(m_crColor));
    xml.AddElem("FontAlignHorz", m_nAlignHorz);
    xml.AddElem("FontAlignVert", m_nAlignVert);
    xml.AddElem("FontBullet", m_nBullet);
    xml.AddElem("FontStyleStrikeOut", m_nStrikeOut);
}
