/*
 * Holds the process-wide baseline and project records and hands out pointers to them or copies of
 * their identifiers. The accessors take no lock except those for the property bar device name,
 * which share g_nameLock.
 */
#include "core/db/curr_baseline_info.h"

#include "core/runtime/ov_thread.h"

#include <cstring>

namespace {

// Built while the library loads, like the records themselves.
_CurrBaselineInfo g_baseline;
_CurrProjectInfo g_project;
OV_Thread::Mutex g_nameLock;

// The length of the longest prefix of at most max bytes that ends on a character boundary.
std::size_t CutLength(const char* text, std::size_t max) {
    std::size_t n = std::strlen(text);
    if (n <= max)
        return n;
    n = max;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. With max 259 and a two-byte character at 258 and 259, n becomes 258 and the
    // whole character is dropped.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

_CurrBaselineInfo* GetCurrBaselineInfo() {
    return &g_baseline;
}

_CurrProjectInfo* GetCurrProjectInfo() {
    return &g_project;
}

OVGuid2 GetCurrentBaselineGUID() {
    return g_baseline.m_guid;
}

OVGuid2 GetCurrentProjectGUID() {
    return g_project.m_guid;
}

OVFileSystem* GetCurrBaselineFileSystem() {
    return g_baseline.m_pFileSystem;
}

OVFileSystem* GetCurrProjectFileSystem() {
    return g_project.m_pFileSystem;
}

CAdoSqlEx* GetValidAdoDB(CAdoSqlEx* db) {
    return db ? db : g_baseline.m_pAdoDB;
}

char* GetPropertybarDeviceName() {
    OV_Thread::Guard guard(&g_nameLock);
    return g_baseline.m_szPropertybarDeviceName;
}

bool IsPropertybarDeviceName(const char* name) {
    if (!name)
        return false;
    OV_Thread::Guard guard(&g_nameLock);
    return std::strcmp(name, g_baseline.m_szPropertybarDeviceName) == 0;
}

void SetPropertybarDeviceName(const char* name) {
    if (!name)
        return;
    OV_Thread::Guard guard(&g_nameLock);
    const std::size_t n = CutLength(name, _CurrBaselineInfo::kDeviceNameSize - 1);
    // n is at most 259, which leaves room for the terminator in the 260-byte field.
    std::memcpy(g_baseline.m_szPropertybarDeviceName, name, n);
    g_baseline.m_szPropertybarDeviceName[n] = '\0';
}
