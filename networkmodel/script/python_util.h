#pragma once
// Calls into the script modules of the installation. Each call imports its module, looks the function
// up, passes a built argument tuple (texts as UTF-8 str, numbers as int, an SNMP record as its
// address) and converts the result; a missing module or function, a result of another type or a text
// that is not UTF-8 leaves the call's default. Calls marked "started only" answer their default while
// the bridge is stopped; "starts bridge" calls start it; all others need a started bridge.

#include "networkmodel/access/sorrel_snmp.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using ScriptMap = std::map<std::string, std::string>;

// What the sub-device expansion reports for the user interface.
struct SnmpMgrDeviceInfo {
    struct Entry {
        std::string first, second, third, fourth, fifth, sixth, seventh, eighth, ninth, tenth;
    };
    std::string first, second, third, fourth;
    std::vector<Entry> entries;
};

// ---- module and function given by the caller ----
void call_python_func_rt(const char* module, const char* function, const std::string& a, const std::string& b,
                         ScriptMap& out);
void call_python_func_parseconfig(const char* module, const char* function, const std::string& a,
                                  std::string& out);
void call_python_snmp_getconfig(const char* module, const char* function, const std::string& a, int b,
                                const std::string& c, const Sorrel_SnmpRoInfo& info, int d,
                                std::string& first, std::string& second);
void call_python_snmp_getcdptable(const char* module, const char* function, const std::string& a, int b,
                                  const Sorrel_SnmpRoInfo& info, int d, ScriptMap& out, std::string& message);
void call_python_telnet_getproperty(const char* module, const char* function, const std::string& a,
                                    ScriptMap& properties);

// ---- fixed modules ----
int call_python_onlyusesnmp(int a, const std::string& b, const std::string& c);
int call_python_notparse(int a);
bool call_python_property_isusesnmp(const std::string& a);
bool call_python_isusecdp(int a, const std::string& b);
bool call_python_is_msfc(int a, const std::string& b, const std::string& c, const std::string& d);
void call_python_get_showcmd(int a, const std::string& b, const std::string& c, int d, std::string& out);
void call_python_get_showversioncmd(int a, const std::string& b, const std::string& c, std::string& out);
bool call_python_have_more(const std::string& a);
bool call_python_process_more(const std::string& a, std::string& out);
bool call_python_is_liveaccess(int a, const std::string& b, const std::string& c);
bool call_python_is_l2device(int a);
bool call_python_isusefix(int a);
void call_python_fix(std::string& line);
// Rows shorter than columns are filled with empty texts, longer ones cut.
void call_python_export_excel(const std::vector<std::vector<std::string>>& rows, int columns,
                              const char* path);
void call_python_func(int a);
bool call_python_custom_report(const std::string& a, int b);
bool call_python_get_value(int a, std::string& out);
bool call_python_get_subdevice(const std::string& a, const std::string& b, int c,
                               const Sorrel_SnmpRoInfo& info, int e);
bool call_python_get_subdevice_forui(const std::string& a, int b, const Sorrel_SnmpRoInfo& info, int d,
                                     SnmpMgrDeviceInfo& info2);
bool call_python_get_interfaces(const std::string& a, const Sorrel_SnmpRoInfo& info, int c, ScriptMap& m1,
                                ScriptMap& m2, ScriptMap& m3, ScriptMap& m4, ScriptMap& m5);
void call_python_hsrp_device(const std::string& a, std::string& out);
void call_python_get_interfaceinfo(const std::string& a, int b, const std::string& c,
                                   const Sorrel_SnmpRoInfo& info, int e, std::string& first,
                                   std::string& second);
void call_python_retrieve_data_via_snmp(const std::string& a, int b, const std::string& c,
                                        const std::string& d, const std::string& e,
                                        const Sorrel_SnmpRoInfo& info, int g, int h, int i);
void call_python_parse_data(const std::string& a, const std::string& b, int c, int d, std::string& out);
void call_python_parse_data_ex(const std::string& a, const std::string& b, const std::string& c, int d, int e,
                               std::string& out);
void call_python_func_cdp(const std::string& a, const std::string& b, int c, int d, ScriptMap& out);
void call_python_snmp_getcdptablefull(const std::string& a, const std::string& b,
                                      const Sorrel_SnmpRoInfo& info, int d, int e, std::string& first,
                                      std::string& second);
bool call_python_parse_cdp(const std::string& a, const std::string& b, int c, int d, int e, std::string& out);
int call_python_guess(const std::string& a, int b, int c, std::string& out);
bool call_python_process_cli_data(std::string& text, bool flag);
void call_python_getpropertycmd(const std::string& a, int b, const std::string& c, const std::string& d,
                                int e, std::set<std::string>& out);
bool call_python_parseproperty(const std::string& a, const std::string& b, int c, const std::string& d,
                               const std::string& e, const Sorrel_SnmpRoInfo& info, int g, int h,
                               const std::set<std::string>& keys, const ScriptMap& values);
void call_python_func_rtneighbor(const std::string& a, const Sorrel_SnmpRoInfo& info, int c, int d,
                                 const std::string& e, const std::string& f, ScriptMap& out);
void call_python_getsnmpfuncname(int a, const std::string& b, const std::string& c, std::string& out);
void call_python_get_ipphone(const std::string& a, const std::string& b, const Sorrel_SnmpRoInfo& info,
                             int d);
int call_python_get_route_count(int a, const std::string& b);
bool call_python_parsedotfile(const std::string& a, std::string& out);
void call_python_get_splitecommand(int a, std::vector<std::pair<std::string, int>>& out);
// True when the script answered a dict.
bool call_python_get_match_rte(const std::string& a, int b, const std::string& c,
                               const Sorrel_SnmpRoInfo& info, int e, std::map<int, std::string>& out);
