#pragma once

#include <string>

class OVDataFolder;

// One entry of a data-folder listing: a stored table, configuration or show-command result.
class CTableItem final {
public:
    CTableItem() = default;
    CTableItem(const CTableItem&) = default;
    CTableItem& operator=(const CTableItem&) = default;
    // Not virtual: the class is final, so no entry is deleted through a base.
    ~CTableItem() = default;

    virtual void clear() { *this = CTableItem(); }

    OVDataFolder* m_pFolder = nullptr; // the folder whose listing made the entry; not owned
    std::string m_strDevice;           // host name, unescaped
    std::string m_strName;             // table name; for a show command, the command
    std::string m_strQualifier;        // middle name part; for a show command its time text
    double m_dTime = 0.0;              // last write, as an automation date in local time
    int m_nKind = 0;                   // COVRTPath table kind of the listing
};
