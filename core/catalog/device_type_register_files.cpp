// The type folder of a register: main.xml, modified.xml and the whole-folder load and save.
#include "core/base/pathname.h"
#include "core/catalog/catalog_lock.h"
#include "core/catalog/device_action_table.h"
#include "core/catalog/device_type_register.h"
#include "platform/markup/markup.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Bits of "ModifiedFlag": which fields modified.xml carries.
enum : int { kModDriver = 4, kModIcon = 8, kModActions = 16, kModVisible = 32 };

const char* const kRegMainXml = "main.xml";
const char* const kRegModifiedXml = "modified.xml";

std::string RegWithSeparator(const std::string& path) {
    return Pathname(path).appendSlash().data();
}

// Loads a type file and enters its "DeviceType" root.
bool RegOpenTypeFile(CMarkup& xml, const std::string& path) {
    // On success the read position is inside the root element, so the caller's first GetData call
    // already looks at the type's own fields.
    if (path.empty() || !xml.Load(vexa::os::ResolvePath(path)) || !xml.FindElem("DeviceType"))
        return false;
    return xml.IntoElem();
}

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// counts as none.
bool RegIsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(vexa::os::ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads "Actions" at the current level into actions: each action element that follows in table order
// sets its entry; a missing one is set false when missingIsFalse, else left out.
void RegReadActions(CMarkup& xml, std::map<int, bool>& actions, bool missingIsFalse) {
    // Both loaders clear the map first, so a file without "Actions" leaves it empty instead of
    // filled with false entries.
    if (!xml.FindElem("Actions"))
        return;
    xml.IntoElem();
    for (const DeviceAction& a : kDeviceActions) {
        bool value = false;
        if (xml.GetData(a.key, value))
            actions[a.id] = value;
        else if (missingIsFalse)
            actions[a.id] = false;
    }
    xml.OutOfElem();
}

// Writes one element per table action: 1 for a true entry, 0 for one that is false or absent from
// the map. An id that the table does not list is not written, so a save and load can drop it.
void RegWriteActions(CMarkup& xml, const std::map<int, bool>& actions) {
    xml.AddElem("Actions");
    xml.IntoElem();
    for (const DeviceAction& a : kDeviceActions) {
        const auto it = actions.find(a.id);
        xml.AddElem(a.key, it != actions.end() && it->second ? 1 : 0);
    }
    xml.OutOfElem();
}

} // namespace

bool OVDeviceTypeRegister::Load(const std::string& folder) {
    OV_Thread::Guard lock(&CatalogLock());
    if (folder.empty() || !vexa::os::PathExists(folder))
        return false;
    const std::string dir = RegWithSeparator(folder);
    if (LoadFromFile(dir + kRegMainXml)) {
        // Runs second so that the user's changes overwrite the values just read from main.xml. Its
        // result is ignored because the shipped definition alone is enough for success.
        LoadModifiedFieldsFromFile(dir + kRegModifiedXml); // usually absent
        m_folder = dir;
        return true;
    }
    // A type without a usable main.xml keeps its whole definition in modified.xml.
    return LoadFromFile(dir + kRegModifiedXml);
}

// "Name", "Category" and "IsVisible" are required, and without one of them the load fails. The
// other fields keep their current value when their element is absent, which is how Save can preset
// the id. Fields read before a failing one have already changed.
bool OVDeviceTypeRegister::LoadFromFile(const std::string& path) {
    CMarkup xml;
    if (!RegOpenTypeFile(xml, path))
        return false;
    xml.GetData("ID", m_deviceType);
    if (!xml.GetData("Name", m_typeName) || !xml.GetData("Category", m_mainType))
        return false;
    std::string driver;
    if (xml.GetData("DefaultDriverID", driver))
        m_defaultDriverId.ParserStr(driver);
    if (!xml.GetData("IsVisible", m_visible))
        return false;
    xml.GetData("VisioStencilName", m_visioStencilName);
    xml.GetData("ShowOrder", m_showOrder);
    xml.GetData("Vendor", m_vendor);
    xml.GetData("DefaultSymbolID", m_symbolId);
    xml.GetData("DefaultIcon", m_iconFile);
    m_supportedActions.clear();
    RegReadActions(xml, m_supportedActions, true);
    return true;
}

// A new element has to go at the same place in this sequence and in LoadFromFile, since the reader
// does not go back.
bool OVDeviceTypeRegister::SaveToMarkup(CMarkup& doc) const {
    doc.AddElem("DeviceType");
    doc.IntoElem();
    doc.AddElem("ID", m_deviceType);
    doc.AddElem("Name", m_typeName);
    doc.AddElem("Category", m_mainType);
    doc.AddElem("DefaultDriverID", m_defaultDriverId.ToString());
    doc.AddElem("IsVisible", m_visible ? 1 : 0);
    doc.AddElem("VisioStencilName", m_visioStencilName);
    doc.AddElem("ShowOrder", m_showOrder);
    doc.AddElem("Vendor", m_vendor);
    doc.AddElem("DefaultSymbolID", m_symbolId);
    doc.AddElem("DefaultIcon", m_iconFile);
    RegWriteActions(doc, m_supportedActions);
    doc.OutOfElem();
    return true;
}

bool OVDeviceTypeRegister::SaveToFile(const std::string& path) {
    if (path.empty())
        return false;
    CMarkup doc;
    SaveToMarkup(doc);
    return doc.Save(vexa::os::ResolvePath(path));
}

bool OVDeviceTypeRegister::LoadModifiedFieldsFromFile(const std::string& path) {
    CMarkup xml;
    if (!RegOpenTypeFile(xml, path))
        return false;
    int flags = 0;
    // A modified.xml that holds a whole definition has no "ModifiedFlag", so nothing is taken from
    // it here once a usable main.xml lies beside it.
    if (!xml.GetData("ModifiedFlag", flags))
        return false;
    if (flags & kModDriver) {
        std::string driver;
        if (xml.GetData("DefaultDriverID", driver))
            m_defaultDriverId.ParserStr(driver);
    }
    if (flags & kModIcon)
        xml.GetData("DefaultIcon", m_iconFile);
    if (flags & kModVisible)
        xml.GetData("IsVisible", m_visible);
    if (flags & kModActions) {
        // The stored actions replace the shipped ones as a whole. An action missing from the file
        // is then absent from the map instead of keeping its value from main.xml.
        m_supportedActions.clear();
        RegReadActions(xml, m_supportedActions, false);
    }
    return true;
}

// Writes only the fields named in flags, in the order LoadModifiedFieldsFromFile reads them. With
// a changed driver and visibility, flags is 4 + 32 = 36, and the file holds "ModifiedFlag",
// "DefaultDriverID" and "IsVisible".
bool OVDeviceTypeRegister::SaveModifiedFieldsToFile(const std::string& path, int flags) {
    CMarkup doc;
    doc.AddElem("DeviceType");
    doc.IntoElem();
    doc.AddElem("ModifiedFlag", flags);
    if (flags & kModDriver)
        doc.AddElem("DefaultDriverID", m_defaultDriverId.ToString());
    if (flags & kModIcon)
        doc.AddElem("DefaultIcon", m_iconFile);
    if (flags & kModVisible)
        doc.AddElem("IsVisible", m_visible ? 1 : 0);
    if (flags & kModActions)
        RegWriteActions(doc, m_supportedActions);
    doc.OutOfElem();
    return doc.Save(vexa::os::ResolvePath(path));
}

// With modifiedOnly, the method reads main.xml into a second register and compares this one with
// it field by field. The differences decide which of the two files is written.
bool OVDeviceTypeRegister::Save(const std::string& folder, bool modifiedOnly) {
    OV_Thread::Guard lock(&CatalogLock());
    std::string target = folder.empty() ? m_folder : folder;
    if (target.empty())
        return false;
    // The result of mkdir is not used; the second check decides. A folder that someone else
    // created in the meantime is therefore accepted, while a missing parent folder makes the save
    // fail.
    if (!RegIsFolder(target)) {
        ::mkdir(vexa::os::ResolvePath(target).c_str(), 0777);
        if (!RegIsFolder(target))
            return false;
    }
    target = RegWithSeparator(target);
    const std::string main = target + kRegMainXml;
    if (!modifiedOnly) {
        if (!SaveToFile(main))
            return false;
        m_folder = target;
        return true;
    }

    const std::string modified = target + kRegModifiedXml;
    OVDeviceTypeRegister shipped;
    // A main.xml without "ID" takes the type's id from its folder; rewritten, it keeps this id
    // rather than the default -1, under which the type would load next time.
    shipped.m_deviceType = m_deviceType;
    if (!shipped.LoadFromFile(main)) {
        // No shipped definition to differ from: the whole definition goes to modified.xml.
        m_folder = target;
        return SaveToFile(modified);
    }
    // Name, main type and vendor are never kept in modified.xml: they change main.xml itself.
    bool mainChanged = false;
    // The changes are copied into shipped, and shipped is what gets written. The rewritten
    // main.xml thus keeps its own driver, icon, actions and visibility, and the comparison below
    // still sees the user's changes to them.
    if (shipped.m_typeName != m_typeName) {
        shipped.m_typeName = m_typeName;
        mainChanged = true;
    }
    if (shipped.m_mainType != m_mainType) {
        shipped.m_mainType = m_mainType;
        mainChanged = true;
    }
    if (shipped.m_vendor != m_vendor) {
        shipped.m_vendor = m_vendor;
        mainChanged = true;
    }
    // If main.xml cannot be written, the save stops before modified.xml is touched.
    if (mainChanged && !shipped.SaveToFile(main))
        return false;

    int flags = 0;
    if (shipped.m_defaultDriverId != m_defaultDriverId)
        flags |= kModDriver;
    if (shipped.m_iconFile != m_iconFile)
        flags |= kModIcon;
    // The maps are compared entry by entry, so an action absent from one and false in the other
    // counts as a change.
    if (shipped.m_supportedActions != m_supportedActions)
        flags |= kModActions;
    if (shipped.m_visible != m_visible)
        flags |= kModVisible;
    m_folder = target;
    if (flags != 0)
        return SaveModifiedFieldsToFile(modified, flags);
    const std::string existing = vexa::os::ResolvePath(modified);
    // A modified.xml left from an earlier save would bring the old changes back at the next Load.
    // It is fine if there was none to delete.
    if (::unlink(existing.c_str()) != 0 && errno != ENOENT)
        return false;
    return true;
}

bool OVDeviceTypeRegister::GetFileContentFromMainXMLFile(std::string& content, const std::string& folder) {
    OV_Thread::Guard lock(&CatalogLock());
    std::string dir = folder.empty() || !vexa::os::PathExists(folder) ? m_folder : folder;
    if (dir.empty())
        return false;
    // Reading into a local string leaves content untouched when the file cannot be read.
    std::string bytes;
    if (!vexa::os::ReadWholeFile(vexa::os::ResolvePath(RegWithSeparator(dir) + kRegMainXml), bytes))
        return false;
    content = std::move(bytes);
    return true;
}
