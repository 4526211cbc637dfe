#pragma once

#include <string>

// The outside parser that turns a device's raw command output into the stored table forms and
// translates the names in a CDP table. The library only declares it: a host program of the family
// may install one per table class through that class's static SetParser; nothing here does, so
// without one every raw-text import fails and CDP tables are read untranslated.
//
// The operations keep their slot order; hosts built against it rely on it.
class IOVTableParsor {
public:
    // Each conversion writes the table in its stored file form into result and answers true.
    virtual bool ParseCdpTable(const char* host, const char* text, int hint, std::string& result) = 0;
    virtual bool ParseRouteTable(const char* host, const char* text, int hint, std::string& result) = 0;
    virtual bool ParseArpTable(const char* host, const char* text, int hint, std::string& result) = 0;
    virtual bool ParseMacTable(const char* host, const char* text, int hint, std::string& result) = 0;
    virtual bool ParseStpTable(const char* host, const char* text, int hint, std::string& result) = 0;

    // Rewrites an interface name of the device in place; changed tells whether it did.
    virtual bool TranslateInterface(const char* device, std::string& interfaceName, bool& changed) = 0;
    // Finds the device that owns an address; changed tells whether device was replaced.
    virtual bool ResolveDevice(const char* address, std::string& device, bool& changed) = 0;
    // False for an address that must be dropped from its CDP entry.
    virtual bool KeepAddress(const char* address) = 0;

protected:
    // Never deleted through this interface: the host owns its parser.
    ~IOVTableParsor() = default;
};
