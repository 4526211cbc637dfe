#pragma once

#include <string>

// Device-specific resources under the resource folder's "MultiVendorData/": one folder per vendor,
// per product (a catalog type's name) inside it and per model inside that, each level with a
// "Default/" fallback, and function folders such as "Design Reader" inside any of them. Finds the
// most specific existing folder for a device and a function. Folder names resolve without case;
// function names compare exactly. Folders end in '/', function folders in the function's name.
class MultiVendorFileSystem {
public:
    // The tree's root, created when missing; empty when it cannot be made.
    static std::string GetMultiVendorRootFolder();
    // Vendor and type name of a catalog type; both unchanged when the catalog has no such type.
    static void GetVendorAndProduct(int deviceType, std::string& vendor, std::string& product);
    // The model folder, else the product's, vendor's or root's Default folder, the first that
    // exists; empty when none does. Null texts count as empty; extra is not used.
    static std::string GetDeviceFuncRootFolder(const char* vendor, const char* product, const char* model,
                                               const char* extra);
    // folder's sub-folder named exactly funcName; empty when there is none.
    static std::string GetFuncFolder(const char* folder, const char* funcName);
    // The function folder of the most specific level that has one (model, product, vendor, then the
    // defaults); the root, existing or not, when the search finds none.
    static std::string GetDeviceFuncFolder(const char* vendor, const char* product, const char* model,
                                           const char* funcName, const char* extra);
    static std::string GetDeviceFuncFolder(int deviceType, const char* model, const char* funcName,
                                           const char* extra);
    // The design reader's settings files; named even when no function folder exists.
    static std::string GetDesignReaderIniFile(int deviceType, const char* model, const char* extra);
    static std::string GetDesignFilterniFile();
    // The shipped default design reader folder of the Cisco tree; empty when it does not exist.
    static std::string GetCiscoDefaultDesignReaderFolder();
};
