/*
 * Colours devices from a list of ids the category holds itself. Names arrive through the
 * constructor, AddDeviceName or Load, and GetDeviceColor searches them in order for the device's
 * id. Save writes the range and the names as two lines after the base record, and Load reads them
 * back in that order.
 */
#include "mapwidget/category/rt_change_num_back_color_category.h"

#include "graphics/comp/comp_device.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/kinds.h"

#include <algorithm>
#include <cstring>

CRtChangeNumBackColorCategory::CRtChangeNumBackColorCategory(const std::vector<std::string>& devices,
                                                             int minChangeNum, int maxChangeNum,
                                                             const char* description,
                                                             vexa::ui::COLORREF color, int weight)
    : CWidgetDeviceCategory(description, color, weight), m_minChangeNum(minChangeNum),
      m_maxChangeNum(maxChangeNum), m_deviceNames(devices) {}

bool CRtChangeNumBackColorCategory::AddDeviceName(const char* name) {
    // The null test has to come first, as comparing a string with a null pointer is undefined.
    if (!name || std::find(m_deviceNames.begin(), m_deviceNames.end(), name) != m_deviceNames.end())
        return false;
    m_deviceNames.emplace_back(name);
    return true;
}

// The colour is written only on a match, and the pointer must then be valid; on false it is
// untouched.
bool CRtChangeNumBackColorCategory::GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) {
    if (m_deviceNames.empty() || !comp)
        return false;
    if (!IsMainNetworkDevice(comp->GetType()))
        return false;
    auto* device = dynamic_cast<CCompDevice*>(comp);
    if (!device ||
        std::find(m_deviceNames.begin(), m_deviceNames.end(), device->GetDevNmgrID()) == m_deviceNames.end())
        return false;
    *color = GetColor();
    return true;
}

bool CRtChangeNumBackColorCategory::Load(CRWFileEx& file) {
    if (!CDeviceBackColorCategory::Load(file))
        return false;
    CBlockReader reader(file);
    if (!reader.Next())
        return reader.EndFound();
    int minChangeNum = 0, maxChangeNum = 0;
    // Both numbers must parse, or the present range is kept whole.
    if (reader.Line() >> minChangeNum >> maxChangeNum) {
        m_minChangeNum = minChangeNum;
        m_maxChangeNum = maxChangeNum;
    }
    if (!reader.Next())
        return reader.EndFound();
    std::string line = reader.Line().str();
    // The mark keeps the names line from being blank when there are no names; it is removed so
    // that it does not become part of the first name.
    if (!line.empty() && line.front() == '!')
        line.erase(0, 1);
    std::istringstream words(line);
    // Splits at blanks: "!R1 R2 " adds R1 and R2. A name held twice does not change matching,
    // since the search stops at the first hit.
    for (std::string word; words >> word;)
        m_deviceNames.push_back(word);
    reader.SkipToEnd();
    return true;
}

bool CRtChangeNumBackColorCategory::Save(std::ostream& out) {
    if (!CDeviceBackColorCategory::Save(out))
        return false;
    // For the range 1 to 5 with R1 and R2 this gives "1 5" and then "!R1 R2 ".
    out << m_minChangeNum << " " << m_maxChangeNum << "\n!";
    for (const std::string& name : m_deviceNames)
        out << name << " ";
    out << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}
