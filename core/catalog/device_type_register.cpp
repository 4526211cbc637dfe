/*
 * Holds the definition of one catalog device type. Fields are filled through ParserConf or the
 * setters, and the getters return copies, nearly all of them made under the catalog lock that the
 * factory uses too. Because that one lock covers all registers, a caller can hold it around
 * several calls to see a consistent state. Some locked methods call others that lock again, so the
 * lock must be re-entrant.
 */
#include "core/catalog/device_type_register.h"

#include "core/catalog/catalog_lock.h"
#include "core/catalog/device_action_table.h"
#include "core/catalog/ov_device.h"
#include "core/text/key_val_helper.h"
#include "platform/markup/number_text.h"
#include "platform/os/path_resolve.h"

#include <cstdlib>
#include <limits>

namespace {

using Lock = OV_Thread::Guard;

// atol on the stored 32-bit field: out-of-range numbers stop at the limits.
int32_t RegisterTextToInt(const std::string& text) {
    // Text without leading digits gives 0, and "12abc" gives 12. strtoll itself stops at the
    // 64-bit limits, so even longer numbers still reach the clamps below: "3000000000" becomes
    // 2147483647.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace

OVDeviceTypeRegister::OVDeviceTypeRegister() = default;

// The lock is taken before other is read, so a setter running on another thread cannot leave a
// half-changed copy.
OVDeviceTypeRegister::OVDeviceTypeRegister(const OVDeviceTypeRegister& other) {
    Lock lock(&CatalogLock());
    CopyFields(other);
}

OVDeviceTypeRegister& OVDeviceTypeRegister::operator=(const OVDeviceTypeRegister& other) {
    Lock lock(&CatalogLock());
    if (this != &other)
        CopyFields(other);
    return *this;
}

OVDeviceTypeRegister::~OVDeviceTypeRegister() {
    Lock lock(&CatalogLock());
}

// The caller holds the catalog lock. Both the copy constructor and the assignment rely on this
// list, so a new field must be added here or copies will silently miss it.
void OVDeviceTypeRegister::CopyFields(const OVDeviceTypeRegister& other) {
    m_visible = other.m_visible;
    m_folder = other.m_folder;
    m_defaultDriverId = other.m_defaultDriverId;
    m_showOrder = other.m_showOrder;
    m_pri = other.m_pri;
    m_mainType = other.m_mainType;
    m_deviceType = other.m_deviceType;
    m_typeName = other.m_typeName;
    m_vendor = other.m_vendor;
    m_description = other.m_description;
    m_symbolId = other.m_symbolId;
    m_iconFile = other.m_iconFile;
    m_visioStencilName = other.m_visioStencilName;
    m_supportedActions = other.m_supportedActions;
    m_imageIndex = other.m_imageIndex;
}

// The caller owns the new register until the factory's AddDeviceTypeRegister accepts it; if that
// returns false, the caller still has to delete it.
OVDeviceTypeRegister* OVDeviceTypeRegister::CreateObject() {
    return new OVDeviceTypeRegister;
}

void OVDeviceTypeRegister::SetDeviceTypeObject(const OVDeviceTypeRegister&) {
    Lock lock(&CatalogLock());
}

// ---- fields

int OVDeviceTypeRegister::GetDeviceType() {
    Lock lock(&CatalogLock());
    return m_deviceType;
}

void OVDeviceTypeRegister::SetDeviceTypeID(int32_t type) {
    Lock lock(&CatalogLock());
    m_deviceType = type;
}

int32_t OVDeviceTypeRegister::GetMainType() {
    Lock lock(&CatalogLock());
    return m_mainType;
}

// Category and main type are two names for the same field, so SetCategory also changes what
// GetMainType returns and how DeviceType judges this type.
int32_t OVDeviceTypeRegister::GetCategory() {
    return GetMainType();
}

void OVDeviceTypeRegister::SetCategory(int32_t mainType) {
    Lock lock(&CatalogLock());
    m_mainType = mainType;
}

std::string OVDeviceTypeRegister::GetTypeName() {
    Lock lock(&CatalogLock());
    return m_typeName;
}

void OVDeviceTypeRegister::SetTypeName(const std::string& name) {
    Lock lock(&CatalogLock());
    m_typeName = name;
}

std::string OVDeviceTypeRegister::GetVendor() {
    Lock lock(&CatalogLock());
    return m_vendor;
}

void OVDeviceTypeRegister::SetVendor(const std::string& vendor) {
    Lock lock(&CatalogLock());
    m_vendor = vendor;
}

std::string OVDeviceTypeRegister::GetDescription() {
    Lock lock(&CatalogLock());
    return m_description;
}

int32_t OVDeviceTypeRegister::GetShowOrder() {
    Lock lock(&CatalogLock());
    return m_showOrder;
}

void OVDeviceTypeRegister::SetShowOrder(int32_t order) {
    Lock lock(&CatalogLock());
    m_showOrder = order;
}

int32_t OVDeviceTypeRegister::GetPRI() {
    Lock lock(&CatalogLock());
    return m_pri;
}

bool OVDeviceTypeRegister::IsVisible() {
    Lock lock(&CatalogLock());
    return m_visible;
}

bool OVDeviceTypeRegister::CanBeShown() {
    return IsVisible();
}

void OVDeviceTypeRegister::SetIsVisable(bool visible) {
    Lock lock(&CatalogLock());
    m_visible = visible;
}

OV128Guid OVDeviceTypeRegister::GetDefaultDirverID() {
    Lock lock(&CatalogLock());
    return m_defaultDriverId;
}

void OVDeviceTypeRegister::SetDefaultDriver(const OV128Guid& driver) {
    Lock lock(&CatalogLock());
    m_defaultDriverId = driver;
}

std::string OVDeviceTypeRegister::GetDefaultIcon() const {
    return m_iconFile;
}

std::string OVDeviceTypeRegister::GetIconFile() {
    Lock lock(&CatalogLock());
    return m_iconFile;
}

void OVDeviceTypeRegister::SetDefaultIcon(const std::string& icon) {
    Lock lock(&CatalogLock());
    m_iconFile = icon;
}

std::string OVDeviceTypeRegister::GetVisioStencilName() {
    Lock lock(&CatalogLock());
    return m_visioStencilName;
}

void OVDeviceTypeRegister::SetVisioStencilName(const std::string& name) {
    Lock lock(&CatalogLock());
    m_visioStencilName = name;
}

int32_t OVDeviceTypeRegister::GetSymbolID() {
    Lock lock(&CatalogLock());
    return m_symbolId;
}

int32_t OVDeviceTypeRegister::GetDefaultSymbolID() {
    return GetSymbolID();
}

void OVDeviceTypeRegister::SetSymbolID(int symbol) {
    Lock lock(&CatalogLock());
    m_symbolId = symbol;
}

int OVDeviceTypeRegister::GetImageIndex() {
    Lock lock(&CatalogLock());
    return m_imageIndex;
}

void OVDeviceTypeRegister::SetImageIndex(int index) {
    Lock lock(&CatalogLock());
    m_imageIndex = index;
}

// Returns a copy of the map; changes to it take effect only when passed back through
// SetSupporttedActions, which replaces the whole map.
OVDeviceTypeRegister::ActionMap OVDeviceTypeRegister::GetSupportedActions() {
    Lock lock(&CatalogLock());
    return m_supportedActions;
}

void OVDeviceTypeRegister::SetSupporttedActions(const ActionMap& actions) {
    Lock lock(&CatalogLock());
    m_supportedActions = actions;
}

// ---- queries

bool OVDeviceTypeRegister::IsValidAction(int action) {
    Lock lock(&CatalogLock());
    // Uses find rather than the index operator, so that asking about an action does not add an
    // entry. An action stored as false is refused just like one that is not listed.
    const auto it = m_supportedActions.find(action);
    return it != m_supportedActions.end() && it->second;
}

bool OVDeviceTypeRegister::IsValid() {
    Lock lock(&CatalogLock());
    // Zero passes for both fields, though the factory's AddDeviceTypeRegister takes only ids from
    // 1 up.
    return m_deviceType >= 0 && m_pri >= 0;
}

bool OVDeviceTypeRegister::IsCiscoDevice() {
    Lock lock(&CatalogLock());
    // GetVendor locks again on the same thread. The comparison ignores case, so "CISCO" matches,
    // but the whole vendor text must be equal: "Cisco Systems" does not match.
    return vexa::os::EqualNoCase(GetVendor(), "Cisco");
}

// Ids from 10000 up count as added by the user; 9999 is the last one that does not.
bool OVDeviceTypeRegister::IsUserAddedType(int id) {
    return id > 9999;
}

bool OVDeviceTypeRegister::IsUserAddedType() {
    return IsUserAddedType(m_deviceType);
}

// Pairs each id with the key that ParserConf looks for, whereas the vector overload gives the
// display name. emplace leaves an id already in the map unchanged.
void OVDeviceTypeRegister::GetAllActions(std::map<int, std::string>& actions) {
    for (const DeviceAction& a : kDeviceActions)
        actions.emplace(a.id, a.key);
}

void OVDeviceTypeRegister::GetAllActions(std::vector<int>& ids, std::vector<std::string>& names) {
    for (const DeviceAction& a : kDeviceActions) {
        ids.push_back(a.id);
        names.emplace_back(a.name);
    }
}

// An id missing from the action table gives an empty string.
std::string OVDeviceTypeRegister::GetActionNameByID(int id) {
    Lock lock(&CatalogLock());
    for (const DeviceAction& a : kDeviceActions)
        if (a.id == id)
            return a.name;
    return "";
}

// ---- text form

bool OVDeviceTypeRegister::ParserConf(const std::string& text) {
    // Held for the whole parse, so other threads see the register either before or after all the
    // changes.
    Lock lock(&CatalogLock());
    CKeyValHelper values;
    values.Parse(text, '=', '\n');
    std::string v;
    // Maps each key to its field; the spelling of the keys, "DefaulSymbolID" included, is part of
    // the file format. A key the text lacks leaves its field as it was, so a text may set just
    // some fields. Visibility, folder, default driver and image index are not read from this form.
    const struct {
        const char* key;
        int32_t* field;
    } numbers[] = {{"ShowOrder", &m_showOrder},
                   {"PRI", &m_pri},
                   {"MainType", &m_mainType},
                   {"DeviceType", &m_deviceType},
                   {"DefaulSymbolID", &m_symbolId}};
    for (const auto& n : numbers)
        if (values.GetValue(n.key, v))
            *n.field = RegisterTextToInt(v);
    const struct {
        const char* key;
        std::string* field;
    } texts[] = {{"TypeName", &m_typeName},
                 {"Vendor", &m_vendor},
                 {"Description", &m_description},
                 {"IconFile", &m_iconFile},
                 {"VisioStencilName", &m_visioStencilName}};
    for (const auto& t : texts)
        if (values.GetValue(t.key, v))
            *t.field = v;
    // Any non-zero number allows the action, and 0 stores an explicit false. Actions the text does
    // not mention keep their earlier entry, so parsing a second text adds to the first one's
    // actions.
    for (const DeviceAction& a : kDeviceActions)
        if (values.GetValue(a.key, v))
            m_supportedActions[a.id] = vexa::markup::ParseLeadingInt32(v) != 0;
    return true;
}

// ---- devices

OVDevice* OVDeviceTypeRegister::CreateDevice() {
    // Keeps the creation and the link back to this register in one locked step.
    Lock lock(&CatalogLock());
    OVDevice* device = OnCreateDevice();
    // The device points back to this register without owning it, so the register has to outlive
    // any use of that pointer. OnCreateDevice below makes no device, and its null is passed on, so
    // callers must check the result.
    if (device)
        device->m_typeRegister = this;
    return device;
}

OVDevice* OVDeviceTypeRegister::OnCreateDevice() {
    return nullptr;
}
