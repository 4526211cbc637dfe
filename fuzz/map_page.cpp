// Map page files, XML and line text: the head read, the body read, then what was read written as XML and
// read back. Components are read by the library's own classes, and by the base record in rows whose class
// is not built; highlight objects by the graphics and widget libraries' classes.
#include "fuzz/page_file_setup.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_xml.h"
#include "platform/markup/markup.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Notes and texts lay out with fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!page_fuzz::WriteInput(data, size))
        return 0;
    const std::string& path = page_fuzz::PagePath();
    CNetMap page;
    page.SetFullName(path);
    if (page.LoadHead() && page.Load()) {
        // What was read, written and read again in memory.
        CMarkup saved;
        NetMapXml::Write(page, saved);
        CMarkup again(saved.GetDoc());
        CNetMap copy;
        copy.SetFullName(path);
        NetMapXml::ReadBody(copy, again);
    }
    return 0;
}
