#pragma once
// Lookups over the fixed tables of object types: names, manager types, document extensions and folder
// names. Types are plain numbers; -1 means none. Every table is searched from its first row.

#include <string>

class OVObjectTypeHelper {
public:
    // The name of the first row with the number; "" when none.
    static std::string ToString(int type);
    // The number of the first row whose name equals the text exactly; -1 for null or no match.
    static int ToIntType(const char* name);
    static std::string GetDocumentExtension(int type);
    static std::string GetDocumentFolderName(int type);
    static int ObjectType2ManagerType(int type);
    static int ManagerType2ObjectType(int manager);
    // The family's own analysis documents and groups.
    static bool IsKestObjectType(int type);
};
