#include "graphics/highlight/ctrler_category.h"

#include "graphics/drawing/block_reader.h"
#include "platform/markup/markup.h"

bool CCtrlerCategory::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (!reader.Next())
        return reader.EndFound();
    std::string text = reader.Line().str();
    if (!MapStorageHelper::ConvertString(text, true))
        return false;
    m_description = text;
    reader.SkipToEnd();
    return true;
}

bool CCtrlerCategory::Save(std::ostream& out) {
    if (!IOObj::Save(out))
        return false;
    std::string text = m_description;
    MapStorageHelper::ConvertString(text, false);
    out << text << "\n";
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
