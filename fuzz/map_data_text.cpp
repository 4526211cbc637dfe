// Reads the input as a stored device data file: every line of the text must end in CR LF, the text must be
// UTF-8, and splitting it at the note separator must give back the text around the first separator.
#include "mapviewer/data/map_data_text.h"
#include "platform/ui/richtext/rtf_code_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text = map_data::DataFileTextFromBytes(input);
    if (!vexa::ui::rtf::IsValidUtf8(text))
        std::abort();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            std::abort();
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            std::abort();
    }
    if (map_data::NormaliseLineEnds(text) != text)
        std::abort();
    std::string body;
    std::string note;
    map_data::SplitDataText(text, body, note);
    const std::size_t at = text.find(map_data::kNoteSeparator);
    const std::string joined =
        at == std::string::npos ? body : body + std::string(map_data::kNoteSeparator) + note;
    if (joined != text || body.find(map_data::kNoteSeparator) != std::string::npos)
        std::abort();
    return 0;
}
