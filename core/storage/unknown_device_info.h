#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One interface of an unknown device; carried as values.
struct CUnInterfaceInfo {
    std::string strText1;
    std::string strText2;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};

// A device found behind an unknown next hop: its interfaces, management address, SNMP community
// and name.
class CUnknownDeviceInfo {
public:
    void SetManageIP(std::string address) { m_strManageIP = std::move(address); }
    std::string GetManageIP() const { return m_strManageIP; }
    void SetCommunity(const std::string& community) { m_strCommunity = community; }
    std::string& GetCommunity() { return m_strCommunity; }
    void SetDevName(const std::string& name) { m_strDevName = name; }
    std::string GetDevName() const { return m_strDevName; }
    std::vector<CUnInterfaceInfo>& GetIfInfo() { return m_interfaces; }
    void PushInfo(const CUnInterfaceInfo& info) { m_interfaces.push_back(info); }

private:
    std::vector<CUnInterfaceInfo> m_interfaces;
    std::string m_strManageIP;
    std::string m_strCommunity;
    std::string m_strDevName;
};
