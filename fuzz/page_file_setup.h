// What the page fuzz targets share: the libraries' component classes registered once, no message boxes,
// and a scratch folder to write each input to, since a page reads from its file.
#pragma once

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/module/graphics_module.h"
#include "mapwidget/module/vexa_widget_module.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace page_fuzz {

// No message boxes while fuzzing: every box answers OK.
class Silent : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest&) override { return vexa::ui::IDOK; }
};

// The base record standing in for a factory row whose class is not built.
inline CCompBase* MakeBaseRecord(int16_t code) {
    auto* c = new CCompBase(code);
    if (const ComponentFactoryRow* row = FindComponentFactoryRow(code)) {
        c->SetBaseType(row->baseType);
        if (row->carriedCode)
            c->SetType(row->carriedCode);
    }
    return c;
}

// The path each input is written to, in a private folder made at the first call, which also registers the
// library's own creators, the widget library's highlight classes, and the base record for rows whose class
// is not there.
inline const std::string& PagePath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/map-page-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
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
                RegisterComponentCreator(row->className, &MakeBaseRecord);
            delete made;
        }
        return pattern + "/page.vexa";
    }();
    return path;
}

inline bool WriteInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(PagePath().c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace page_fuzz
