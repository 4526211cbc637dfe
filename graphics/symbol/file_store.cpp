/*
 * Stores a symbol library as a bare count and reads it back as that many newly made symbols.
 * Saving copies the old file aside before emptying it, and both directions then walk the symbols
 * through per-symbol functions that do nothing but report success.
 */
#include "graphics/symbol/file_store.h"

#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/symbol/symbol_lib_header.h"
#include "platform/ui/dlg/message_box.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kFileName = "SymbolLib.txt";

} // namespace

int CFileStore::SaveSymbolLibrary(const std::vector<CSymbol*>& symbols, const std::string& folder) {
    std::string path = symbol_fs::Resolve(folder + kFileName);
    std::error_code ec;
    // This must come before the open below, which empties the file. With an error code passed in,
    // a first save with nothing to copy goes on without an exception.
    std::filesystem::copy_file(path, path + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
    CRWFileEx file;
    if (file.Open(path, CRWFileEx::modeCreate | CRWFileEx::modeReadWrite)) {
        file("#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#\n");
        file("# save device symbol library, the number of symbol in this library is:\n");
        file("  %d\n", int(symbols.size()));
        file.Close();
    }
    for (CSymbol* symbol : symbols)
        SaveSymbol(symbol, folder);
    return 1;
}

int CFileStore::ReadSymbolLibrary(std::vector<std::unique_ptr<CSymbol>>& symbols, const std::string& folder) {
    std::string path = folder + kFileName;
    if (!symbol_fs::Exists(path)) {
        vexa::ui::MessageBox("Unexpected error: cannot find the device symbol library!", {}, vexa::ui::MB_OK);
        return 0;
    }
    long count = 0;
    // All three refusals come before the loop, so symbols is unchanged whenever 0 is returned.
    if (!ReadSymbolLibCount(symbol_fs::Resolve(path), count) || count == kSymbolLibCountOverflow ||
        count > kMaxSymbols)
        return 0;
    long position = 0;
    for (long i = 0; i < count; ++i) {
        auto symbol = std::make_unique<CSymbol>(0);
        if (!ReadSymbol(symbol.get(), folder, position))
            break;
        symbols.push_back(std::move(symbol));
    }
    return 1;
}
