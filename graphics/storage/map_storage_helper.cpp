/*
 * Reads and writes the text lines that page records consist of, and names note files. Both line
 * readers trim a line and pass it to Deliver, which fills the caller's stream or recognises the
 * end flag. Their false therefore has two meanings: with endFound set the record is complete,
 * without it no line could be read.
 */
#include "graphics/storage/map_storage_helper.h"

#include "core/base/ov128_guid.h"
#include "graphics/storage/rw_file_ex.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <locale>
#include <random>

namespace {

constexpr const char* kBlanks = " \t\r\n\f\v";

void TrimRight(std::string& s) {
    // For an all-blank string the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    s.erase(s.find_last_not_of(kBlanks) + 1);
}

void Trim(std::string& s) {
    TrimRight(s);
    s.erase(0, s.find_first_not_of(kBlanks));
}

// Hands a read line to the caller's stream, or reports the end flag.
bool Deliver(std::string& text, std::istringstream& line, bool& endFound) {
    // The comparison is exact, so trimming decides what matches: an indented flag ends a record in
    // ReadLine but is ordinary text in ReadLine2.
    if (text == MapStorageHelper::OBJ_END_FLAG) {
        endFound = true;
        return false;
    }
    line.str(std::move(text));
    // Replacing the text does not reset the stream's state; without this, a failed or finished
    // extraction from the previous line would block the next.
    line.clear();
    // Numbers in files never follow the user's locale.
    line.imbue(std::locale::classic());
    return true;
}

// A random identifier even when the system source fails: a generator seeded from the clock, the address
// space and a counter, so that two notes never share a file.
OV128Guid FallbackGuid() {
    static std::atomic<uint64_t> counter{0};
    std::seed_seq seed{static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                       reinterpret_cast<uint64_t>(&counter), counter.fetch_add(1)};
    std::mt19937_64 rng(seed);
    GUID g{};
    const uint64_t hi = rng(), lo = rng() | 1; // never all zero
    std::memcpy(&g, &hi, sizeof hi);
    std::memcpy(reinterpret_cast<char*>(&g) + sizeof hi, &lo, sizeof lo);
    return OV128Guid(g);
}

} // namespace

// Writing adds one prefix character and reading removes just one, so text that itself begins with
// it survives. Reading answers false, with the text unchanged, when the prefix is missing.
bool MapStorageHelper::ConvertString(std::string& text, bool reading) {
    if (!reading) {
        text.insert(text.begin(), STRING_SAVE_PREFIX_CHAR);
        return true;
    }
    if (text.empty() || text[0] != STRING_SAVE_PREFIX_CHAR)
        return false;
    text.erase(0, 1);
    return true;
}

bool MapStorageHelper::ReadLine(CRWFileEx& file, std::istringstream& line, bool& endFound) {
    endFound = false;
    std::string text;
    if (!file.ReadValidLine(text))
        return false;
    Trim(text);
    return Deliver(text, line, endFound);
}

bool MapStorageHelper::ReadLine2(CRWFileEx& file, std::istringstream& line, bool& endFound) {
    endFound = false;
    std::string text;
    if (!file.ReadLine(text))
        return false;
    TrimRight(text);
    return Deliver(text, line, endFound);
}

void MapStorageHelper::AddEndFlag(std::ostream& out) {
    out << OBJ_END_FLAG << "\n";
}

bool MapStorageHelper::ReadMultiLineText(CRWFileEx& file, std::string& text) {
    text.clear();
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return false;
    // A first line other than the flag is consumed and leaves the text empty, yet counts as
    // success.
    if (line.str() != MULTI_TEXT_FLAG)
        return true;
    while (ReadLine(file, line, endFound)) {
        // Each line gets its own line break, the last included: lines "a" and "b" give
        // "a\r\nb\r\n".
        text += line.str();
        text += "\r\n";
    }
    return endFound;
}

bool MapStorageHelper::WriteMultiLineText(std::ostream& out, const std::string& text) {
    out << MULTI_TEXT_FLAG << "\n" << text << "\n";
    AddEndFlag(out);
    return true;
}

std::string MapStorageHelper::GetNoteGUIDName() {
    OV128Guid guid;
    // The fallback also replaces an identifier that was generated but is not valid.
    if (!guid.GenerateGuid() || !guid.IsValid())
        guid = FallbackGuid();
    return guid.ToString() + ".rtf";
}
