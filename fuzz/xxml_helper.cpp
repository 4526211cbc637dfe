// Loads a document, reads texts and attributes along a few paths and writes the document back.
#include "core/text/xxml_helper.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The copy adds the terminating zero that c_str() needs, since the input need not have one; a
    // zero byte inside the input ends the document there.
    const std::string xml(reinterpret_cast<const char*>(data), size);
    CXXmlHelper helper;
    if (!helper.LoadXml(xml.c_str()))
        return 0;
    for (const char* path : {"response", "response result", "root item", "a b c", "*"}) {
        std::string text;
        int number = 0;
        std::vector<std::string> texts;
        std::vector<int> numbers;
        helper.GetNodeValue(path, text);
        helper.GetNodeValue(path, number);
        helper.GetNodeValue(path, texts);
        helper.GetNodeValue(path, numbers);
        // text and number still hold what the value lookups left, so the attribute overloads can
        // also run with outputs that are not empty.
        helper.GetNodeAttr(path, "name", text);
        helper.GetNodeAttr(path, "id", number);
        helper.GetNodeAttr(path, "name", texts);
    }
    (void)helper.str("");
    return 0;
}
