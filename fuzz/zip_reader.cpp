// Lists an in-memory archive, then extracts every entry to memory without a password and with the
// package password.
#include "platform/zip/zip_reader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The built-in package password: encrypted entries of real packages decrypt with it.
constexpr const char* kPackagePassword = "Kovamelt Quib.";
// Output the harness keeps per input; entries declaring more are listed but not extracted.
constexpr std::uint64_t kOutputBudget = 16u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* password : {"", kPackagePassword}) {
        vexa::zip::ZipReader reader;
        reader.SetPassword(password);
        if (!reader.OpenMemory(data, size))
            return 0;
        std::uint64_t budget = kOutputBudget;
        for (std::size_t i = 0; i < reader.GetCount(); ++i) {
            const vexa::zip::EntryInfo& entry = reader.GetEntry(i);
            (void)entry.IsDirectory();
            (void)entry.IsSymlink();
            if (entry.uncompressedSize > budget)
                continue;
            budget -= entry.uncompressedSize;
            std::vector<std::uint8_t> out;
            if (reader.ExtractToMemory(i, out) && out.size() != entry.uncompressedSize)
                __builtin_trap();
        }
        if (reader.GetCount() > 0)
            (void)reader.FindEntry(reader.GetEntry(reader.GetCount() - 1).name);
    }
    return 0;
}
