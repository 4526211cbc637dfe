#pragma once
// The SNMP parameter records handed to script modules by address. Script code reads them as raw
// memory (ctypes), so both are standard-layout with fixed widths; the offsets below are the contract
// and are pinned by static_assert. Texts are zero-terminated, at most 127 characters (the most the
// settings cipher keeps); longer texts are cut when stored.
//
//   Sorrel_Snmpv3 (396 bytes)            Sorrel_SnmpRoInfo (572 bytes)
//     0   int32 nValue1                     0   char reserved[32]
//     4   int32 nValue2                    32   char community[128]
//     8   int32 nValue3                   160   int32 port
//    12   char  text1[128]                164   char reserved2[8]
//   140   char  text2[128]                172   int32 version
//   268   char  text3[128]                176   Sorrel_Snmpv3 v3

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

struct Sorrel_Snmpv3 {
    enum { kTextSize = 128 };

    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nValue3 = 0;
    char text1[kTextSize] = {};
    char text2[kTextSize] = {};
    char text3[kTextSize] = {};

    // Copies text into one of the arrays, cut to 127 characters.
    static void SetText(char (&field)[kTextSize], const std::string& text) {
        const std::size_t n = text.size() < kTextSize - 1 ? text.size() : kTextSize - 1;
        std::memset(field, 0, kTextSize);
        std::memcpy(field, text.data(), n);
    }
    // The zero-terminated text of an array (never reads past its end).
    static std::string GetText(const char (&field)[kTextSize]) {
        return std::string(field, strnlen(field, kTextSize));
    }

    bool operator==(const Sorrel_Snmpv3& other) const {
        return nValue1 == other.nValue1 && nValue2 == other.nValue2 && nValue3 == other.nValue3 &&
               GetText(text1) == GetText(other.text1) && GetText(text2) == GetText(other.text2) &&
               GetText(text3) == GetText(other.text3);
    }
    bool operator!=(const Sorrel_Snmpv3& other) const { return !(*this == other); }
};

struct Sorrel_SnmpRoInfo {
    char reserved[32] = {};
    char community[Sorrel_Snmpv3::kTextSize] = {};
    int32_t port = 0;
    char reserved2[8] = {};
    int32_t version = 0;
    Sorrel_Snmpv3 v3;
};

static_assert(std::is_standard_layout_v<Sorrel_Snmpv3>);
static_assert(offsetof(Sorrel_Snmpv3, nValue1) == 0);
static_assert(offsetof(Sorrel_Snmpv3, nValue2) == 4);
static_assert(offsetof(Sorrel_Snmpv3, nValue3) == 8);
static_assert(offsetof(Sorrel_Snmpv3, text1) == 12);
static_assert(offsetof(Sorrel_Snmpv3, text2) == 140);
static_assert(offsetof(Sorrel_Snmpv3, text3) == 268);
static_assert(sizeof(Sorrel_Snmpv3) == 396);

static_assert(std::is_standard_layout_v<Sorrel_SnmpRoInfo>);
static_assert(offsetof(Sorrel_SnmpRoInfo, reserved) == 0);
static_assert(offsetof(Sorrel_SnmpRoInfo, community) == 32);
static_assert(offsetof(Sorrel_SnmpRoInfo, port) == 160);
static_assert(offsetof(Sorrel_SnmpRoInfo, reserved2) == 164);
static_assert(offsetof(Sorrel_SnmpRoInfo, version) == 172);
static_assert(offsetof(Sorrel_SnmpRoInfo, v3) == 176);
static_assert(sizeof(Sorrel_SnmpRoInfo) == 572);
