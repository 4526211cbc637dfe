/*
 * Reads and writes the description shared by the derived controller categories: one text line
 * closed by an end flag, or a single XML element.
 */
#include "graphics/highlight/ctrler_category.h"

#include "graphics/highlight/record_text.h"
#include "platform/markup/markup.h"

bool CCtrlerCategory::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    // A result of 0 ends the load early yet counts as success; 1 goes on, and anything else fails.
    if (const int r = ReadTextLine(reader, m_description); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CCtrlerCategory::Save(std::ostream& out) {
    if (!IOObj::Save(out))
        return false;
    WriteTextLine(out, m_description);
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CCtrlerCategory::LoadXml(CMarkup& xml) {
    return xml.GetData("Description", m_description);
}

bool CCtrlerCategory::SaveXml(CMarkup& xml) {
    xml.AddElem("Description", m_description);
    return true;
}
