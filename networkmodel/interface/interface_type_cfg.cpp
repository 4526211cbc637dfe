/*
 * Reads the interface-type table from its file into three indexes, and answers property questions
 * and name conversions from them. The full-name index owns the items; the abbreviation and MIB
 * indexes borrow pointers to them, so all three are filled and cleared together. A lookup splits a
 * name into type and rest, finds the type in one index and puts the rest back behind the
 * replacement. Device name lists form a second store under their own lock; they are searched first
 * when a device is named, with the table as the fallback.
 */
#include "networkmodel/interface/interface_type_cfg.h"

#include "core/runtime/ov_thread.h"
#include "core/storage/multi_vendor_file_system.h"
#include "core/text/stl_helper.h"
#include "networkmodel/interface/interface_type_line.h"
#include "networkmodel/record/interface_setting.h"
#include "platform/os/path_resolve.h"

#include <cctype>
#include <fstream>
#include <utility>

InterfaceTypeCfg* InterfaceTypeCfg::instance_ = nullptr;

namespace {

// A hyphen does not end a type, so "p-channel1" splits into "p-channel" and "1", while "T1-0/0"
// splits into "T" and "1-0/0".
constexpr const char* kTypeEnd = "_0123456789";

// The item a type name indexes, null when none.
template <class Index> const InterfaceTypeItem* FindItem(const Index& index, const std::string& key) {
    auto found = index.find(key);
    // Dereferencing and taking the address again gives a plain pointer from both the owning and
    // the borrowing indexes, so one template serves all three.
    return found == index.end() ? nullptr : &*found->second;
}

// Guards the device lists of whichever table is current; built on first use.
OV_Thread::Mutex& InterfaceNamesLock() {
    static OV_Thread::Mutex lock;
    return lock;
}

} // namespace

InterfaceTypeCfg* InterfaceTypeCfg::Instance() {
    if (!instance_)
        instance_ = new InterfaceTypeCfg();
    return instance_;
}

bool InterfaceTypeCfg::Destroy() {
    // The device lists and the flag that marks them as set belong to the object, so they go with
    // it, and a caller must hand them in again after the next Instance.
    if (instance_) {
        instance_->Cleanup();
        delete instance_;
        instance_ = nullptr;
    }
    return true;
}

InterfaceTypeCfg::InterfaceTypeCfg() {
    const std::string folder = MultiVendorFileSystem::GetMultiVendorRootFolder();
    // The file name is appended directly, so the folder has to bring its own trailing separator.
    if (!folder.empty())
        load(vexa::os::ResolvePath(folder + "fix_InterfaceTypeCfg.ini"));
}

InterfaceTypeCfg::~InterfaceTypeCfg() = default;

void InterfaceTypeCfg::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a line ended by CR LF still carries its CR, which
        // would otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto item = std::make_unique<InterfaceTypeItem>();
        // The first line for a full name wins; a later one is dropped whole, along with its
        // abbreviation and MIB names.
        if (!vexa::net::ReadInterfaceTypeLine(line, *item) || m_byFullName.count(item->key))
            continue;
        // The borrowed pointers stay valid when ownership moves into the map below, because the
        // item itself stays at its heap address. An abbreviation or MIB name already taken keeps
        // its first item.
        m_byAbbreviation.emplace(item->abbreviation, item.get());
        for (const std::string& mib : item->mibNames)
            m_byMibName.emplace(mib, item.get());
        // Copied out so that the insertion does not take its key from the very item it is handing
        // over.
        const std::string key = item->key;
        m_byFullName.emplace(key, std::move(item));
    }
}

bool InterfaceTypeCfg::Cleanup() {
    // The borrowing indexes are emptied before the owner, so no entry is left pointing at a freed
    // item.
    m_byAbbreviation.clear();
    m_byMibName.clear();
    m_byFullName.clear();
    return true;
}

// ---- properties ----

const InterfaceTypeItem* InterfaceTypeCfg::findAbbreviation(const std::string& ifName) const {
    std::string type;
    std::string rest;
    getIfTypeAndSerial(ifName, type, rest);
    // The type is compared with its case kept and only against abbreviations: a row with
    // abbreviation Fa answers for "Fa0/1", but "FastEthernet0/1" looks for "FastEthernet" here.
    return FindItem(m_byAbbreviation, type);
}

int InterfaceTypeCfg::getBandwidth(const std::string& ifName) const {
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    return item ? item->bandwidth : 10000;
}

int InterfaceTypeCfg::getDelay(const std::string& ifName) const {
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    return item ? item->delay : 100;
}

bool InterfaceTypeCfg::doesHaveMacAddr(const std::string& ifName) const {
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    // An unknown type is treated like an ordinary LAN port: it has a MAC address, is broadcast,
    // and is neither serial nor WAN.
    return item ? item->hasMacAddr : true;
}

bool InterfaceTypeCfg::isSerial(const std::string& ifName) const {
    // Tested before the table because the split cuts a carrier line's name at its digit, leaving
    // only "t" or "e" to look up.
    if (isCarrierLineSerialIf(ifName))
        return true;
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    return item ? item->serial : false;
}

bool InterfaceTypeCfg::isBroadcast(const std::string& ifName) const {
    if (isCarrierLineSerialIf(ifName))
        return false;
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    return item ? item->broadcast : true;
}

bool InterfaceTypeCfg::isWan(const std::string& ifName) const {
    if (isCarrierLineSerialIf(ifName))
        return false;
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    return item ? item->wan : false;
}

OSPF_NetworkType InterfaceTypeCfg::getOspfNetworkType(const std::string& ifName) const {
    const InterfaceTypeItem* item = findAbbreviation(ifName);
    // An unknown type answers -1, so callers must check for it before using the result as a
    // network type.
    return item ? item->ospfNetworkType : -1;
}

bool InterfaceTypeCfg::isCarrierLineSerialIf(const std::string& ifName) {
    // A name shorter than three characters is compared as it is and cannot match, since each
    // pattern needs its hyphen.
    const std::string head = StlHelper::toLower(ifName.substr(0, 3));
    return head == "t1-" || head == "t3-" || head == "e1-" || head == "e3-";
}

// ---- conversions ----

namespace {

enum class NamePart { Key, FullName, Abbreviation, FirstMib };

// The chosen name of the item followed by rest; the input itself when the item has no MIB name to give.
std::string ConvertedName(const InterfaceTypeItem& item, NamePart part, const std::string& rest,
                          const char* input) {
    switch (part) {
    case NamePart::Key:
        return item.key + rest;
    case NamePart::FullName:
        return item.fullName + rest;
    case NamePart::Abbreviation:
        return item.abbreviation + rest;
    case NamePart::FirstMib:
        // Without a MIB name the untouched input is returned, not the input in its lower-cased
        // form.
        return item.mibNames.empty() ? std::string(input) : *item.mibNames.begin() + rest;
    }
    return input;
}

// Looks the type prefix of the name (lower-cased first when asked) up in one index.
template <class Index>
std::string ConvertByIndex(const Index& index, const char* input, bool lowerFirst, NamePart part) {
    // Must come before any string is built, since constructing one from a null pointer is
    // undefined.
    if (!input)
        return std::string();
    // Lower-casing covers the rest as well, so a successful conversion also returns the rest in
    // lower case, while a miss returns the input with its case intact.
    const std::string name = lowerFirst ? StlHelper::toLower(input) : std::string(input);
    const std::string::size_type end = name.find_first_of(kTypeEnd);
    const std::string rest = end == std::string::npos ? std::string() : name.substr(end);
    const InterfaceTypeItem* item = FindItem(index, name.substr(0, end));
    return item ? ConvertedName(*item, part, rest, input) : std::string(input);
}

// A "po" type is a port channel: "pos" when the name holds "/", else "p-channel"; the rest lower-cased.
bool PortChannelName(const char* input, std::string& out) {
    const std::string name = StlHelper::toLower(input);
    const std::string::size_type end = name.find_first_of(kTypeEnd);
    // The whole type must be "po": "pos2/0" has type "pos" and goes on to the table lookup. On
    // false, out is left alone.
    if (name.substr(0, end) != "po")
        return false;
    const std::string rest = end == std::string::npos ? std::string() : name.substr(end);
    out = (std::string(input).find('/') != std::string::npos ? "pos" : "p-channel") + rest;
    return true;
}

} // namespace

std::string InterfaceTypeCfg::getIfNameBknFromFull(const char* ifName) const {
    return ConvertByIndex(m_byFullName, ifName, true, NamePart::Abbreviation);
}

std::string InterfaceTypeCfg::getIfNameMibFromFull(const char* ifName) const {
    return ConvertByIndex(m_byFullName, ifName, true, NamePart::FirstMib);
}

std::string InterfaceTypeCfg::getFullIfNameFromBkn(const char* ifName) const {
    // The name is not lower-cased because the abbreviation index is case-sensitive; folding would
    // turn "Fa" into "fa" and miss its row.
    return ConvertByIndex(m_byAbbreviation, ifName, false, NamePart::Key);
}

std::string InterfaceTypeCfg::getOriginalFullIfNameFromBkn(const char* ifName) const {
    return ConvertByIndex(m_byAbbreviation, ifName, false, NamePart::FullName);
}

std::string InterfaceTypeCfg::getIfNameMibFromBkn(const char* ifName) const {
    return ConvertByIndex(m_byAbbreviation, ifName, false, NamePart::FirstMib);
}

std::string InterfaceTypeCfg::getFullIfNameFromMib(const char* ifName) const {
    // The port-channel rule runs first, so a "po" row in the table is not consulted here. The null
    // test guards it because it builds a string from the name at once.
    std::string channel;
    if (ifName && PortChannelName(ifName, channel))
        return channel;
    return ConvertByIndex(m_byMibName, ifName, true, NamePart::Key);
}

std::string InterfaceTypeCfg::getIfNameBknFromMib(const char* ifName) const {
    std::string channel;
    // A port channel gets the same spelling here as in the full-name conversion, so Po1 gives
    // p-channel1 and not a shorter form.
    if (ifName && PortChannelName(ifName, channel))
        return channel;
    return ConvertByIndex(m_byMibName, ifName, true, NamePart::Abbreviation);
}

bool InterfaceTypeCfg::isConfigedIfFullName(const char* ifName) const {
    // Nothing is split off: "FastEthernet" is looked up as "fastethernet", but "FastEthernet0/1"
    // as "fastethernet0/1", number included.
    return ifName && m_byFullName.count(StlHelper::toLower(ifName)) != 0;
}

std::string InterfaceTypeCfg::getIfTypeName(const char* ifName) const {
    if (!ifName)
        return std::string();
    std::string type;
    std::string rest;
    getIfTypeAndSerial(ifName, type, rest);
    return type;
}

void InterfaceTypeCfg::getIfTypeAndSerial(const std::string& ifName, std::string& type, std::string& rest) {
    const std::string::size_type end = ifName.find_first_of(kTypeEnd);
    type = ifName.substr(0, end);
    // Without an end mark rest keeps its old contents, so callers pass in a fresh empty string.
    if (end != std::string::npos)
        rest = ifName.substr(end);
}

// ---- names as the devices write them ----

std::string InterfaceTypeCfg::getBknIfName(const std::string& device, const std::string& ifName,
                                           bool isFull) {
    if (device.empty())
        return getBknIfName(ifName, isFull);
    // Held until the result is built, because the match works on references into the list, which a
    // load, unload or replacement could change. The overloads called below take no lock
    // themselves.
    OV_Thread::Guard guard(&InterfaceNamesLock());
    auto found = m_deviceNames.find(device);
    if (found == m_deviceNames.end() || found->second.empty())
        return getBknIfName(ifName, isFull);
    return getBknIfName(found->second, ifName, isFull);
}

std::string InterfaceTypeCfg::getBknIfName(const std::string& ifName, bool isFull) const {
    return isFull ? getIfNameBknFromFull(ifName.c_str()) : getIfNameBknFromMib(ifName.c_str());
}

std::string InterfaceTypeCfg::getBknIfName(const std::vector<std::string>& names, const std::string& ifName,
                                           bool isFull) const {
    std::string type;
    std::string rest;
    getIfTypeAndSerial(ifName, type, rest);
    // Candidates must have the same rest; the type then decides. For "Gi0/1" against "GE0/1" and
    // "GigabitEthernet0/1", the common prefixes are 1 and 2 characters long, so the second is
    // returned. An identical type ends the search at once.
    const std::string* best = nullptr;
    int bestLength = 0;
    const std::string* lastSameRest = nullptr;
    std::string lastSameRestType;
    for (const std::string& candidate : names) {
        std::string candidateType;
        std::string candidateRest;
        getIfTypeAndSerial(candidate, candidateType, candidateRest);
        if (candidateRest != rest)
            continue;
        lastSameRest = &candidate;
        lastSameRestType = candidateType;
        if (candidateType == type)
            return candidate;
        // Only a strictly longer common prefix wins, so the first of equals stays.
        const int length = matchedCharacters(candidateType.c_str(), type.c_str());
        if (length > bestLength) {
            best = &candidate;
            bestLength = length;
        }
    }
    if (best)
        return *best;
    // An empty type shares no prefix with anything, so the rest alone decides: "1/0/1" takes
    // "Gi1/0/1". Two non-empty types with no common start, such as "Vlan1" and "Gi1", are
    // different interfaces, and the table converts the name instead.
    if (lastSameRest && (lastSameRestType.empty() || type.empty()))
        return *lastSameRest;
    return getBknIfName(ifName, isFull);
}

int InterfaceTypeCfg::matchedCharacters(const char* a, const char* b) {
    if (!a || !b)
        return 0;
    int count = 0;
    // Stops at the end of the shorter string. The casts matter because tolower is undefined for
    // negative character values other than EOF.
    while (a[count] && b[count] &&
           std::tolower(static_cast<unsigned char>(a[count])) ==
               std::tolower(static_cast<unsigned char>(b[count])))
        ++count;
    return count;
}

void InterfaceTypeCfg::setAllInterfaceNames(const std::map<std::string, std::vector<std::string>>& names) {
    OV_Thread::Guard guard(&InterfaceNamesLock());
    m_deviceNames = names;
    m_namesSet = true;
}

void InterfaceTypeCfg::loadInterfaceNames(const std::string& device) {
    if (m_namesSet)
        return;
    {
        // The inner block releases the lock before the database is asked, so a slow query does not
        // hold up name lookups.
        OV_Thread::Guard guard(&InterfaceNamesLock());
        if (m_deviceNames.count(device) > 0)
            return;
    }
    // The names of the device's interface records in the current database, asked without the lock; a
    // failed lookup leaves the list empty and names then fall back to the table's conversion.
    std::vector<std::string> names;
    InterfaceSetting::getInterfaceNames(nullptr, device, names);
    OV_Thread::Guard guard(&InterfaceNamesLock());
    // If another thread entered the device during the query, its list stays. An empty list is
    // entered too, so the device is not asked about again until it is unloaded.
    m_deviceNames.try_emplace(device, std::move(names));
}

void InterfaceTypeCfg::unloadInterfaceNames(const std::string& device) {
    // Lists handed in as a whole stay complete; otherwise erasing one here would lose it for good,
    // since loading is switched off as well.
    if (m_namesSet)
        return;
    OV_Thread::Guard guard(&InterfaceNamesLock());
    m_deviceNames.erase(device);
}
