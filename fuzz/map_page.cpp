// Map page files, XML and line text: the head read, the body read, then what was read written as XML and
// read back. Components are read with the base record of every row of the factory.
#include "graphics/comp/comp_base.h"
#include "graphics/map/component_factory.h"
#include "graphics/map/map_page_ui.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_xml.h"
#include "platform/markup/markup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The window side of the page: no windows and no message boxes here.
vexa::ui::WndHandle WindowHandleOf(vexa::ui::CWnd*) {
    return vexa::ui::kNullWnd;
}
void PostWindowMessage(vexa::ui::WndHandle, uint32_t, uintptr_t) {}
void SendWindowMessage(vexa::ui::WndHandle, uint32_t, uintptr_t) {}
void ShowPageLoadMessage(const std::string&) {}
void CCompBase::OnDraw(vexa::ui::CDC*, double, short) {}
void CCompBase::OnOpenURL() {}

namespace {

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
        for (const ComponentFactoryRow& row : ComponentFactoryRows())
            RegisterComponentCreator(row.className, &MakeComponent);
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
