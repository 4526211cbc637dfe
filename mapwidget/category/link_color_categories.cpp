/*
 * Stores, compares and colours by key for four kinds of link category. The colouring question goes
 * to the highlight host together with the category itself, so the host can read its keys; false is
 * the answer when there is no host. Equality starts with the base test in SameKind and then
 * compares the keys. Load and Save handle the base record first and the category's own block after
 * it, and the two must keep the same order. The link group adds only its own colour record and
 * takes no part in the text form.
 */
#include "mapwidget/category/link_color_categories.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/highlight/link_line_back_color.h"
#include "platform/markup/markup.h"

using vexa::ui::COLORREF;

namespace {

// The other category as T when the base test (same tag and description) holds.
template <class T> T* SameKind(T* self, CColorCategoryImpl* other) {
    // The base version is named explicitly: a plain IsEqual call would dispatch to the derived
    // override, which calls SameKind again without end.
    return self->CLinkLineBackColorCategory::IsEqual(other) ? dynamic_cast<T*>(other) : nullptr;
}

// A block of one value line: the value read (a string as the line's first word), then up to "[END]".
template <class T> bool LoadValueBlock(CRWFileEx& file, T& value) {
    CBlockReader reader(file);
    // A result of 0 counts as success and leaves without skipping to the end; any other result but
    // 1 fails the load.
    if (const int r = reader.Value(value); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

} // namespace

// ---- Mm

bool CMmLinkLineBackColorCategory::IsEqual(CColorCategoryImpl* other) {
    auto* same = SameKind(this, other);
    // A null from SameKind means another tag or description, so the type is compared only within
    // the same kind.
    return same && same->m_mmType == m_mmType;
}

bool CMmLinkLineBackColorCategory::GetLinkLineBackColor(CCompBase* link, COLORREF* color, int vertex) {
    // The false after the member pointer is the fallback result; the rest are the arguments passed
    // to the host.
    return AskHighlightHelper(&IHighlightHelper::CMmLinkLineBackColorCategory_GetLinkLineBackColor, false,
                              this, link, color, vertex);
}

bool CMmLinkLineBackColorCategory::Load(CRWFileEx& file) {
    // The order matters: the base call moves the file past its own record, and the value block is
    // tried only if that worked.
    return CLinkLineBackColorCategory::Load(file) && LoadValueBlock(file, m_mmType);
}

bool CMmLinkLineBackColorCategory::Save(std::ostream& out) {
    if (!CLinkLineBackColorCategory::Save(out))
        return false;
    out << m_mmType << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CMmLinkLineBackColorCategory::LoadXml(CMarkup& xml) {
    if (!CLinkLineBackColorCategory::LoadXml(xml))
        return false;
    // The result is not tested, so XML without this element still loads.
    xml.GetData("MmType", m_mmType);
    return true;
}

bool CMmLinkLineBackColorCategory::SaveXml(CMarkup& xml) {
    if (!CLinkLineBackColorCategory::SaveXml(xml))
        return false;
    xml.AddElem("MmType", m_mmType);
    return true;
}

// ---- Mv

bool CMvLinkLineBackColorCategory::IsEqual(CColorCategoryImpl* other) {
    auto* same = SameKind(this, other);
    // VPN names are compared exactly, including case.
    return same && same->m_vpnName == m_vpnName;
}

bool CMvLinkLineBackColorCategory::GetLinkLineBackColor(CCompBase* link, COLORREF* color, int vertex) {
    return AskHighlightHelper(&IHighlightHelper::CMvLinkLineBackColorCategory_GetLinkLineBackColor, false,
                              this, link, color, vertex);
}

bool CMvLinkLineBackColorCategory::Load(CRWFileEx& file) {
    // Reads into a string, unlike the Mm category's number, through the same helper.
    return CLinkLineBackColorCategory::Load(file) && LoadValueBlock(file, m_vpnName);
}

bool CMvLinkLineBackColorCategory::Save(std::ostream& out) {
    if (!CLinkLineBackColorCategory::Save(out))
        return false;
    out << m_vpnName << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CMvLinkLineBackColorCategory::LoadXml(CMarkup& xml) {
    if (!CLinkLineBackColorCategory::LoadXml(xml))
        return false;
    xml.GetData("VpnName", m_vpnName);
    return true;
}

bool CMvLinkLineBackColorCategory::SaveXml(CMarkup& xml) {
    if (!CLinkLineBackColorCategory::SaveXml(xml))
        return false;
    xml.AddElem("VpnName", m_vpnName);
    return true;
}

// ---- Rp

CRpLinkLineBackColorCategory::CRpLinkLineBackColorCategory(const char* description, COLORREF color,
                                                           int rpType, int asNum, int weight, int processID,
                                                           std::string strProcessID, std::string strAreaID,
                                                           std::string strIsisLevelID)
    : CTagged(description, color, weight), m_rpType(rpType), m_asNum(asNum), m_processID(processID),
      m_strProcessID(std::move(strProcessID)), m_strAreaID(std::move(strAreaID)),
      m_strIsisLevelID(std::move(strIsisLevelID)) {}

bool CRpLinkLineBackColorCategory::IsEqual(CColorCategoryImpl* other) {
    auto* same = SameKind(this, other);
    // All six keys have to agree, so two categories for one protocol and AS number still differ
    // when, say, their area ids do.
    return same && same->m_rpType == m_rpType && same->m_asNum == m_asNum &&
           same->m_processID == m_processID && same->m_strProcessID == m_strProcessID &&
           same->m_strAreaID == m_strAreaID && same->m_strIsisLevelID == m_strIsisLevelID;
}

bool CRpLinkLineBackColorCategory::GetLinkLineBackColor(CCompBase* link, COLORREF* color, int vertex) {
    return AskHighlightHelper(&IHighlightHelper::CRpLinkLineBackColorCategory_GetLinkLineBackColor, false,
                              this, link, color, vertex);
}

bool CRpLinkLineBackColorCategory::Load(CRWFileEx& file) {
    if (!CLinkLineBackColorCategory::Load(file))
        return false;
    CBlockReader reader(file);
    // An empty block is accepted and leaves the keys alone; running out of input before the end
    // mark is a failure.
    if (!reader.Next())
        return reader.EndFound();
    // A failed extraction writes 0 to its target, so the numbers go through locals and a member
    // changes only on success. Both reads take from the same line: "2 65001" gives type 2 and AS
    // number 65001, while "2" alone changes only the type.
    int rpType = m_rpType, asNum = m_asNum;
    if (reader.Line() >> rpType)
        m_rpType = rpType;
    if (reader.Line() >> asNum)
        m_asNum = asNum;
    reader.SkipToEnd();
    return true;
}

bool CRpLinkLineBackColorCategory::Save(std::ostream& out) {
    if (!CLinkLineBackColorCategory::Save(out))
        return false;
    // Only these two keys go into the text form. The process, area and level keys are kept by XML
    // alone, so after a text load they hold whatever the object had before.
    out << m_rpType << " " << m_asNum << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CRpLinkLineBackColorCategory::LoadXml(CMarkup& xml) {
    // Stops at the first element that is missing; a type already read stays set although the load
    // fails.
    if (!CLinkLineBackColorCategory::LoadXml(xml) || !xml.GetData("RpType", m_rpType) ||
        !xml.GetData("AsNum", m_asNum))
        return false;
    // Results are ignored from here on, which makes these four optional.
    xml.GetData("ProcessID", m_processID);
    xml.GetData("StrProcessID", m_strProcessID);
    xml.GetData("StrAreaID", m_strAreaID);
    xml.GetData("StrIsisLevelID", m_strIsisLevelID);
    return true;
}

bool CRpLinkLineBackColorCategory::SaveXml(CMarkup& xml) {
    if (!CLinkLineBackColorCategory::SaveXml(xml))
        return false;
    xml.AddElem("RpType", m_rpType);
    xml.AddElem("AsNum", m_asNum);
    xml.AddElem("ProcessID", m_processID);
    xml.AddElem("StrProcessID", m_strProcessID);
    xml.AddElem("StrAreaID", m_strAreaID);
    xml.AddElem("StrIsisLevelID", m_strIsisLevelID);
    return true;
}

// ---- link group

bool CLinkGroupLinkLineBackColorCategory::GetLinkLineBackColor(CCompBase* link, COLORREF* color, int vertex) {
    // This category has no keys of its own, so the host has only the base data and the object
    // itself to go by.
    return AskHighlightHelper(&IHighlightHelper::CLinkGroupLinkLineBackColorCategory_GetLinkLineBackColor,
                              false, this, link, color, vertex);
}

CLinkLineBackColor* CLinkGroupLinkLineBackColorCategory::CreateLinkLineColor() {
    // Gives null instead of throwing when memory runs out, so the caller has to test the result.
    return new (std::nothrow) CLinkGroupHighlightColor;
}
