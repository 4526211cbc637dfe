// Reads the input as RTF (or plain text), writes the document back and reads that again: the text must
// survive the writer.
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexa::ui::rtf;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Document doc = ReadRtf(input);
    if (doc.paragraphs.empty())
        std::abort();
    (void)HyperlinkTarget(input);
    const std::string written = WriteRtf(doc);
    const Document again = ReadRtf(written);
    if (LooksLikeRtf(input) && again.PlainText() != doc.PlainText())
        std::abort();
    return 0;
}
