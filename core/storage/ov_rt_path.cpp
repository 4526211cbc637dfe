/*
 * Turns a device, a qualifier and a table name into one file name and back, and reads a route
 * count out of summary text. One shared translator escapes the characters unfit for a file name,
 * and $ with them, so that a $ in a built name is a separator. GetRtbFileName escapes the parts
 * before joining them; ParseRtbFileName splits first and unescapes afterwards, and that order has
 * to stay.
 */
#include "core/storage/ov_rt_path.h"

#include "core/text/str_translate.h"

#include <algorithm>
#include <cstdlib>

namespace {

const StrTranslate& Translator() {
    // Built once; static initialisation is thread-safe, and the object is only read afterwards.
    static const StrTranslate translator = [] {
        StrTranslate t('X', 'A');
        t.SetTranseChars("/\\:*?\"<>|$");
        return t;
    }();
    return translator;
}

} // namespace

std::string COVRTPath::ToFileName(const std::string& text) {
    return Translator().TranslateTo(text);
}

std::string COVRTPath::FromFileName(const std::string& text) {
    return Translator().TranslateFrom(text);
}

std::string COVRTPath::GetFileExt(int dataType) {
    switch (dataType) {
    case 1:
    case 2:
        return ".ort";
    case 4:
        return ".oat";
    case 8:
        return ".omt";
    case 32:
        return ".cdp";
    case 64:
        return ".stp";
    case 128:
        return ".nf";
    case 256:
        return ".tt";
    default:
        return ".txt";
    }
}

std::string COVRTPath::GetRtbFileName(const std::string& device, const std::string& tableName,
                                      const std::string& vrf, int dataType) {
    std::string name = ToFileName(device) + "$" + ToFileName(vrf);
    // Device r1, an empty vrf, table t and type 1 give r1$$t.ort, and ParseRtbFileName gets the
    // empty vrf back from between the two separators.
    if (dataType != 0)
        return name + "$" + ToFileName(tableName) + GetFileExt(dataType);
    // The joining $ is there in any case, so back() is valid. An empty vrf leaves it last, and r1$
    // becomes r1.txt.
    if (name.back() == '$')
        name.pop_back();
    return name + ".txt";
}

bool COVRTPath::ParseRtbFileName(const char* fileName, std::string& device, std::string& tableName,
                                 std::string& vrf) {
    if (!fileName)
        return false;
    std::string name = fileName;
    std::string::size_type first = name.find('$');
    if (first == std::string::npos)
        return false;
    device = FromFileName(name.substr(0, first));
    std::string::size_type dot = name.rfind('.');
    // A dot at 0 is refused because dot - 1 below would wrap round.
    if (dot == std::string::npos || dot == 0)
        return false;
    std::string::size_type last = name.rfind('$', dot - 1);
    if (last == std::string::npos)
        return false;
    if (last == first) {
        tableName = FromFileName(name.substr(first + 1, dot - first - 1));
        return true;
    }
    vrf = FromFileName(name.substr(first + 1, last - first - 1));
    tableName = FromFileName(name.substr(last + 1, dot - last - 1));
    return true;
}

int COVRTPath::GetRTTotalNumber(const std::string& text) {
    std::string::size_type pos = text.find("Total");
    if (pos == std::string::npos)
        return 0;
    pos += 5;
    int total = 0;
    for (int taken = 0; taken < 2; ++taken) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        std::string::size_type end = text.find(' ', pos);
        if (pos >= text.size() || end == std::string::npos)
            break;
        long value = std::strtol(text.substr(pos, end - pos).c_str(), nullptr, 10);
        // Each number is held within 100000000 either way, so the sum of two fits an int.
        total += static_cast<int>(std::clamp(value, -100000000L, 100000000L));
        pos = end;
    }
    return total;
}
