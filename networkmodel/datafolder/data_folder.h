#pragma once

#include <string>

class RoutingTable;

// Where one data folder keeps a device's files. Host names are given unescaped; with check set a
// path comes back only when its file exists, else "".
class IDataFolder {
public:
    virtual std::string GetConfigFilePath(const std::string& host, bool check) = 0;
    virtual std::string GetInterfaceInfoFilePath(const std::string& host, bool check, bool textForm) = 0;
    virtual std::string GetRouteTableFilePath(const std::string& host, std::string qualifier,
                                              const std::string& name, bool check, bool raw) = 0;
    virtual std::string GetMacTableFilePath(const std::string& host, const std::string& name, bool check,
                                            bool raw) = 0;
    virtual std::string GetArpTableFilePath(const std::string& host, std::string qualifier,
                                            const std::string& name, bool check, bool raw) = 0;
    virtual std::string GetCdpTableFilePath(const std::string& host, const std::string& name, bool check,
                                            bool raw) = 0;
    virtual std::string GetStpTableFilePath(const std::string& host, const std::string& name, bool check,
                                            bool raw) = 0;
    // Stores the table under the host's name as the host's route table.
    virtual bool SetRoutingTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                                      RoutingTable& table) = 0;
    virtual std::string GetShowCommandFolder() = 0;
    // The host's BGP advertised routes; the table is emptied and false when there is no file.
    virtual bool GetBgpNbrTable_Self(const std::string& host, std::string qualifier, const std::string& name,
                                     RoutingTable& table) = 0;

protected:
    ~IDataFolder() = default;
};
