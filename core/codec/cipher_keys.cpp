/*
 * Keeps the process-wide cipher keys, scramble tables and catalog password, and lets them be
 * replaced at run time. One lazily built Store holds them all behind a single mutex; getters
 * return copies made under the lock, so no caller holds a reference into it. Setters taking text
 * check it before the store is touched. Only ResetDefaults changes several values under one lock.
 */
#include "core/codec/cipher_keys.h"

#include "platform/os/hex_digits.h"
#include <mutex>

namespace {

template <std::size_t N> bool ParseHex(std::string_view hex, std::array<unsigned char, N>& out) {
    return vexa::os::ParseHexBytes(hex, out.data(), N);
}

template <std::size_t N> std::array<unsigned char, N> FromHex(std::string_view hex) {
    std::array<unsigned char, N> out{};
    ParseHex(hex, out);
    return out;
}

// Checks that applying the map twice gives back every character, which also rules out duplicates.
// With first 'a' and count 3, "bac" passes, while "bca" fails at once: 'a' goes to 'b', but 'b'
// goes to 'c'. The image is range-checked before it serves as an index.
bool IsInvolution(const std::string& map, char first, std::size_t count) {
    if (map.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const int image = map[i] - first;
        if (image < 0 || static_cast<std::size_t>(image) >= count)
            return false;
        if (map[image] != static_cast<char>(first + i))
            return false;
    }
    return true;
}

struct Store {
    std::mutex mutex;
    CipherKeys::StringKey stringKey = FromHex<24>(CipherKeys::kDefaultStringKeyHex);
    CipherKeys::DesBlock settingsKey = FromHex<8>(CipherKeys::kDefaultSettingsKeyHex);
    CipherKeys::DesBlock settingsIv = FromHex<8>(CipherKeys::kDefaultSettingsIvHex);
    CipherKeys::Scramble scramble = CipherKeys::DefaultScramble();
    std::string catalogPassword{CipherKeys::kDefaultCatalogPassword};
};

// Built on the first call, which the language makes thread-safe, so the accessors also work during
// static initialisation elsewhere.
Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

// The values follow the field order lower, upper, digits, filler. They enter the store without
// passing IsValidScramble, so an edit here must keep its rules by hand.
CipherKeys::Scramble CipherKeys::DefaultScramble() {
    return {"lkospuhgyvbaxzcetwdqfjrmin", "EXPTAJMIHFNQGKZCLVWDYRSBUO", "5849207613", "b6e1a9d4"};
}

CipherKeys::StringKey CipherKeys::GetStringKey() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.stringKey;
}

void CipherKeys::SetStringKey(const StringKey& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.stringKey = key;
}

// Parses into a local key so that bad text leaves the stored one alone. The lock is left to
// SetStringKey, as std::mutex must not be locked twice by one thread.
bool CipherKeys::SetStringKeyHex(std::string_view hex) {
    StringKey key;
    if (!ParseHex(hex, key))
        return false;
    SetStringKey(key);
    return true;
}

CipherKeys::DesBlock CipherKeys::GetSettingsKey() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.settingsKey;
}

void CipherKeys::SetSettingsKey(const DesBlock& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.settingsKey = key;
}

bool CipherKeys::SetSettingsKeyHex(std::string_view hex) {
    DesBlock key;
    if (!ParseHex(hex, key))
        return false;
    SetSettingsKey(key);
    return true;
}

CipherKeys::DesBlock CipherKeys::GetSettingsIv() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.settingsIv;
}

void CipherKeys::SetSettingsIv(const DesBlock& iv) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.settingsIv = iv;
}

bool CipherKeys::SetSettingsIvHex(std::string_view hex) {
    DesBlock iv;
    if (!ParseHex(hex, iv))
        return false;
    SetSettingsIv(iv);
    return true;
}

CipherKeys::Scramble CipherKeys::GetScramble() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.scramble;
}

bool CipherKeys::IsValidScramble(const Scramble& scramble) {
    if (!IsInvolution(scramble.lower, 'a', 26) || !IsInvolution(scramble.upper, 'A', 26) ||
        !IsInvolution(scramble.digits, '0', 10) || scramble.filler.size() != 8)
        return false;
    for (char c : scramble.filler)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool CipherKeys::SetScramble(const Scramble& scramble) {
    if (!IsValidScramble(scramble))
        return false;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.scramble = scramble;
    return true;
}

std::string CipherKeys::GetCatalogPassword() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.catalogPassword;
}

bool CipherKeys::SetCatalogPassword(const std::string& password) {
    if (password.empty())
        return false;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.catalogPassword = password;
    return true;
}

// Assigns the fields directly, since calling the setters here would lock the mutex a second time.
void CipherKeys::ResetDefaults() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.stringKey = FromHex<24>(kDefaultStringKeyHex);
    s.settingsKey = FromHex<8>(kDefaultSettingsKeyHex);
    s.settingsIv = FromHex<8>(kDefaultSettingsIvHex);
    s.scramble = DefaultScramble();
    s.catalogPassword = kDefaultCatalogPassword;
}
