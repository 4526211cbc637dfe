#pragma once

#include "core/base/ov128_guid.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CMarkup;
class OVDevice;

// One type of the device-type catalog: id, main type, name, vendor, symbol, icon, stencil,
// visibility, show order, priority, default driver and supported actions. A type lives in a folder
// named after its id: "main.xml" holds the shipped definition, "modified.xml" the user's changes to
// driver, icon, visibility and actions. Both files are read forward only, so their elements must
// keep the order the writer uses; an element out of order is passed over.
//
// Operations that read or change fields hold the catalog lock (CatalogLock), except GetDefaultIcon,
// the writers SaveToMarkup and the zip helpers.
class OVDeviceTypeRegister {
public:
    using ActionMap = std::map<int, bool>;

    OVDeviceTypeRegister();
    OVDeviceTypeRegister(const OVDeviceTypeRegister& other);
    OVDeviceTypeRegister& operator=(const OVDeviceTypeRegister& other);
    // Waits for any thread that holds the catalog lock before the fields go.
    virtual ~OVDeviceTypeRegister();

    // A new default register; the caller owns it.
    static OVDeviceTypeRegister* CreateObject();
    // Kept for callers of the catalog interface: takes the lock and changes nothing.
    void SetDeviceTypeObject(const OVDeviceTypeRegister& other);

    // ---- fields
    virtual int GetDeviceType();
    void SetDeviceTypeID(int32_t type);
    virtual int32_t GetMainType();
    int32_t GetCategory();
    void SetCategory(int32_t mainType);
    virtual std::string GetTypeName();
    void SetTypeName(const std::string& name);
    virtual std::string GetVendor();
    void SetVendor(const std::string& vendor);
    virtual std::string GetDescription();
    virtual int32_t GetShowOrder();
    void SetShowOrder(int32_t order);
    virtual int32_t GetPRI();
    bool IsVisible();
    bool CanBeShown();
    void SetIsVisable(bool visible);
    OV128Guid GetDefaultDirverID();
    void SetDefaultDriver(const OV128Guid& driver);
    std::string GetDefaultIcon() const; // without the lock
    virtual std::string GetIconFile();
    void SetDefaultIcon(const std::string& icon);
    virtual std::string GetVisioStencilName();
    void SetVisioStencilName(const std::string& name);
    virtual int32_t GetSymbolID();
    virtual int32_t GetDefaultSymbolID();
    virtual void SetSymbolID(int symbol);
    // Position in the symbol image list; -1 until the drawing library sets it.
    virtual int GetImageIndex();
    virtual void SetImageIndex(int index);
    ActionMap GetSupportedActions();
    void SetSupporttedActions(const ActionMap& actions);

    // ---- queries
    // The map's value for the action; false when the action is not in the map.
    virtual bool IsValidAction(int action);
    // A non-negative id and priority.
    virtual bool IsValid();
    // The vendor is "Cisco", letter case aside.
    bool IsCiscoDevice();
    // Ids above 9999 are types the user added.
    static bool IsUserAddedType(int id);
    bool IsUserAddedType();
    // Inserts (id, element name) for every action; ids already in the map keep their values.
    static void GetAllActions(std::map<int, std::string>& actions);
    // Appends every action's id and display name, in table order.
    static void GetAllActions(std::vector<int>& ids, std::vector<std::string>& names);
    // The display name of the action; "" for an unknown id.
    static std::string GetActionNameByID(int id);

    // ---- files
    // Reads folder/main.xml with folder/modified.xml on top; without a usable main.xml the whole
    // definition is read from modified.xml, and the folder is then not remembered.
    bool Load(const std::string& folder);
    // Writes the type folder (the remembered one when folder is empty), creating it one level deep.
    // modifiedOnly false: the whole definition to main.xml. True: name, main type and vendor changes
    // go into main.xml, driver, icon, action and visibility changes into modified.xml, which is
    // deleted when nothing differs from main.xml.
    bool Save(const std::string& folder, bool modifiedOnly);
    // Appends the main.xml document to an empty document. Always true.
    bool SaveToMarkup(CMarkup& doc) const;
    // The raw text of main.xml in folder (the remembered folder when folder is empty or missing).
    bool GetFileContentFromMainXMLFile(std::string& content, const std::string& folder);
    // Reads "key=value" lines of the older text form; keys not given leave their fields alone.
    // Always true.
    virtual bool ParserConf(const std::string& text);

    // ---- packing
    // Packs the files of a type folder into a password-protected zip in memory; entry names begin
    // with the folder's own name ("1000/main.xml"). The buffer comes from new[]: the caller frees
    // it with delete[]. False (data and size untouched) on any failure.
    static bool ZipToMem(const std::string& folder, unsigned char*& data, int& size);
    bool ZipToMem(unsigned char*& data, int& size);
    // Unpacks such a zip below folder, each file replacing one of its folder spelt in another case;
    // typeId receives the number before the first separator of the
    // first entry's name (unchanged when it has none). False when the buffer is not a readable
    // archive, an entry would land outside folder (nothing is written then) or an entry fails to
    // extract. The buffer stays the caller's.
    static bool UnZipFromMem(unsigned char* data, int size, const std::string& folder, int& typeId);

    // ---- devices
    // OnCreateDevice, with this register stored in the device; the caller owns the device.
    OVDevice* CreateDevice();
    // The base register creates no device.
    virtual OVDevice* OnCreateDevice();

private:
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path);
    bool LoadModifiedFieldsFromFile(const std::string& path);
    bool SaveModifiedFieldsToFile(const std::string& path, int flags);
    void CopyFields(const OVDeviceTypeRegister& other);

    bool m_visible = false;
    std::string m_folder; // where it was last loaded from or saved to, ending in '/'
    OV128Guid m_defaultDriverId;
    int32_t m_showOrder = 9999;
    int32_t m_pri = 100;
    int32_t m_mainType = 1021;
    int32_t m_deviceType = -1;
    std::string m_typeName;
    std::string m_vendor;
    std::string m_description;
    int32_t m_symbolId = 0;
    std::string m_iconFile;
    std::string m_visioStencilName;
    ActionMap m_supportedActions;
    int m_imageIndex = -1;
};
