#include "platform/ui/gdi/font_map.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <array>
#include <cmath>
#include <string_view>

namespace vexa::ui {

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kCjk = "WenQuanYi Micro Hei";

bool IsCjkCharSet(uint8_t cs) {
    // Shift-JIS, Hangul, Johab, GB2312, Big5.
    return cs == 128 || cs == 129 || cs == 130 || cs == 134 || cs == 136;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

} // namespace

std::string MapFaceName(const std::string& face, uint8_t charSet) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 16> kLatin = {{
        {"arial", kSans},
        {"arial narrow", kSans},
        {"helvetica", kSans},
        {"ms sans serif", kSans},
        {"microsoft sans serif", kSans},
        {"tahoma", kSans},
        {"verdana", kSans},
        {"segoe ui", kSans},
        {"system", kSans},
        {"times new roman", kSerif},
        {"times", kSerif},
        {"ms serif", kSerif},
        {"courier new", kMono},
        {"courier", kMono},
        {"consolas", kMono},
        {"fixedsys", kMono},
    }};
    // CJK faces, by their Latin and native names (UTF-8).
    static constexpr std::array<std::string_view, 24> kCjkFaces = {
        "simsun",
        "nsimsun",
        "simhei",
        "microsoft yahei",
        "microsoft jhenghei",
        "mingliu",
        "pmingliu",
        "kaiti",
        "fangsong",
        "ms gothic",
        "ms pgothic",
        "ms mincho",
        "ms ui gothic",
        "meiryo",
        "gulim",
        "batang",
        "dotum",
        "malgun gothic",
        "\xe5\xae\x8b\xe4\xbd\x93" /* song */,
        "\xe9\xbb\x91\xe4\xbd\x93" /* hei */,
        "\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91" /* yahei */,
        "\xe6\xa5\xb7\xe4\xbd\x93" /* kai */,
        "\xe4\xbb\xbf\xe5\xae\x8b" /* fangsong */,
        "wenquanyi micro hei",
    };
    std::string key = Lower(face);
    if (!key.empty() && key[0] == '@') // vertical variants of CJK faces
        key.erase(0, 1);
    for (auto f : kCjkFaces)
        if (key == f)
            return kCjk;
    for (auto& [name, family] : kLatin)
        if (key == name)
            return family;
    if (IsCjkCharSet(charSet))
        return kCjk;
    // Faces named in anything but ASCII are East Asian faces here, whether the name arrived as UTF-8 or
    // still in a legacy code page (stored files name SimSun by its code page 936 bytes).
    for (char c : face)
        if (static_cast<unsigned char>(c) >= 0x80)
            return kCjk;
    if (!face.empty() && QFontDatabase::hasFamily(QString::fromStdString(face)))
        return face;
    return kSans; // unknown faces fall back to one fixed family so layouts stay reproducible
}

QFont MakeQFont(const LOGFONT& lf, double scale) {
    QFont font(QString::fromStdString(MapFaceName(lf.FaceName(), lf.lfCharSet)));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    double h = lf.lfHeight * scale;
    double em;
    if (h < 0) {
        em = -h;
    } else {
        // Positive heights give the cell (ascent + descent); scale the em so the cell matches.
        double cell = h > 0 ? h : 16.0;
        QFont probe = font;
        probe.setPixelSize(100);
        QFontMetricsF fm(probe);
        double cell100 = fm.ascent() + fm.descent();
        em = cell100 > 0 ? cell * 100.0 / cell100 : cell;
    }
    font.setPixelSize(std::max(1, int(std::lround(em))));
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfWidth > 0) {
        // A requested average width stretches the face relative to its natural average width.
        QFontMetricsF fm(font);
        double natural = fm.averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth * scale / natural)), 1, 4000));
    }
    return font;
}

int32_t PointsToHeight(double points) {
    return -int32_t(std::lround(points * kLogicalDpi / 72.0));
}

} // namespace vexa::ui
