#include "networkmodel/record/property_attribute.h"

#include "networkmodel/record/record_constants.h"

#include <cstddef>

namespace {

struct PropertyNameTables {
    const std::string* keys = nullptr;
    const std::string* shown = nullptr;
    std::size_t count = 0;
};

PropertyNameTables PropertyTablesOfKind(int objectKind) {
    switch (objectKind) {
    case 1:
        return {DevicePropertyColumns, DevicePropertyShowNames, kDevicePropertyCount};
    case 2:
        return {InterfacePropertyColumns, InterfacePropertyShowNames, kInterfacePropertyCount};
    case 4:
        return {ModulePropertyColumns, ModulePropertyShowNames, kModulePropertyCount};
    default:
        return {};
    }
}

std::string TranslatePropertyName(const std::string* from, const std::string* to, std::size_t count,
                                  const std::string& text) {
    for (std::size_t i = 0; i < count; ++i)
        if (from[i] == text)
            return to[i];
    return text;
}

} // namespace

std::string PropertyAttribute::getShowName(const std::string& key, int objectKind) {
    const PropertyNameTables t = PropertyTablesOfKind(objectKind);
    return TranslatePropertyName(t.keys, t.shown, t.count, key);
}

std::string PropertyAttribute::getColumName(const std::string& showName, int objectKind) {
    const PropertyNameTables t = PropertyTablesOfKind(objectKind);
    return TranslatePropertyName(t.shown, t.keys, t.count, showName);
}
