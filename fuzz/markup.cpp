// Parses a document, then walks the cursor over every element, its data and its attributes.
#include "platform/markup/markup.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Visit(CMarkup& xml) {
    (void)xml.GetTagName();
    (void)xml.GetData();
    for (const std::string& name : xml.GetAttribNams()) {
        (void)xml.GetAttrib(name);
        int value = 0;
        xml.GetAttrib(name.c_str(), value);
    }
    for (int i = 0; !xml.GetAttribName(i).empty(); ++i) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMarkup xml;
    if (!xml.SetDoc(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    (void)xml.IsWellFormed();
    (void)xml.GetElemNames();
    // Depth-first without recursion: deep documents must not overflow the harness's own stack.
    int depth = 0;
    while (true) {
        if (xml.FindElem()) {
            Visit(xml);
            xml.IntoElem();
            ++depth;
        } else if (depth > 0) {
            xml.OutOfElem();
            --depth;
        } else {
            break;
        }
    }
    // Typed reads of the first elements' children, as the map readers do them.
    xml.ResetPos();
    if (xml.FindElem() && xml.IntoElem()) {
        xml.SavePos();
        std::string text;
        int i = 0;
        long l = 0;
        long long ll = 0;
        double d = 0;
        bool b = false;
        xml.GetData(nullptr, text);
        xml.GetData(nullptr, i);
        xml.GetData(nullptr, l);
        xml.GetData(nullptr, ll);
        xml.GetData(nullptr, d);
        xml.GetData(nullptr, b);
        xml.RestorePos();
    }
    (void)xml.GetDoc();
    return 0;
}
