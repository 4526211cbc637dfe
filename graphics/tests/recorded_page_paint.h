#pragma once
// A screen paint of a page on a recording context: the calls it made, the labels it listed to draw and the
// possible labels, for comparing two pages that should paint alike.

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

} // namespace vexa::test
