#pragma once

#include <string>

// Names of stored device tables: device, optional qualifier and table name, each escaped with a
// capital X so that any text fits in a file name, joined by "$" and ended by an extension per table
// kind. Folders of tables can be listed and every name parsed back without an index.
class COVRTPath {
public:
    COVRTPath() = default;

    static std::string ToFileName(const std::string& text);
    static std::string FromFileName(const std::string& text);
    static std::string GetFileExt(int dataType);
    static std::string GetRtbFileName(const std::string& device, const std::string& tableName,
                                      const std::string& vrf, int dataType);
    // False when the name lacks a "$", a "." or a "$" before the last "."; vrf is set only when the
    // name has a qualifier part.
    static bool ParseRtbFileName(const char* fileName, std::string& device, std::string& tableName,
                                 std::string& vrf);
    // The route count from a route table's summary: the first two numbers after "Total".
    static int GetRTTotalNumber(const std::string& text);
};
