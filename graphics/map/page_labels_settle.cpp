// Screen label passes of a settled page.
//
// A label pass reads the page (its list, extents, flags, label fields and settings, the view) and the
// places the labels were left in by the pass before; a pass that moves labels changes what the next one
// finds, so an unchanged page alone does not make a pass repeat itself. A page has settled when a paint ran
// with nothing changed since the paint before and every label pass of it left each label, the lists and the
// drawing exactly as the paint before did: that paint's passes are then a fixed point, and the next paint
// with nothing changed since draws the kept places without searching. Any change, or a pass that comes out
// differently, ends it.
//
// "Nothing changed" is the paint's key (the page settings the passes read, the view, the zoom and the
// context's scaling) with no change since the paint before: the page's store hears of every change of its
// list and components (label fields, flags and polygons included) and the label settings note their own. What
// the passes derive from the rest of the page in the same paint (the drawn devices and links, the group-site
// list) is compared before a kept pass is drawn again.

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

using vexa::ui::CDC;
using vexa::ui::CRect;
using vexa::ui::CSize;

struct SettledLabelPasses {
    struct Key {
        double zoom = 0, activeZoom = 0;
        CRect view;
        short mode = 0;
        int intelligent = 0, netMapType = 0;
        bool monitoring = false, labelsChanged = false;
        CSize windowExt, viewportExt;
        int dpi = 0;
        std::vector<std::pair<uint32_t, bool>> layers; // each layer's visibility at the active zoom
        bool operator==(const Key&) const = default;
    };
    struct Label {
        CCompLabel* label = nullptr;
        CCompLabel::DrawPlace place;
        CCompLabel::PassState state; // as the pass left it
        bool operator==(const Label&) const = default;
    };
    // What the pass of one group-site phase started from and produced.
    struct Pass {
        bool kept = false;
        std::vector<std::pair<int, CCompBase*>> devices, links; // drawn before the pass, by id
        std::vector<CCompBase*> group;
        std::vector<Label> labels;
        std::unordered_map<int, CCompLabel*> possible;
        bool operator==(const Pass&) const = default;
    };

    Key key;
    bool keySet = false;
    bool settled = false;
    // The paint under way: its passes are kept; kept passes may be drawn again; every pass so far came out
    // as the kept one; every pass so far was drawn from the kept one; the phases that ran.
    bool keeping = false;
    bool replay = false;
    bool allSame = false;
    bool replayedSoFar = false;
    bool ran[3] = {};
    Pass passes[3];
};

void PageLabels::SettledFree::operator()(SettledLabelPasses* passes) const {
    delete passes;
}

namespace {

std::vector<std::pair<int, CCompBase*>> Sorted(const std::unordered_map<int, CCompBase*>& drawn) {
    std::vector<std::pair<int, CCompBase*>> out(drawn.begin(), drawn.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

bool PageLabels::IsLabelPaintSettled() const {
    return settled && settled->keeping && settled->settled;
}

void PageLabels::BeginLabelPaint(CDC* dc, double zoom, short mode, bool selectedOnly, bool aerialView) {
    if (!settled)
        settled.reset(new SettledLabelPasses);
    SettledLabelPasses& s = *settled;
    // Printing, selected-only and aerial paints, and blinking components drawn over the passes, are not
    // kept; they also end a settled state, as they leave labels otherwise than a screen paint does.
    // Taken at every paint, so that a change before a paint that is not kept is not seen by a later one.
    const bool settingsChanged = PortLabelCtrl()->TakeChanged();
    s.keeping = m_page.IsIntelligentZoom() && !selectedOnly && !aerialView && mode != Code(DrawMode::Print) &&
                !dc->IsPrinting() && m_drawing.blinkList.empty();
    if (!s.keeping) {
        *settled = SettledLabelPasses{};
        return;
    }
    SettledLabelPasses::Key key;
    key.labelsChanged = m_page.IsDeviceLabelsChanged();
    key.zoom = zoom;
    key.activeZoom = m_page.GetActiveZoom();
    key.view = m_page.GetVisualRect();
    key.mode = mode;
    key.intelligent = m_page.IsIntelligentZoom();
    key.netMapType = m_page.GetNetMapType();
    key.monitoring = m_page.IsMonitoring();
    key.windowExt = dc->GetWindowExt();
    key.viewportExt = dc->GetViewportExt();
    key.dpi = dc->GetDeviceCaps(vexa::ui::LOGPIXELSY);
    key.layers.reserve(m_page.GetLayerList().size());
    for (const auto& layer : m_page.GetLayerList())
        key.layers.emplace_back(layer->GetLayerID(), layer->IsVisiable(m_page.GetActiveZoom()));
    const bool unchanged = s.keySet && key == s.key && !changedSincePaint && !settingsChanged;
    s.key = std::move(key);
    s.replay = unchanged && s.settled;
    s.allSame = unchanged;
    s.replayedSoFar = true;
    std::fill(std::begin(s.ran), std::end(s.ran), false);
}

void PageLabels::EndLabelPaint(CDC*, double, short) {
    // The paint's own changes are what the next paint compares its passes with.
    changedSincePaint = false;
    if (!settled || !settled->keeping)
        return;
    SettledLabelPasses& s = *settled;
    for (int phase = 0; phase < 3; ++phase)
        if (!s.ran[phase] && s.passes[phase].kept) {
            s.passes[phase] = {};
            s.allSame = false;
        }
    s.settled = s.allSame;
    s.key.labelsChanged = m_page.IsDeviceLabelsChanged();
    s.keySet = true;
}

void PageLabels::DrawScreenLabelPass(CDC* dc, double zoom, short mode, bool selectedOnly, bool glue) {
    // What the pass does to its own labels is compared below, not noted as a change of the page.
    struct Muted {
        ComponentStore& store;
        explicit Muted(ComponentStore& s) : store(s) { store.SetMuted(true); }
        ~Muted() { store.SetMuted(false); }
    } muted(m_store);
    SettledLabelPasses* s = settled && settled->keeping ? settled.get() : nullptr;
    const int phase = std::clamp(m_drawing.groupSitePhase, 0, 2);
    SettledLabelPasses::Pass fresh;
    if (s) {
        s->ran[phase] = true;
        fresh.devices = Sorted(devicesToDraw);
        fresh.links = Sorted(linksToDraw);
        if (phase != 0)
            fresh.group.assign(m_drawing.groupSiteList.begin(), m_drawing.groupSiteList.end());
        SettledLabelPasses::Pass& kept = s->passes[phase];
        if (s->replay && s->replayedSoFar && kept.kept && fresh.devices == kept.devices &&
            fresh.links == kept.links && fresh.group == kept.group) {
            // The pass's list as the search would leave it.
            labelsToDraw.clear();
            for (const SettledLabelPasses::Label& each : kept.labels)
                labelsToDraw.Add(each.label);
            for (const SettledLabelPasses::Label& each : kept.labels) {
                each.label->DrawPlaced(dc, zoom, mode, each.place, true);
                each.label->SetDrawnState(each.state.drawn);
                if (glue)
                    each.label->DrawGluePoints(dc, zoom);
            }
            return;
        }
        // The passes before in this paint were drawn from the kept ones, which left the labels as the last
        // paint ended; a searching pass starts from where the pass before it left them.
        if (s->replay && s->replayedSoFar)
            for (int before = phase - 1; before >= 0; --before)
                if (s->ran[before] && s->passes[before].kept) {
                    for (const SettledLabelPasses::Label& each : s->passes[before].labels)
                        each.label->SetPassState(each.state);
                    break;
                }
        s->replayedSoFar = false;
    }

    labelsToDraw.clear();
    BuildLableList(zoom, mode, selectedOnly, labelsToDraw);
    std::vector<CCompLabel::DrawPlace> places;
    places.reserve(s ? labelsToDraw.size() : 0);
    bool keepable = s != nullptr;
    for (CCompLabel* label : labelsToDraw) {
        if (typeid(*label) == typeid(CCompLabel)) {
            CCompLabel::DrawPlace place = label->PlaceForDraw(dc, zoom, mode);
            label->DrawPlaced(dc, zoom, mode, place);
            if (keepable)
                places.push_back(place);
        } else {
            // A label class that draws itself otherwise cannot be drawn again from a kept place.
            label->OnDraw(dc, zoom, mode);
            keepable = false;
        }
        if (glue)
            label->DrawGluePoints(dc, zoom);
    }
    if (!s)
        return;
    if (!keepable) {
        s->passes[phase] = {};
        s->allSame = false;
        return;
    }
    // A label's search may touch the polygons of labels placed before it, so the states are taken once the
    // pass is over.
    fresh.kept = true;
    fresh.labels.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        fresh.labels.push_back({labelsToDraw[i], places[i], labelsToDraw[i]->GetPassState()});
    fresh.possible = possibleLabels;
    SettledLabelPasses::Pass& kept = s->passes[phase];
    if (!(fresh == kept))
        s->allSame = false;
    kept = std::move(fresh);
}
