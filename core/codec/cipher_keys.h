#pragma once

#include <array>
#include <string>
#include <string_view>

// The secrets of the string cipher, the settings cipher and the device-type catalog archives. Each starts at
// the value that stored maps and settings were written with; the settings replace them while they load. The
// values are never logged. All members are safe to call from any thread.
class CipherKeys {
public:
    using StringKey = std::array<unsigned char, 24>; // triple-DES K1, K2, K3
    using DesBlock = std::array<unsigned char, 8>;

    // The settings scramble: three self-inverse substitutions and the filler of short records.
    struct Scramble {
        std::string lower;  // images of 'a' to 'z'
        std::string upper;  // images of 'A' to 'Z'
        std::string digits; // images of '0' to '9'
        std::string filler; // eight lowercase hexadecimal digits
        bool operator==(const Scramble&) const = default;
    };

    static constexpr std::string_view kDefaultStringKeyHex =
        "a3f19c2e7b50d846e1c9350f7a2bd68e94c03b7f158ae2d6";
    // "Qw3rTz8" and "5193827", each with its terminating zero byte.
    static constexpr std::string_view kDefaultSettingsKeyHex = "51773372547a3800";
    static constexpr std::string_view kDefaultSettingsIvHex = "3531393338323700";
    static Scramble DefaultScramble();
    static constexpr std::string_view kDefaultCatalogPassword = "HollowGate_KR";

    static StringKey GetStringKey();
    static void SetStringKey(const StringKey& key);
    // 48 hexadecimal digits, byte 0 first; anything else is refused and the key stays.
    static bool SetStringKeyHex(std::string_view hex);

    // DES key and initial vector of OVDes::Encrypt and OVDes::Decrypt.
    static DesBlock GetSettingsKey();
    static void SetSettingsKey(const DesBlock& key);
    static bool SetSettingsKeyHex(std::string_view hex); // 16 hexadecimal digits
    static DesBlock GetSettingsIv();
    static void SetSettingsIv(const DesBlock& iv);
    static bool SetSettingsIvHex(std::string_view hex); // 16 hexadecimal digits

    static Scramble GetScramble();
    // Refused (false, nothing changed) unless each substitution maps its whole alphabet onto itself
    // and is its own inverse, and the filler is eight lowercase hexadecimal digits.
    static bool SetScramble(const Scramble& scramble);
    static bool IsValidScramble(const Scramble& scramble);

    // Password of the in-memory archives of device-type folders.
    static std::string GetCatalogPassword();
    // An empty password is refused and the current one kept.
    static bool SetCatalogPassword(const std::string& password);

    // Back to the built-in values.
    static void ResetDefaults();
};
