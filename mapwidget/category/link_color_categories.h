#pragma once
// The link colour categories of this library, keyed by an Mm type, a VPN name, a routing protocol's
// identification or a link group. The host decides which link ends they colour (with none installed, as in
// this system, none); they are stored with the page and drawn in its legend. Each is equal to a category of
// its own tag with the same description and the same keys.
//
// Records after the link colour category's: Mm "<MmType>", "[END]" (XML MmType, optional); Mv "<VpnName>",
// "[END]" (XML VpnName, optional; read back in text as the line's first word); Rp "<RpType> <AsNum>",
// "[END]" (XML RpType and AsNum required, ProcessID, StrProcessID, StrAreaID, StrIsisLevelID optional); the
// link group has no text form at all and nothing of its own in XML.

#include "graphics/highlight/link_line_back_color_category.h"
#include "mapwidget/category/tagged_category.h"

#include <string>

class CMmLinkLineBackColorCategory
    : public CTagged<CMmLinkLineBackColorCategory, CLinkLineBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-MM-LINK-COLOR-CATEGORY";

    CMmLinkLineBackColorCategory() = default;
    CMmLinkLineBackColorCategory(const char* description, vexa::ui::COLORREF color, int mmType, int weight)
        : CTagged(description, color, weight), m_mmType(mmType) {}

    void SetMmType(int mmType) { m_mmType = mmType; }
    int GetMmType() const { return m_mmType; }

    bool IsEqual(CColorCategoryImpl* other) override;
    bool GetLinkLineBackColor(CCompBase* link, vexa::ui::COLORREF* color, int vertex) override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    int m_mmType = 0;
};

class CMvLinkLineBackColorCategory
    : public CTagged<CMvLinkLineBackColorCategory, CLinkLineBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-MV-LINK-COLOR-CATEGORY";

    CMvLinkLineBackColorCategory() = default;
    CMvLinkLineBackColorCategory(const char* description, vexa::ui::COLORREF color, std::string vpnName,
                                 int weight)
        : CTagged(description, color, weight), m_vpnName(std::move(vpnName)) {}

    void SetVpnName(std::string vpnName) { m_vpnName = std::move(vpnName); }
    std::string GetVpnName() const { return m_vpnName; }

    bool IsEqual(CColorCategoryImpl* other) override;
    bool GetLinkLineBackColor(CCompBase* link, vexa::ui::COLORREF* color, int vertex) override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    std::string m_vpnName;
};

class CRpLinkLineBackColorCategory
    : public CTagged<CRpLinkLineBackColorCategory, CLinkLineBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-RP-LINK-COLOR-CATEGORY";

    CRpLinkLineBackColorCategory() = default;
    CRpLinkLineBackColorCategory(const char* description, vexa::ui::COLORREF color, int rpType, int asNum,
                                 int weight, int processID, std::string strProcessID, std::string strAreaID,
                                 std::string strIsisLevelID);

    int GetRpType() const { return m_rpType; }
    int GetAsNum() const { return m_asNum; }
    int GetProcessID() const { return m_processID; }
    std::string GetStrProcessID() const { return m_strProcessID; }
    std::string GetAreaID() const { return m_strAreaID; }
    std::string GetIsIsLevel() const { return m_strIsisLevelID; }

    bool IsEqual(CColorCategoryImpl* other) override;
    bool GetLinkLineBackColor(CCompBase* link, vexa::ui::COLORREF* color, int vertex) override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    int m_rpType = 0;
    int m_asNum = 0;
    int m_processID = 0;
    std::string m_strProcessID;
    std::string m_strAreaID;
    std::string m_strIsisLevelID;
};

// Also colours devices (the page asks its device-colour side); its bands keep their own thickness and dash.
class CLinkGroupLinkLineBackColorCategory
    : public CTagged<CLinkGroupLinkLineBackColorCategory, CLinkLineBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-LINKGROUP-LINK-COLOR-CATEGORY";

    CLinkGroupLinkLineBackColorCategory() = default;
    CLinkGroupLinkLineBackColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CTagged(description, color, weight) {}

    bool GetLinkLineBackColor(CCompBase* link, vexa::ui::COLORREF* color, int vertex) override;
    // A new group record the caller owns.
    CLinkLineBackColor* CreateLinkLineColor() override;

    // No text form.
    bool Load(CRWFileEx&) override { return false; }
    bool Save(std::ostream&) override { return false; }
};
