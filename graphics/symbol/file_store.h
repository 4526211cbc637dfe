#pragma once
// The symbol library file "SymbolLib.txt" in a folder: a comment header and the number of symbols. The
// symbols themselves carry no record (reading makes blank ones), so only the count travels.

#include <memory>
#include <string>
#include <vector>

class CSymbol;

class CFileStore {
public:
    // A count above this is refused: the file is damaged, and each symbol costs memory.
    static constexpr long kMaxSymbols = 65536;

    CFileStore() = default;
    virtual ~CFileStore() = default;

    // Keeps the previous file as "SymbolLib.txt.bak", writes the header with the count. 1.
    static int SaveSymbolLibrary(const std::vector<CSymbol*>& symbols, const std::string& folder);
    // Appends count blank symbols; 0 (with a message box) without the file, 0 without a count line or
    // with a count out of range.
    static int ReadSymbolLibrary(std::vector<std::unique_ptr<CSymbol>>& symbols, const std::string& folder);

private:
    static int SaveSymbol(CSymbol*, const std::string&) { return 1; }
    static int ReadSymbol(CSymbol*, const std::string&, long&) { return 1; }
};
