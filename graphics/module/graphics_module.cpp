/*
 * Connects the library's classes to the registries that create objects on request. Tagged-object
 * classes go in through registration objects held in one static state; component classes go in
 * through calls that hand a creator function to the component factory. InitGraphics fills both and
 * adds the map node factory. ExitGraphics takes them out again, the tags by destroying what the
 * state holds and the components by replacing the creator of each factory row with null. Both
 * functions share one flag, so a start after a shut-down registers everything anew.
 */
#include "graphics/module/graphics_module.h"

#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_icon_base.h"
#include "graphics/comp/comp_site.h"
#include "graphics/comp/comp_table.h"
#include "graphics/comp/component_factory.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/highlight/device_back_color.h"
#include "graphics/highlight/link_line_back_color.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/link/propagation_link_bezier.h"
#include "graphics/map/net_map_node_factory.h"
#include "graphics/shape/comp_button.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/shape/comp_image.h"
#include "graphics/shape/comp_simple.h"
#include "graphics/text/comp_text.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "graphics/text/rich_text.h"
#include "graphics/text/rich_text_hyperlink.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// Each tagged-object class of the library adds its row here as it joins.
constexpr IOObjTagEntry kTagEntries[] = {
    // labels
    {CPortLabelCtrl::kTag, &CPortLabelCtrl::CreateIOObj},
    // highlights
    {CDeviceBackgroundColor::kTag, &CDeviceBackgroundColor::CreateIOObj},
    {CSiteHighlightColor::kTag, &CSiteHighlightColor::CreateIOObj},
    {CLinkLineBackgroundColor::kTag, &CLinkLineBackgroundColor::CreateIOObj},
    {CLinkGroupHighlightColor::kTag, &CLinkGroupHighlightColor::CreateIOObj},
    {CLinkStyleCtrler::kTag, &CLinkStyleCtrler::CreateIOObj},
};

// What InitGraphics leaves behind for ExitGraphics to undo. Component creators are handed to the
// factory and are not recorded here.
struct Registrations {
    Registrations() {
        // The registry is made first so that it outlives these registrations at process exit.
        IOObjCreateEntries::Instance();
    }
    // Owns one registration object for each row of kTagEntries while the library is active;
    // clearing the vector ends them.
    std::vector<std::unique_ptr<IOObjAutoRegister>> tags;
    bool active = false;
};

// Building the state on first use, not at program load, keeps it independent of the order in which
// other source files initialise their statics.
Registrations& State() {
    static Registrations state;
    return state;
}

} // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and
// shows the same six rows before InitGraphics and after ExitGraphics.
std::span<const IOObjTagEntry> GraphicsTagEntries() {
    return kTagEntries;
}

void InitGraphics() {
    Registrations& state = State();
    // Without this check a second call would append the six tag registrations again, leaving
    // twelve in the vector.
    if (state.active)
        return;
    state.active = true;
    // The registration lasts as long as its object, so the pointer must be kept in the state and
    // not dropped at the end of the statement.
    for (const IOObjTagEntry& entry : kTagEntries)
        state.tags.push_back(std::make_unique<IOObjAutoRegister>(entry.tag, entry.creator));

    // links
    RegisterComponentCreator("CLinkLine", [](int16_t) -> CCompBase* { return new CLinkLine(0); });
    // Each creator in this function returns a new object and keeps no pointer to it, so the object
    // belongs to whoever asked for it. A creator whose int16_t has no name ignores the code it is
    // given; one that names it passes it to the constructor, as CCompDevice does below.
    RegisterComponentCreator("CLinkFlash", [](int16_t) -> CCompBase* { return new CLinkFlash(); });
    RegisterComponentCreator("CCompCurve", [](int16_t) -> CCompBase* { return new CCompCurve(); });

    // DocEngine makes map pages through the library's node factory.
    RegisterNetMapNodeFactory();

    // components
    RegisterComponentCreator("CCompDevice", [](int16_t code) -> CCompBase* { return new CCompDevice(code); });
    RegisterComponentCreator("CCompCloud", [](int16_t) -> CCompBase* { return new CCompCloud(); });
    RegisterComponentCreator("CCompCluster", [](int16_t) -> CCompBase* { return new CCompCluster(); });
    RegisterComponentCreator("CCompSite", [](int16_t) -> CCompBase* { return new CCompSite(); });
    RegisterCompBitmaps();

    // layer-2 switches
    RegisterComponentCreator("CCompSwitch", [](int16_t) -> CCompBase* { return new CCompSwitch(); });
    RegisterComponentCreator("CCompSwitchPort", [](int16_t) -> CCompBase* { return new CCompSwitchPort(); });

    // labels
    RegisterComponentCreator("CCompLabel", [](int16_t) -> CCompBase* { return new CCompLabel(); });

    // shapes, images and buttons
    RegisterComponentCreator("CCompSimple", [](int16_t code) -> CCompBase* {
        // The same code goes to the shape and to the CDrawBase attached to it, and the attaching
        // is done before the shape is returned, so no caller receives one without the other.
        auto* simple = new CCompSimple(code, {});
        simple->SetDrawBase(new CDrawBase(code));
        return simple;
    });
    RegisterComponentCreator("CCompImage", [](int16_t) -> CCompBase* { return new CCompImage(); });
    RegisterComponentCreator("CCompButton", [](int16_t) -> CCompBase* { return new CCompButton(); });

    // icons, tables and buses
    RegisterComponentCreator("CCompBus", [](int16_t) -> CCompBase* { return new CCompBus(); });
    // The table's constructor gets -1 whatever code the caller asked for.
    RegisterComponentCreator("CCompTable", [](int16_t) -> CCompBase* { return new CCompTable(-1); });
    RegisterComponentCreator("CCompBrell", [](int16_t code) -> CCompBase* { return new CCompBrell(code); });
    RegisterComponentCreator("CCompPropagation",
                             [](int16_t code) -> CCompBase* { return new CCompPropagation(code); });
    RegisterComponentCreator("CCompMp2mp", [](int16_t code) -> CCompBase* { return new CCompMp2mp(code); });
    RegisterComponentCreator("CCompProbe", [](int16_t code) -> CCompBase* { return new CCompProbe(code); });
    RegisterComponentCreator("CCompApplication",
                             [](int16_t code) -> CCompBase* { return new CCompApplication(code); });

    // curved links (the path overlay's row also takes the older code 56)
    RegisterComponentCreator("CPathLinkBezier", [](int16_t) -> CCompBase* { return new CPathLinkBezier(); });
    RegisterComponentCreator("CIllustLinkBezier",
                             [](int16_t) -> CCompBase* { return new CIllustLinkBezier(); });
    RegisterComponentCreator("CPropagationLinkBezier",
                             [](int16_t) -> CCompBase* { return new CPropagationLinkBezier(); });

    // texts
    RegisterComponentCreator("CCompText", [](int16_t) -> CCompBase* { return new CCompText(); });
    RegisterComponentCreator("CCompTextEx", [](int16_t) -> CCompBase* { return new CCompTextEx(); });
    RegisterComponentCreator("CCompTextMirel", [](int16_t) -> CCompBase* { return new CCompTextMirel(); });

    // rich texts
    RegisterComponentCreator("CCompRichText", [](int16_t) -> CCompBase* { return new CCompRichText(); });
    RegisterComponentCreator("CCompRichTextRectangle",
                             [](int16_t) -> CCompBase* { return new CCompRichTextRectangle(); });
    RegisterComponentCreator("CCompRichTextEllipse",
                             [](int16_t) -> CCompBase* { return new CCompRichTextEllipse(); });
    RegisterComponentCreator("CCompRichTextHyperlink",
                             [](int16_t) -> CCompBase* { return new CCompRichTextHyperlink(); });
}

void ExitGraphics() {
    Registrations& state = State();
    // Ends the tag registrations now, not when the static state is destroyed at process exit.
    state.tags.clear();
    // Walks the factory's own rows instead of repeating the class names, so a component added to
    // InitGraphics needs no matching line here as long as it has a row.
    for (const ComponentFactoryRow& row : ComponentFactoryRows())
        RegisterComponentCreator(row.className, nullptr);
    UnregisterNetMapNodeFactory();
    // Cleared last, so that a later InitGraphics passes its check and registers everything again.
    state.active = false;
}
