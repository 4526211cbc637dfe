/*
 * Turns the raw bytes of a stored data file into UTF-8 text with CR LF line ends, then cuts such
 * text into data and note. The encoding is settled before the line ends are touched, since a
 * UTF-16 line end is not a single byte. Splitting comes last, because the separator itself
 * contains CR LF and is not found in text that still has lone LFs.
 */
#include "mapviewer/data/map_data_text.h"

#include "core/text/legacy_text.h"
#include "platform/ui/richtext/rtf_code_page.h"

#include <fstream>

namespace map_data {

std::string NormaliseLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\r')
            continue;
        // Looks back at the input, not at out: in "a\r\r\nb" the first CR is dropped, the second
        // stays and LF gets no extra CR, giving "a\r\nb".
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += c;
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            out += '\n';
    }
    return out;
}

std::string DataFileTextFromBytes(std::string_view bytes) {
    // A byte order mark names the encoding.
    if (bytes.starts_with("\xFF\xFE"))
        return NormaliseLineEnds(LegacyTextToUtf8(bytes.substr(2), "UTF-16LE"));
    if (bytes.starts_with("\xFE\xFF"))
        return NormaliseLineEnds(LegacyTextToUtf8(bytes.substr(2), "UTF-16BE"));
    // The mark is dropped but not taken as proof: the remaining bytes must still pass the UTF-8
    // check or they are read as the legacy code page.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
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
    // The last block is usually short, so read fails while gcount is still positive; without the
    // second test that tail would be lost.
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
