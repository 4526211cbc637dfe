#pragma once
// The controller category of one BGP autonomous system: the host says which devices belong to it and puts
// AS label controllers on them. With no host installed it matches no device.
//
// Records: the controller category's block, then "<AsNum>", "[END]"; XML Description, AsNum (required).

#include "graphics/highlight/ctrler_category.h"
#include "mapwidget/category/tagged_category.h"

class CBgpBackColorCategory : public CTagged<CBgpBackColorCategory, CCtrlerCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-COLOR-CATEGORY-NEW";

    CBgpBackColorCategory() = default;
    explicit CBgpBackColorCategory(int asNum) : m_asNum(asNum) {}

    int GetAsNum() const { return m_asNum; }

    bool IsDeviceMach(CCompBase* comp) override;
    bool ApplyToDevice(CCompBase* comp) override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    int m_asNum = 0;
};
