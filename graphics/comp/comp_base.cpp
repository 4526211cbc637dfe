#include "graphics/comp/comp_base.h"

#include "graphics/map/component_factory.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <charconv>
#include <cstring>
#include <locale>

CCompBase::CCompBase(int16_t type) : CDrawObject(type) {}

bool CCompBase::Load(CRWFileEx& file) {
    if (!CDrawObject::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    uint32_t layer;
    if (!(line >> layer))
        return false;
    m_layerID = layer;
    int flag;
    if (line >> flag)
        m_autoDeleteFlag = flag;

    if (!ReadLine(file, line, endFound))
        return endFound;
    std::string url = line.str();
    if (!ConvertString(url, true))
        return false;
    m_url = std::move(url);

    // Lines a later release may have added, up to the block's end.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompBase::LoadXml(CMarkup& xml) {
    if (!CDrawObject::LoadXml(xml))
        return false;
    long long layer;
    if (!xml.GetData("LayerID", layer))
        return false;
    m_layerID = static_cast<uint32_t>(layer);
    int flag = 0;
    m_autoDeleteFlag = xml.GetData("AutoDeleteFlag", flag) ? flag : 0;
    return xml.GetData("URL", m_url);
}

void CCompBase::DoSave(std::ostream& out) {
    CDrawObject::DoSave(out);
    char buf[40];
    char* p = std::to_chars(buf, buf + sizeof buf, m_layerID).ptr;
    *p++ = ' ';
    p = std::to_chars(p, buf + sizeof buf, m_autoDeleteFlag).ptr;
    out.write(buf, p - buf);
    out << "\n" << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_url << "\n";
    AddEndFlag(out);
}

void CCompBase::DoSaveXml(CMarkup& xml) {
    CDrawObject::DoSaveXml(xml);
    xml.AddElem("LayerID", static_cast<unsigned int>(m_layerID));
    xml.AddElem("AutoDeleteFlag", m_autoDeleteFlag);
    xml.AddElem("URL", m_url);
}

int CCompBase::CopyObject(const CDrawObject* source, bool copyId) {
    if (const auto* comp = dynamic_cast<const CCompBase*>(source)) {
        m_layerID = comp->m_layerID;
        m_autoDeleteFlag = comp->m_autoDeleteFlag;
        m_url = comp->m_url;
    }
    return CDrawObject::CopyObject(source, copyId);
}

CCompBase* CCompBase::CreateComp(CRWFileEx& file, int nested) {
    std::string line;
    while (file.ReadValidLine(line)) {
        // A word and the integer after it (0 when there is none).
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::string word;
        in >> word;
        int code = 0;
        const bool hasCode = static_cast<bool>(in >> code);
        if (!hasCode)
            code = 0;
        if (word == "OV-OBJ-CATEGORY-SEPARATOR")
            return nullptr;
        if (word == "OBJ" && hasCode) {
            if (CCompBase* comp = CreateComponentOfType(code))
                return comp;
            continue;
        }
        if (nested == 0)
            continue;
        if (word == MapStorageHelper::OBJ_END_FLAG)
            return nullptr;
        if (CCompBase* comp = CreateComponentOfType(code))
            return comp;
    }
    return nullptr;
}
