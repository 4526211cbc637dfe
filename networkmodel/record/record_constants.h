#pragma once
// Texts shared by the device, interface and module records: the extra-data entry syntax and its field
// names, the device-type names, the parallel key/display-name tables of the three record kinds and a few
// separators. Many of them are data kept for hosts of the library; only the ones named in a comment are
// read here.

#include <cstddef>
#include <string>

// Extra-data entries are ExtraFieldPrefix + key + ExtraFieldSeparator + value, one after another.
namespace ExtraFieldNames {
extern const std::string Keyword;
extern const std::string Root;
extern const std::string Hostname;
extern const std::string InterfaceName;
extern const std::string MatchedIP;
extern const std::string ASNumberList;
extern const std::string PEInterface;
extern const std::string CEInterface;
extern const std::string MACAddress;
extern const std::string DNSName;
extern const std::string FileName;
extern const std::string Text;
extern const std::string ConfigFileName;
extern const std::string Statistics;
extern const std::string DeviceType;
extern const std::string IPAddress;
extern const std::string Vendor;
extern const std::string Model;
extern const std::string SoftwareVersion;
extern const std::string ManagementIP;
extern const std::string CallManager;
} // namespace ExtraFieldNames

extern const std::string ExtraFieldPrefix;
extern const std::string ExtraFieldSeparator;

namespace ExtraFieldNames {
extern const std::string Role;
// Not MACAddress: values stored under this key are normalised to the dotted MAC text.
extern const std::string MacAddress;
extern const std::string Group;
extern const std::string PrimaryController;
extern const std::string SecondController;
extern const std::string DefaultGateway;
extern const std::string Platform;
} // namespace ExtraFieldNames

namespace DeviceTypeNames {
extern const std::string UnclassifiedDevice;
extern const std::string Router;
extern const std::string L3Switch;
extern const std::string Firewall;
extern const std::string EndSystem;
extern const std::string LANSegment;
extern const std::string WANCloud;
extern const std::string LANSwitch;
extern const std::string MPLSCloud;
extern const std::string MuteLAN;
extern const std::string LoadBalancer;
extern const std::string CallManager;
extern const std::string IPPhone;
extern const std::string VLAN;
extern const std::string Link;
extern const std::string GenericL2Switch;
extern const std::string WAP;
extern const std::string Site;
extern const std::string DMVPN;
extern const std::string WLC;
} // namespace DeviceTypeNames

// Key (storage name, lower case) and display name of each property; the two arrays of a kind pair by
// index, so they keep one length and one order.
constexpr std::size_t kDevicePropertyCount = 27;
constexpr std::size_t kInterfacePropertyCount = 22;
constexpr std::size_t kModulePropertyCount = 9;
extern const std::string DevicePropertyColumns[kDevicePropertyCount];
extern const std::string DevicePropertyShowNames[kDevicePropertyCount];
extern const std::string InterfacePropertyColumns[kInterfacePropertyCount];
extern const std::string InterfacePropertyShowNames[kInterfacePropertyCount];
extern const std::string ModulePropertyColumns[kModulePropertyCount];
extern const std::string ModulePropertyShowNames[kModulePropertyCount];

// Splits a combined prompt: the password prompt before it, the enable-password prompt after it.
extern const std::string PromptSeparator;
// "\r\n[\r][\n]", the delimiter set of the line splitting in core/text.
extern const std::string LineDelimiters;
extern const std::string EmptyText;
