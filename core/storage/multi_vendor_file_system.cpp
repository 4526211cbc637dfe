/*
 * Finds the folder or settings file that fits a device by searching a vendor, product and model
 * tree on disk from the narrowest match to the widest. A device type number is first turned into
 * vendor and product texts under the catalog lock. The search then picks an existing folder for
 * one level and looks inside it for the function's folder, widening the level until one turns up.
 * This code keeps no cache, so each call looks at the disk again.
 */
#include "core/storage/multi_vendor_file_system.h"

#include "core/catalog/catalog_lock.h"
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "core/storage/ov_file_system.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

namespace {

const char* const kDesignReader = "Design Reader";

std::string VendorText(const char* text) {
    return text ? text : "";
}

// The root as a text, whether or not it exists.
std::string VendorRootText() {
    // The closing '/' matters because callers append folder names straight to this text.
    return OVFileSystem::GetSystemResourceFolder() + "MultiVendorData/";
}

// The existing folder a Windows-style name means, ending in '/'; empty when there is none.
std::string ExistingVendorFolder(const std::string& path) {
    const std::string resolved = vexa::os::ResolvePath(path);
    // A plain file of that name counts as no folder. stat also fails on an empty path, so resolved
    // has a last character when back() is called below.
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string();
    return resolved.back() == '/' ? resolved : resolved + "/";
}

// A file inside a folder text that may or may not end in a separator.
std::string VendorFileIn(const std::string& folder, const char* name) {
    const bool hasSeparator = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return hasSeparator ? folder + name : folder + "/" + name;
}

// Whether a level named after this text is tried.
bool IsGivenLevel(const std::string& text) {
    return !text.empty() && text != "Default";
}

} // namespace

std::string MultiVendorFileSystem::GetMultiVendorRootFolder() {
    const std::string root = VendorRootText();
    std::string found = ExistingVendorFolder(root);
    // mkdir makes only the last path component and its result is not looked at; the second lookup
    // decides, so a missing resource folder ends in an empty text.
    if (found.empty()) {
        ::mkdir(vexa::os::ResolvePath(root).c_str(), 0777);
        found = ExistingVendorFolder(root);
    }
    return found;
}

void MultiVendorFileSystem::GetVendorAndProduct(int deviceType, std::string& vendor, std::string& product) {
    // Held until both texts are copied, since they are read through the catalog's own register
    // pointer.
    OV_Thread::Guard lock(&CatalogLock());
    if (OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(deviceType)) {
        vendor = reg->GetVendor();
        product = reg->GetTypeName();
    }
}

std::string MultiVendorFileSystem::GetDeviceFuncRootFolder(const char* vendor, const char* product,
                                                           const char* model, const char*) {
    const std::string root = ExistingVendorFolder(VendorRootText());
    if (root.empty())
        return std::string();
    const std::string rootDefault = ExistingVendorFolder(root + "Default");
    const std::string v = VendorText(vendor);
    const std::string vendorFolder = v.empty() ? std::string() : ExistingVendorFolder(root + v);
    if (vendorFolder.empty())
        return rootDefault;
    const std::string vendorDefault = ExistingVendorFolder(vendorFolder + "Default");
    const std::string p = VendorText(product);
    const std::string productFolder = p.empty() ? std::string() : ExistingVendorFolder(vendorFolder + p);
    // Without a product folder the model is not looked at: the answer is the vendor's Default
    // folder, else the root's.
    if (productFolder.empty())
        return !vendorDefault.empty() ? vendorDefault : rootDefault;
    const std::string m = VendorText(model);
    // Narrowest first. With a product folder "P" but no folder for the model, the result is
    // "P/Default/" if it exists, then the vendor's Default.
    for (const std::string& candidate :
         {m.empty() ? std::string() : ExistingVendorFolder(productFolder + m),
          ExistingVendorFolder(productFolder + "Default"), vendorDefault, rootDefault})
        if (!candidate.empty())
            return candidate;
    return std::string();
}

// The result has no closing separator, unlike the device folders, so a file name must be joined to
// it with VendorFileIn.
std::string MultiVendorFileSystem::GetFuncFolder(const char* folder, const char* funcName) {
    const std::string dir = VendorText(folder);
    const std::string name = VendorText(funcName);
    if (dir.empty() || ExistingVendorFolder(dir).empty())
        return std::string();
    // The function's own name is compared exactly: "design reader" is not "Design Reader".
    for (const vexa::os::DirEntry& e : vexa::os::ListDirectory(dir, "*", vexa::os::ListFilter::Folders))
        if (e.name == name)
            return VendorFileIn(dir, name.c_str());
    return std::string();
}

std::string MultiVendorFileSystem::GetDeviceFuncFolder(const char* vendor, const char* product,
                                                       const char* model, const char* funcName,
                                                       const char* extra) {
    const std::string fallback = VendorRootText();
    const std::string v = VendorText(vendor);
    const std::string p = VendorText(product);
    const std::string m = VendorText(model);
    // The pointers refer to v, p and m above, which must outlive this array.
    const struct {
        bool tried;
        const char* vendor;
        const char* product;
        const char* model;
    } levels[] = {
        {IsGivenLevel(m), v.c_str(), p.c_str(), m.c_str()},
        {IsGivenLevel(p), v.c_str(), p.c_str(), "Default"},
        {IsGivenLevel(v), v.c_str(), "Default", "Default"},
        {true, "Default", "Default", "Default"},
    };
    // GetDeviceFuncRootFolder stops at the first folder that exists, even one lacking the
    // function. The loop is what moves on from such a model folder to the product's, vendor's and
    // root's defaults.
    for (const auto& level : levels) {
        if (!level.tried)
            continue;
        const std::string folder = GetDeviceFuncRootFolder(level.vendor, level.product, level.model, extra);
        // Empty means that not even the root's Default exists, and the wider levels would end in
        // the same folders, so going on finds nothing.
        if (folder.empty())
            return fallback;
        const std::string found = GetFuncFolder(folder.c_str(), funcName);
        if (!found.empty())
            return found;
    }
    return fallback;
}

std::string MultiVendorFileSystem::GetDeviceFuncFolder(int deviceType, const char* model,
                                                       const char* funcName, const char* extra) {
    std::string vendor;
    std::string product;
    // An unknown type leaves both texts empty, which leads the search to the root's Default
    // folder.
    GetVendorAndProduct(deviceType, vendor, product);
    return GetDeviceFuncFolder(vendor.c_str(), product.c_str(), model, funcName, extra);
}

std::string MultiVendorFileSystem::GetDesignReaderIniFile(int deviceType, const char* model,
                                                          const char* extra) {
    // The folder is either a function folder without a closing '/' or the root text with one;
    // VendorFileIn joins both correctly.
    return VendorFileIn(GetDeviceFuncFolder(deviceType, model, kDesignReader, extra), "fix_designreader.ini");
}

std::string MultiVendorFileSystem::GetDesignFilterniFile() {
    // Empty texts rule out the first three levels, so only the root's Default folder is searched.
    return VendorFileIn(GetDeviceFuncFolder("", "", "", kDesignReader, ""), "fix_DesignFilter.ini");
}

std::string MultiVendorFileSystem::GetCiscoDefaultDesignReaderFolder() {
    const std::string folder = ExistingVendorFolder(VendorRootText() + "Cisco/Default/Design Reader");
    if (folder.empty())
        return std::string();
    // ExistingVendorFolder ends its result in '/'; dropping it gives the same form as
    // GetFuncFolder.
    return folder.substr(0, folder.size() - 1);
}
