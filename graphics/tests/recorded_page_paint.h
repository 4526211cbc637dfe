#pragma once
// A screen paint of a page on a recording context: the calls it made, the labels it listed to draw and the
// possible labels, and where asked what every label holds after it, for comparing two pages that should
// paint alike.

#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/map/net_map.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa::test {

struct RecordedPagePaint {
    std::vector<std::string> calls;
    std::vector<uint32_t> labels;   // the labels to draw, in order
    std::vector<uint32_t> possible; // the possible labels, sorted
};

inline RecordedPagePaint RecordPagePaint(CNetMap& map, double zoom) {
    RecordedPagePaint out;
    auto dc = vexa::ui::CDC::CreateRecording();
    map.OnDraw(dc.get(), zoom, 1, false, false, false);
    out.calls = dc->Recorded();
    for (CCompLabel* label : map.GetLabelsToDrawn())
        out.labels.push_back(label->GetObjectID());
    for (const auto& [id, label] : map.GetPossibleLabels())
        out.possible.push_back(static_cast<uint32_t>(id));
    std::sort(out.possible.begin(), out.possible.end());
    return out;
}

// What a label holds after a paint: its place and what the label passes set on it.
struct RecordedLabelState {
    uint32_t id;
    vexa::ui::CRect rect;
    CCommonRect::Placement bound;
    bool drawn;
    float xOffset, radian;
    int visible;
    bool operator==(const RecordedLabelState&) const = default;
};

struct RecordedPageLabels : RecordedPagePaint {
    std::vector<RecordedLabelState> states; // every label of the page, in list order
};

// The paint, then every label's state, read without noting a change of the page.
inline RecordedPageLabels RecordPagePaintAndLabels(CNetMap& map, double zoom) {
    RecordedPageLabels out{RecordPagePaint(map, zoom), {}};
    for (CCompBase* comp : map.GetComponentList())
        if (const auto* label = dynamic_cast<const CCompLabel*>(comp))
            out.states.push_back({label->GetObjectID(), label->GetNormalRect(1.0),
                                  label->GetBoundRect().GetPlacement(), label->HasBeenDrawn(),
                                  label->GetXOffset(), label->GetRadian(), label->IsVisible()});
    return out;
}

} // namespace vexa::test
