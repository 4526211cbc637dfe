// Map pages read from files, then shown as the viewer shows them: the default note added and the device
// labels arranged, painted in a view at three zooms and as a printed whole, and hit-tested at points of the
// view, as the pointer passing over it and a click on a device hit it.
#include "fuzz/page_file_setup.h"
#include "graphics/kinds.h"
#include "graphics/map/net_map.h"
#include "platform/docengine/document.h"
#include "platform/ui/gdi/dc.h"

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

using vexa::ui::CPoint;
using vexa::ui::CRect;

// The font library keeps what it looked up for the life of the process, as the test programs know too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Rich texts render through a hidden editor widget, which needs the widget application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!page_fuzz::WriteInput(data, size))
        return 0;
    CNetMap page;
    page.SetFullName(page_fuzz::PagePath());
    if (!page.LoadHead())
        return 0;
    if (page.GetStatus() == vexa::docengine::Document::kHeadLoaded) {
        page.Load();
        page.AddDefaultMapNote();
    }
    page.RearrangeDeviceLabels(false);

    const CRect view(0, 0, 160, 120);
    QImage image(view.Width(), view.Height(), QImage::Format_ARGB32_Premultiplied);
    vexa::ui::CDC dc(&image);
    for (const double zoom : {1.0, 0.25, 3.0}) {
        // What the view does at a change of zoom, then at its paint.
        page.SetActiveZoom(zoom);
        page.InvalidLabelRect();
        page.InvalidDrawnState();
        page.InvalidFixedLabel();
        page.SetVisualRect(view);
        page.OnDraw(&dc, 0, Code(DrawMode::Screen), false, true, false);
        for (const CPoint at : {CPoint(20, 15), CPoint(80, 60), CPoint(150, 110)}) {
            page.OnPassComponent(at);
            page.GetHittedDevice(at);
        }
    }
    page.SetVisualRect(CRect());
    page.OnDraw(&dc, 0.1, Code(DrawMode::Print), false, true, false);
    return 0;
}
