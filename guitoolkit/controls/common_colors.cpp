#include "guitoolkit/controls/common_colors.h"

#include <random>
#include <vector>

namespace {

constexpr uint32_t kCommon[] = {
    0xFF8B0000, // DarkRed
    0xFF0000FF, // Blue
    0xFF008000, // Green
    0xFFFFFF00, // Yellow
    0xFF9ACD32, // YellowGreen
    0xFFFF0000, // Red
    0xFFF0F8FF, // AliceBlue
    0xFFFAEBD7, // AntiqueWhite
    0xFF00FFFF, // Aqua
    0xFF7FFFD4, // Aquamarine
    0xFFF0FFFF, // Azure
    0xFFF5F5DC, // Beige
    0xFFFFE4C4, // Bisque
    0xFF000000, // Black
    0xFFFFEBCD, // BlanchedAlmond
    0xFF8A2BE2, // BlueViolet
    0xFFA52A2A, // Brown
    0xFFDEB887, // BurlyWood
    0xFF5F9EA0, // CadetBlue
    0xFF7FFF00, // Chartreuse
    0xFFD2691E, // Chocolate
    0xFFFF7F50, // Coral
    0xFF6495ED, // CornflowerBlue
    0xFFFFF8DC, // Cornsilk
    0xFFDC143C, // Crimson
    0xFF00FFFF, // Cyan
    0xFF00008B, // DarkBlue
    0xFF008B8B, // DarkCyan
    0xFFB8860B, // DarkGoldenrod
    0xFFA9A9A9, // DarkGray
    0xFF006400, // DarkGreen
    0xFFBDB76B, // DarkKhaki
    0xFF8B008B, // DarkMagenta
    0xFF556B2F, // DarkOliveGreen
    0xFFFF8C00, // DarkOrange
    0xFF9932CC, // DarkOrchid
    0xFFE9967A, // DarkSalmon
    0xFF8FBC8F, // DarkSeaGreen
    0xFF483D8B, // DarkSlateBlue
    0xFF2F4F4F, // DarkSlateGray
    0xFF00CED1, // DarkTurquoise
    0xFF9400D3, // DarkViolet
    0xFFFF1493, // DeepPink
    0xFF00BFFF, // DeepSkyBlue
    0xFF696969, // DimGray
    0xFF1E90FF, // DodgerBlue
    0xFFB22222, // Firebrick
    0xFFFFFAF0, // FloralWhite
    0xFF228B22, // ForestGreen
    0xFFFF00FF, // Fuchsia
    0xFFDCDCDC, // Gainsboro
    0xFFF8F8FF, // GhostWhite
    0xFFFFD700, // Gold
    0xFFDAA520, // Goldenrod
    0xFF808080, // Gray
    0xFFADFF2F, // GreenYellow
    0xFFF0FFF0, // Honeydew
    0xFFFF69B4, // HotPink
    0xFFCD5C5C, // IndianRed
    0xFF4B0082, // Indigo
    0xFFFFFFF0, // Ivory
    0xFFF0E68C, // Khaki
    0xFFE6E6FA, // Lavender
    0xFFFFF0F5, // LavenderBlush
    0xFF7CFC00, // LawnGreen
    0xFFFFFACD, // LemonChiffon
    0xFFADD8E6, // LightBlue
    0xFFF08080, // LightCoral
    0xFFE0FFFF, // LightCyan
    0xFFFAFAD2, // LightGoldenrodYellow
    0xFFD3D3D3, // LightGray
    0xFF90EE90, // LightGreen
    0xFFFFB6C1, // LightPink
    0xFFFFA07A, // LightSalmon
    0xFF20B2AA, // LightSeaGreen
    0xFF87CEFA, // LightSkyBlue
    0xFF778899, // LightSlateGray
    0xFFB0C4DE, // LightSteelBlue
    0xFFFFFFE0, // LightYellow
    0xFF00FF00, // Lime
    0xFF32CD32, // LimeGreen
    0xFFFAF0E6, // Linen
    0xFFFF00FF, // Magenta
    0xFF800000, // Maroon
    0xFF66CDAA, // MediumAquamarine
    0xFF0000CD, // MediumBlue
    0xFFBA55D3, // MediumOrchid
    0xFF9370DB, // MediumPurple
    0xFF3CB371, // MediumSeaGreen
    0xFF7B68EE, // MediumSlateBlue
    0xFF00FA9A, // MediumSpringGreen
    0xFF48D1CC, // MediumTurquoise
    0xFFC71585, // MediumVioletRed
    0xFF191970, // MidnightBlue
    0xFFF5FFFA, // MintCream
    0xFFFFE4E1, // MistyRose
    0xFFFFE4B5, // Moccasin
    0xFFFFDEAD, // NavajoWhite
    0xFF000080, // Navy
    0xFFFDF5E6, // OldLace
    0xFF808000, // Olive
    0xFF6B8E23, // OliveDrab
    0xFFFFA500, // Orange
    0xFFFF4500, // OrangeRed
    0xFFDA70D6, // Orchid
    0xFFEEE8AA, // PaleGoldenrod
    0xFF98FB98, // PaleGreen
    0xFFAFEEEE, // PaleTurquoise
    0xFFDB7093, // PaleVioletRed
    0xFFFFEFD5, // PapayaWhip
    0xFFFFDAB9, // PeachPuff
    0xFFCD853F, // Peru
    0xFFFFC0CB, // Pink
    0xFFDDA0DD, // Plum
    0xFFB0E0E6, // PowderBlue
    0xFF800080, // Purple
    0xFFBC8F8F, // RosyBrown
    0xFF4169E1, // RoyalBlue
    0xFF8B4513, // SaddleBrown
    0xFFFA8072, // Salmon
    0xFFF4A460, // SandyBrown
    0xFF2E8B57, // SeaGreen
    0xFFFFF5EE, // SeaShell
    0xFFA0522D, // Sienna
    0xFFC0C0C0, // Silver
    0xFF87CEEB, // SkyBlue
    0xFF6A5ACD, // SlateBlue
    0xFF708090, // SlateGray
    0xFFFFFAFA, // Snow
    0xFF00FF7F, // SpringGreen
    0xFF4682B4, // SteelBlue
    0xFFD2B48C, // Tan
    0xFF008080, // Teal
    0xFFD8BFD8, // Thistle
    0xFFFF6347, // Tomato
    0xFF40E0D0, // Turquoise
    0xFFEE82EE, // Violet
    0xFFF5DEB3, // Wheat
};

// The darker colours, as indices into the common table.
constexpr uint8_t kDark[] = {
    0,   1,   2,   13,  15,  16,  18,  19,  20,  21,  22,  24,  26,  27,  28,  29,  30,  31,  32,
    33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  48,  49,  52,  53,  54,
    55,  57,  58,  59,  67,  73,  74,  75,  76,  77,  79,  80,  82,  83,  84,  85,  86,  87,  88,
    89,  90,  91,  92,  93,  98,  100, 101, 102, 103, 104, 108, 111, 112, 113, 114, 115, 116, 117,
    118, 119, 120, 121, 123, 124, 125, 126, 127, 129, 130, 131, 132, 133, 134, 135, 136,
};

constexpr uint32_t kCommonCount = sizeof(kCommon) / sizeof(kCommon[0]);
constexpr uint32_t kDarkCount = sizeof(kDark) / sizeof(kDark[0]);
static_assert(kCommonCount == 138 && kDarkCount == 93);

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

uint32_t RandomBelow(uint32_t count) {
    return std::uniform_int_distribution<uint32_t>(0, count - 1)(Generator());
}

uint32_t HandedOut(uint32_t color) {
    return (color & 0xFFFFFF) == 0 ? 0x00FFFFFF : color;
}

} // namespace

uint32_t CommonColors::TotalSize() {
    return kCommonCount;
}

uint32_t CommonColors::DarkTotolSize() {
    return kDarkCount;
}

uint32_t CommonColors::GetCommonColor(uint32_t index) {
    return kCommon[index % kCommonCount];
}

uint32_t CommonColors::GetDarkCommonColor(uint32_t index) {
    return kCommon[kDark[index % kDarkCount]];
}

uint32_t CommonColors::GetRandDarkCommonColor(bool keepAlpha) {
    const uint32_t color = kCommon[kDark[RandomBelow(kDarkCount)]];
    return keepAlpha ? color : color & 0x00FFFFFF;
}

uint32_t CommonColors::GetCommonColor(uint32_t key, std::map<uint32_t, int>& assigned) {
    if (auto it = assigned.find(key); it != assigned.end())
        return kCommon[static_cast<uint32_t>(it->second) % kCommonCount];
    std::vector<bool> taken(kCommonCount, false);
    for (const auto& [otherKey, index] : assigned)
        if (index >= 0 && static_cast<uint32_t>(index) < kCommonCount)
            taken[static_cast<size_t>(index)] = true;
    for (uint32_t index = 0; index < kCommonCount; ++index) {
        if (!taken[index]) {
            assigned[key] = static_cast<int>(index);
            return HandedOut(kCommon[index]);
        }
    }
    return HandedOut(kCommon[RandomBelow(kCommonCount)]);
}
