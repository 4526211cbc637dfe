#pragma once
// The route-change highlight: the devices of one range of route-change counts get the category's colour. The
// category knows its devices by management-system id itself and needs no host. The range is kept for the
// host's legend only and takes no part in matching.
//
// Records: line text, the device colour category's block, then "<min> <max>", "!" followed by each device
// name and a blank, "[END]"; XML only the device colour category's elements (range and names are lost).

#include "mapwidget/category/device_color_categories.h"

#include <string>
#include <vector>

class CRtChangeNumBackColorCategory : public CWidgetDeviceCategory<CRtChangeNumBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-RT-CHANGE-NUM-COLOR-CATEGORY";

    CRtChangeNumBackColorCategory() = default;
    CRtChangeNumBackColorCategory(const std::vector<std::string>& devices, int minChangeNum, int maxChangeNum,
                                  const char* description, vexa::ui::COLORREF color, int weight);

    // False for null and for a name already held (exact comparison); else appends it.
    bool AddDeviceName(const char* name);
    int GetMinChangeNum() const { return m_minChangeNum; }
    int GetMaxChangeNum() const { return m_maxChangeNum; }
    const std::vector<std::string>& GetDeviceNames() const { return m_deviceNames; }

    // Routers, switches and the other routing device types whose id is one of the names.
    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;

    // Read names are appended behind those already held, without a duplicate test.
    bool Load(CRWFileEx& file) override;
    bool Save(std::ostream& out) override;

private:
    int m_minChangeNum = 0;
    int m_maxChangeNum = 0;
    std::vector<std::string> m_deviceNames;
};
