#pragma once

#include <string>

// One row of a device's interface table, carried with the device access settings as values.
class IfTableEntry {
public:
    int m_nValue1 = 0;
    std::string m_strText1;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nValue5 = 0;
    std::string m_strText2;
    int m_nValue6 = 0;
    int m_nValue7 = 0;
    std::string m_strText3;
    std::string m_strText4;
    std::string m_strText5;
    std::string m_strText6;
};
