#include "mapviewer/data/map_data_text.h"

#include "core/text/legacy_text.h"
#include "platform/ui/richtext/rtf_code_page.h"

#include <fstream>

namespace map_data {

std::string NormaliseLineEnds(std::string_view bytes) {
    std::string out;
    if (bytes.empty())
        return out;
    out.reserve(bytes.size() + bytes.size() / 16);
    if (bytes[0] == '\n')
        out += "\r\n";
    else
        out += bytes[0];
    if (bytes[0] == '\r' && (bytes.size() < 2 || bytes[1] != '\n'))
        out += '\n';
    for (size_t i = 1; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\r')
            continue;
        if (c == '\n' && bytes[i - 1] != '\r')
            out += '\r';
        out += c;
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            out += '\n';
    }
    return out;
}

std::string DataFileTextFromBytes(std::string_view bytes) {
    if (vexa::ui::rtf::IsValidUtf8(bytes))
        return NormaliseLineEnds(bytes);
    return NormaliseLineEnds(LegacyTextToUtf8(bytes));
}

std::string ReadDataFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    return DataFileTextFromBytes(bytes);
}

void SplitDataText(const std::string& text, std::string& data, std::string& note) {
    const size_t at = text.find(kNoteSeparator);
    if (at == std::string::npos) {
        data = text;
        note.clear();
        return;
    }
    data = text.substr(0, at);
    note = text.substr(at + kNoteSeparator.size());
}

} // namespace map_data
