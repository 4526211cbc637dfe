/*
 * Passes device questions on to the highlight helper and stores the AS number behind the base
 * category's data. In each loader and saver the base class goes first, so the two sides must keep
 * the same order.
 */
#include "mapwidget/category/bgp_back_color_category.h"

#include "graphics/drawing/block_reader.h"
#include "platform/markup/markup.h"

bool CBgpBackColorCategory::IsDeviceMach(CCompBase* comp) {
    return AskHighlightHelper(&IHighlightHelper::CBgpBackColorCategory_IsDeviceMach, false, this, comp);
}

bool CBgpBackColorCategory::ApplyToDevice(CCompBase* comp) {
    return AskHighlightHelper(&IHighlightHelper::CBgpBackColorCategory_ApplyToDevice, false, this, comp);
}

bool CBgpBackColorCategory::Load(CRWFileEx& file) {
    if (!CCtrlerCategory::Load(file))
        return false;
    CBlockReader reader(file);
    // A result of 0 ends the load as a success without skipping further; anything other than 0 or
    // 1 fails it.
    if (const int r = reader.Value(m_asNum); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CBgpBackColorCategory::Save(std::ostream& out) {
    if (!CCtrlerCategory::Save(out))
        return false;
    out << m_asNum << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CBgpBackColorCategory::LoadXml(CMarkup& xml) {
    return CCtrlerCategory::LoadXml(xml) && xml.GetData("AsNum", m_asNum);
}

bool CBgpBackColorCategory::SaveXml(CMarkup& xml) {
    if (!CCtrlerCategory::SaveXml(xml))
        return false;
    xml.AddElem("AsNum", m_asNum);
    return true;
}
