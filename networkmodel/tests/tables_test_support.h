#pragma once

#include "networkmodel/tables/ov_table_parsor.h"
#include "testing/test_env.h"

#include <map>
#include <set>
#include <string>

namespace vexa::test {

// A table fixture's path.
inline std::string TableFixture(const std::string& name) {
    return std::string(VEXA_TEST_DATA_DIR) + "/tables/" + name;
}

// An outside parser that answers from tables the test fills in and records what it was asked.
class FakeTableParser : public IOVTableParsor {
public:
    std::string csv;      // the converted table every Parse... answers with
    bool convert = false; // whether conversions succeed
    // Host and hint are recorded even when the conversion fails; -1 means no conversion was asked
    // for yet.
    int lastHint = -1;
    std::string lastHost;
    std::map<std::string, std::string> interfaces; // interface -> translated name
    std::map<std::string, std::string> devices;    // address -> device
    std::set<std::string> dropped;                 // addresses to drop
    // Counts the three lookup methods only; conversions do not raise it.
    int calls = 0;

    bool ParseCdpTable(const char* host, const char* text, int hint, std::string& result) override {
        return Convert(host, text, hint, result);
    }
    bool ParseRouteTable(const char* host, const char* text, int hint, std::string& result) override {
        return Convert(host, text, hint, result);
    }
    bool ParseArpTable(const char* host, const char* text, int hint, std::string& result) override {
        return Convert(host, text, hint, result);
    }
    bool ParseMacTable(const char* host, const char* text, int hint, std::string& result) override {
        return Convert(host, text, hint, result);
    }
    bool ParseStpTable(const char* host, const char* text, int hint, std::string& result) override {
        return Convert(host, text, hint, result);
    }
    bool TranslateInterface(const char*, std::string& name, bool& changed) override {
        ++calls;
        auto it = interfaces.find(name);
        // An unknown name is not a failure: the call still returns true, and changed is false with
        // the name left as it was.
        changed = it != interfaces.end();
        if (changed)
            name = it->second;
        return true;
    }
    bool ResolveDevice(const char* address, std::string& device, bool& changed) override {
        ++calls;
        // The key is built as a std::string, so address must not be null.
        auto it = devices.find(address);
        changed = it != devices.end();
        if (changed)
            device = it->second;
        return true;
    }
    bool KeepAddress(const char* address) override {
        ++calls;
        return !dropped.count(address);
    }

private:
    // The command text is ignored, so one csv serves whichever table kind is asked for. When
    // convert is false, result keeps what the caller had in it. host must not be null, because it
    // is assigned to a std::string.
    bool Convert(const char* host, const char*, int hint, std::string& result) {
        lastHost = host;
        lastHint = hint;
        if (convert)
            result = csv;
        return convert;
    }
};

} // namespace vexa::test
