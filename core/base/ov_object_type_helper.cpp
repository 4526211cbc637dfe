/*
 * Translates numeric object and manager types into names, document extensions and folder names,
 * and object types into manager types and back. The lookups scan constant tables from the top and
 * take the first match, so row order decides between duplicates. A number or name without a row
 * gives an empty string or -1. The tables do not cover the same types, so one lookup can succeed
 * where another finds nothing.
 */
#include "core/base/ov_object_type_helper.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Row shape shared by the name, extension and folder tables; name points at a string literal, so
// nothing has to be freed.
struct NamedType {
    int type;
    const char* name;
};

// Object and manager types interleaved. 266 stands twice: a project's manager type is the baseline's number.
constexpr NamedType kNames[] = {
    {263, "DeviceGroup"},
    {1288, "DeviceGroupManager"},
    {264, "SwitchGroup"},
    {1289, "SwitchGroupManager"},
    {262, "SubnetGroup"},
    {1287, "SubnetGroupManager"},
    {290, "SubnetCluster"},
    {1310, "SubnetClusterManager"},
    {257, "Vexa"},
    {1282, "VexaManager"},
    {258, "Zorem"},
    {1283, "ZoremManager"},
    {259, "Velt"},
    {1284, "VeltManager"},
    {260, "Kalo"},
    {1285, "KaloManager"},
    {276, "Tulvar"},
    {1290, "ProcedureCenter"},
    {261, "Mirel"},
    {1286, "MirelManager"},
    {271, "OVImplementconsole"},
    {1292, "OVImplementconsoleManager"},
    {272, "Maskel"},
    {1293, "MaskelManager"},
    {273, "Pindle"},
    {1294, "PindleManager"},
    {266, "Baseline"},
    {1281, "BaselineManager"},
    {267, "Project"},
    {266, "ProjectManager"},
    {275, "AnalysisTask"},
    {1295, "AnalysisTaskManager"},
    {270, "ICCondition"},
    {1296, "ICConditionManager"},
    {278, "AttachedFile"},
    {1298, "AttachedFileManager"},
    {279, "TextParser"},
    {1299, "TextParserManager"},
    {280, "ConfigChange"},
    {1300, "ConfigChangeManager"},
    {282, "ENodeLib"},
    {1301, "ENodeLibManager"},
    {288, "ConfigFile"},
    {1308, "ConfigFileManager"},
    {289, "RoutingTable"},
    {1309, "RoutingTableManager"},
    {297, "Site"},
    {1312, "SiteManager"},
    {298, "LinkGroup"},
    {1313, "LinkGroupManager"},
};

// Object type first, manager type second. 266 stands on both sides: as an object its manager is
// 1281, as a manager its object is 267. The objects 287 and 269 have managers here but no row in
// kNames.
constexpr std::pair<int, int> kManagers[] = {
    {263, 1288}, {264, 1289}, {262, 1287}, {290, 1310}, {257, 1282}, {258, 1283}, {259, 1284},
    {260, 1285}, {261, 1286}, {271, 1292}, {272, 1293}, {273, 1294}, {266, 1281}, {267, 266},
    {275, 1295}, {287, 1307}, {270, 1296}, {269, 1297}, {278, 1298}, {279, 1299}, {280, 1300},
    {282, 1301}, {288, 1308}, {289, 1309}, {297, 1312}, {298, 1313},
};

// Extensions are stored without a dot. 258 and 266 share "xml", so an extension alone does not
// identify a type.
constexpr NamedType kExtensions[] = {
    {263, "devList"},      {264, "swGroup"},   {262, "subnetList"}, {290, "subnetCluster"},
    {257, "map"},          {258, "xml"},       {259, "Velt"},       {260, "Kalo"},
    {276, "Tulvar"},       {261, "Mirel"},     {271, "OVImp"},      {272, "rp"},
    {273, "mp2mp"},        {277, "Pellin"},    {266, "xml"},        {267, "ovproj"},
    {275, "analysistask"}, {270, "condition"}, {278, "*"},          {279, "ovtps"},
    {280, "delta"},        {282, "eflowl"},    {288, "cfg"},        {289, "ort"},
    {297, "site"},         {298, "linkGroup"},
};

// 266, 267 and 289 have an extension but no folder row, so their folder name is empty.
constexpr NamedType kFolders[] = {
    {263, "DeviceList"},
    {264, "SwitchGroup"},
    {262, "SubnetList"},
    {290, "SubnetCluster"},
    {257, "Vexa"},
    {258, "Zorem"},
    {259, "Velt"},
    {260, "Kalo"},
    {276, "Tulvar"},
    {261, "DeviceAnnotation"},
    {271, "ImplementConsole"},
    {272, "Maskel"},
    {273, "Pindle"},
    {275, "AnalysisTask"},
    {277, "Pellin"},
    {270, "IC Condition"},
    {278, "Documents"},
    {279, "TextParsers"},
    {280, "Config_Delta"},
    {282, "eNodeLib"},
    {288, "ConfigFile"},
    {297, "Site"},
    {298, "LinkGroup"},
};

constexpr int kBranded[] = {257, 258, 259, 260, 262, 263, 264, 270, 272, 273};

// N is deduced from the array, so a new row is scanned without a count to update.
template <size_t N> std::string NameOf(const NamedType (&table)[N], int type) {
    for (const NamedType& row : table) {
        if (row.type == type)
            return row.name;
    }
    return {};
}

} // namespace

std::string OVObjectTypeHelper::ToString(int type) {
    // 266 gives "Baseline", because that row stands before "ProjectManager"; swapping the two
    // would change the result.
    return NameOf(kNames, type);
}

// Not a strict inverse of ToString: "Baseline" and "ProjectManager" both give 266. Case counts, so
// "site" gives -1 while "Site" gives 297.
int OVObjectTypeHelper::ToIntType(const char* name) {
    if (!name)
        return -1;
    for (const NamedType& row : kNames) {
        if (std::strcmp(row.name, name) == 0)
            return row.type;
    }
    return -1;
}

std::string OVObjectTypeHelper::GetDocumentExtension(int type) {
    return NameOf(kExtensions, type);
}

std::string OVObjectTypeHelper::GetDocumentFolderName(int type) {
    return NameOf(kFolders, type);
}

// The caller must know which kind of number it holds: 267 gives 266, and passing that result in
// again gives 1281. 276 has a name but no pair, so it gives -1.
int OVObjectTypeHelper::ObjectType2ManagerType(int type) {
    for (auto [object, manager] : kManagers) {
        if (object == type)
            return manager;
    }
    return -1;
}

int OVObjectTypeHelper::ManagerType2ObjectType(int manager) {
    for (auto [object, mgr] : kManagers) {
        if (mgr == manager)
            return object;
    }
    return -1;
}

bool OVObjectTypeHelper::IsKestObjectType(int type) {
    // Membership follows the list, not a numeric range: 260 and 262 are in it, 261 is not.
    return std::find(std::begin(kBranded), std::end(kBranded), type) != std::end(kBranded);
}
