// Map page files, XML and line text: the head read, the body read, then what was read written as XML and
// read back. Components are read by the library's own classes, and by the base record in rows whose class
// is not built; highlight objects by the graphics and widget libraries' classes.
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_xml.h"
#include "graphics/module/graphics_module.h"
#include "mapwidget/module/vexa_widget_module.h"
#include "platform/markup/markup.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// No message boxes while fuzzing: every box answers OK.
class Silent : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest&) override { return vexa::ui::IDOK; }
};

CCompBase* MakeComponent(int16_t code) {
    auto* c = new CCompBase(code);
    if (const ComponentFactoryRow* row = FindComponentFactoryRow(code)) {
        c->SetBaseType(row->baseType);
        if (row->carriedCode)
            c->SetType(row->carriedCode);
    }
    return c;
}

const std::string& Folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/map-page-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        // The library's own creators, the widget library's highlight classes, and the base record for rows
        // whose class is not there.
        InitGraphics();
        InitVexaWidget();
        static Silent silent;
        vexa::ui::UiServices::Set(&silent);
        for (int code = 0; code < 4096; ++code) {
            const ComponentFactoryRow* row = FindComponentFactoryRow(code);
            if (!row)
                continue;
            CCompBase* made = CreateComponentOfType(code);
            if (!made)
                RegisterComponentCreator(row->className, &MakeComponent);
            delete made;
        }
        return pattern;
    }();
    return folder;
}

bool Write(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Notes and texts lay out with fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/page.vexa";
    if (!Write(path, data, size))
        return 0;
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
