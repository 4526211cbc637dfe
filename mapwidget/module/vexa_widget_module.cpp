/*
 * Turns a constant table of tag and creator pairs into live entries of the tag registry.
 * InitVexaWidget makes one registration object per table row and keeps them in a vector inside a
 * function-local static; ExitVexaWidget destroys them. The vector doubles as the initialised flag:
 * while it holds anything a further start-up returns early, and once cleared the table can be
 * registered again.
 */
#include "mapwidget/module/vexa_widget_module.h"

#include "mapwidget/category/bgp_back_color_category.h"
#include "mapwidget/category/bgp_labels_visible_ctrler.h"
#include "mapwidget/category/device_color_categories.h"
#include "mapwidget/category/highlight_bgp_linkline_category.h"
#include "mapwidget/category/if_rate_category.h"
#include "mapwidget/category/link_color_categories.h"
#include "mapwidget/category/rt_change_num_back_color_category.h"
#include "mapwidget/category/stp_color_category.h"

#include <memory>
#include <vector>

namespace {

// Both values come from the class itself, so a class listed in the table needs an accessible kTag
// and a static CreateIOObj whose type fits the entry's creator.
template <class T> constexpr IOObjTagEntry Row() {
    return {T::kTag, &T::CreateIOObj};
}

constexpr IOObjTagEntry kTagEntries[] = {
    Row<CBgpBackColorCategory>(),
    Row<CBgpBackColorCategoryBackGround>(),
    Row<CBGPDeviceLabelsVisibleCtrler>(),
    Row<CBGPLinkLabelsVisibleCtrler>(),
    Row<CDeviceListColorCategory>(),
    Row<CHighlightBGPLinklineCategory>(),
    Row<CIfRateCategory>(),
    Row<CMmLinkLineBackColorCategory>(),
    Row<CMvLinkLineBackColorCategory>(),
    Row<CRtChangeNumBackColorCategory>(),
    Row<CRtHopBackColorCategory>(),
    Row<CRpLinkLineBackColorCategory>(),
    Row<CLinkGroupLinkLineBackColorCategory>(),
    Row<CSiteHighlightColorCategory>(),
    Row<CVLANColorCategory>(),
    Row<CVoiceVLANColorCategory>(),
    Row<CStpColorCategory>(),
};

struct Registrations {
    Registrations() {
        // The registry is made first so that it outlives these registrations at process exit.
        IOObjCreateEntries::Instance();
    }
    ~Registrations() { Clear(); }
    // Pops from the back one by one, because clearing a vector promises no order in which its
    // elements are destroyed.
    void Clear() {
        while (!tags.empty())
            tags.pop_back();
    }
    std::vector<std::unique_ptr<IOObjAutoRegister>> tags;
};

Registrations& State() {
    static Registrations state;
    return state;
}

} // namespace

std::span<const IOObjTagEntry> VexaWidgetTagEntries() {
    return kTagEntries;
}

void InitVexaWidget() {
    Registrations& state = State();
    if (!state.tags.empty())
        return;
    for (const IOObjTagEntry& entry : kTagEntries)
        state.tags.push_back(std::make_unique<IOObjAutoRegister>(entry.tag, entry.creator));
}

void ExitVexaWidget() {
    State().Clear();
}
