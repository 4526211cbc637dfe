// Reads a device or an interface property file (the first byte picks which, the rest is the file); what
// loads and saves gives a file that loads again and saves to the same bytes.
#include "core/text/legacy_text.h"
#include "fuzz/scratch_tree.h"
#include "mapwidget/property/map_property_xml.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = fuzz_support::MakeScratchFolder("property-file");
    return folder;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class Xml, class Record> void RoundTrip(const std::filesystem::path& input) {
    Record first;
    if (!Xml(input.string()).Load(first))
        return;
    const std::filesystem::path a = Folder() / "a.xml", b = Folder() / "b.xml";
    // A text that is no UTF-8 (from a damaged file marked as UTF-8) may be refused by the writer, or written
    // as it is and then read back as legacy code-page text.
    if (!Xml(a.string()).Save(first) || IsLegacyText(Slurp(a)))
        return;
    Record second;
    if (!Xml(a.string()).Load(second) || !Xml(b.string()).Save(second) || Slurp(a) != Slurp(b))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::filesystem::path input = Folder() / "input.xml";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    if (data[0] & 1)
        RoundTrip<CMapInterfacePropertyXml, InterfaceSetting>(input);
    else
        RoundTrip<CMapDevicePropertyXml, BasicDeviceProperty>(input);
    return 0;
}
