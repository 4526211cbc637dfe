// Packing a type folder into a password-protected zip in memory and back.
#include "core/base/file_get.h"
#include "core/catalog/device_type_register.h"
#include "core/codec/cipher_keys.h"
#include "platform/markup/number_text.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"
#include "platform/zip/entry_name.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Type folders come from systems where names compare without case, so an unpacked file replaces the
// file of its folder spelt in another case ("main.xml" under an unpacked "MAIN.XML"), which would
// otherwise be read in its place. Only regular files in real folders below target are removed.
void RemoveOtherSpellings(const std::string& target, const std::vector<std::string>& parts) {
    // For the parts "1000" and "main.xml" the loop checks only target/1000, since the last part is
    // the file itself. lstat does not follow links, so a linked folder ends the work here.
    std::string folder = target;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        folder += '/' + parts[i];
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
    }
    std::vector<std::string> names;
    if (!vexa::os::ListNames(folder, names))
        return;
    for (const std::string& name : names) {
        // The exact name is the file just extracted and has to stay.
        if (name == parts.back() || !vexa::os::EqualNoCase(name, parts.back()))
            continue;
        const std::string path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
}

} // namespace

bool OVDeviceTypeRegister::ZipToMem(const std::string& folder, unsigned char*& data, int& size) {
    if (folder.empty())
        return false;
    try {
        std::string base = vexa::os::ResolvePath(folder);
        // With the trailing separator left on, the search below would stop at it and the entry
        // names would lose the folder's name.
        if (base.size() > 1 && (base.back() == '/' || base.back() == '\\'))
            base.pop_back();
        // Entry names keep the type folder's own name: "1000/main.xml".
        const std::string::size_type cut = base.find_last_of("/\\");
        // For "/data/types/1000" the last separator is at 11, so prefix is 12 and
        // "/data/types/1000/main.xml" is stored as "1000/main.xml".
        const std::string::size_type prefix = cut == std::string::npos ? 0 : cut + 1;

        std::vector<std::uint8_t> bytes;
        vexa::zip::ZipWriter writer;
        if (!writer.CreateInMemory(bytes))
            return false;
        writer.SetPassword(CipherKeys::GetCatalogPassword());
        CFileGet walk(base.c_str(), 0);
        std::string path;
        while (walk.GetNext(path) != CFileGet::FG_END) {
            // A path no longer than the prefix would give an empty entry name or make substr
            // throw. One file that cannot be added fails the whole archive.
            if (path.size() <= prefix || !writer.AddFile(path, path.substr(prefix))) {
                writer.Abandon();
                return false;
            }
        }
        // The archive has to be closed before bytes is used, because a zip file ends with its
        // directory. The size must also fit the int handed to the caller.
        if (!writer.Close() || bytes.size() > static_cast<std::size_t>(INT_MAX))
            return false;
        auto* out = new unsigned char[bytes.size() ? bytes.size() : 1];
        std::memcpy(out, bytes.data(), bytes.size());
        // The outputs are set last, after the steps that can fail or throw.
        data = out;
        size = static_cast<int>(bytes.size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool OVDeviceTypeRegister::ZipToMem(unsigned char*& data, int& size) {
    // Uses the remembered folder, so it returns false for a register that was never loaded from or
    // saved to one.
    return ZipToMem(m_folder, data, size);
}

bool OVDeviceTypeRegister::UnZipFromMem(unsigned char* data, int size, const std::string& folder,
                                        int& typeId) {
    if (!data || size < 1 || folder.empty())
        return false;
    try {
        vexa::zip::ZipReader reader;
        if (!reader.OpenMemory(data, static_cast<std::size_t>(size)))
            return false;
        reader.SetPassword(CipherKeys::GetCatalogPassword());
        // Every name is checked before anything is written, so a hostile entry leaves no trace.
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < reader.GetCount(); ++i) {
            const vexa::zip::EntryInfo& e = reader.GetEntry(i);
            // A link entry is refused because a later entry could be written through it to a place
            // outside the folder.
            if (e.IsSymlink() || !vexa::zip::SplitEntryName(e.name, parts))
                return false;
        }
        const std::string target = vexa::os::ResolvePath(folder);
        std::error_code ec;
        // With ec given, an operating system error does not throw, and it is not checked here; the
        // extraction below decides.
        std::filesystem::create_directories(target, ec);
        for (std::size_t i = 0; i < reader.GetCount(); ++i) {
            if (i == 0) {
                const std::string& name = reader.GetEntry(0).name;
                const std::string::size_type sep = name.find_first_of("/\\");
                // "1000/main.xml" has its first separator at 4, so the number is read from "1000".
                // It is set before extraction, so typeId may have changed even when the call then
                // returns false.
                if (sep != std::string::npos)
                    typeId = vexa::markup::ParseLeadingInt32(std::string_view(name).substr(0, sep));
            }
            if (!reader.ExtractTo(i, target))
                return false;
            const vexa::zip::EntryInfo& e = reader.GetEntry(i);
            // Runs after the entry has been extracted, so the old spelling is removed only once
            // its replacement exists. The names are split again because parts still holds the last
            // entry of the checking pass.
            if (!e.IsDirectory() && vexa::zip::SplitEntryName(e.name, parts))
                RemoveOtherSpellings(target, parts);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
