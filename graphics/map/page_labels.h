#pragma once
// The page's labels and their placement: the label passes of a paint (plain, intelligent and printed),
// their priority order, the placements they keep while the page has settled, and the forgetting of
// placements after an edit. What the passes share within a paint: the labels of the current screen pass in
// drawing order, the devices and links the paint drew (by id), the labels that may be drawn, and the page's
// label display settings. Every pointer but the settings is borrowed from the page's components. The part
// reads the page it belongs to (its list, store, view and settings, and what the drawing passes answer).
// Private to the page.

#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"
#include "platform/ui/gdi/types.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CCompBase;
class CCompLabel;
class CNetMap;
class ComponentStore;
class PageDrawing;
struct SettledLabelPasses;

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui

class PageLabels {
public:
    // The page, its store and its drawing part are borrowed and outlive the part. The drawing part may be
    // built after this one: it is first asked for by a paint.
    PageLabels(CNetMap& page, ComponentStore& store, PageDrawing& drawing)
        : m_page(page), m_store(store), m_drawing(drawing) {}
    PageLabels(const PageLabels&) = delete;
    PageLabels& operator=(const PageLabels&) = delete;

    // The label display settings, made on first use.
    CPortLabelCtrl* PortLabelCtrl();
    // Forgets what the last paint listed (the components are about to go).
    void ForgetPaint();
    // Repaints the label's area in a scroll view, without erasing.
    void InvalidateLabelArea(vexa::ui::CWnd* wnd, CCompLabel* label);

    // ---- label passes (page_labels_draw.cpp)
    int DrawDeviceLabel(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool);
    int DrawLinkLabel(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly);
    int IntelliDrawLineLabel(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool);
    void DrawLineLabel(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool);
    void BuildLableList(double zoom, short mode, bool selectedOnly, CLabelPassList& out);
    void BuildLableListforPrint(double zoom, short mode, bool selectedOnly, CLabelPassList& out);
    void BuildLableListtoCompute(double zoom, short mode, bool selectedOnly, std::vector<CCompLabel*>& out);
    void ComputeLabelRect(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly);
    // The label filter of the label passes; null when the component does not take part.
    CCompLabel* LabelForPass(CCompBase* comp, double zoom, bool selectedOnly);
    // The box a label may cover in any direction: its rectangles' union, squared upwards when wide.
    static vexa::ui::CRect LabelPlacementBox(CCompLabel* label, double zoom);

    // ---- forgetting placements (page_labels_draw.cpp)
    void NoteLabelPlacing(CCompLabel* label);
    void InvalidLabelRect();
    void InvalidPlacedLabelRect();
    void InvalidFixedLabel();

    // ---- label passes of a settled page (page_labels_settle.cpp)
    bool IsLabelPaintSettled() const;
    // At the start of a paint: whether its label passes may be kept, and drawn from the kept ones.
    void BeginLabelPaint(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool aerialView);
    // At the end of a paint: whether the page has settled, and what the paint left for the next to compare.
    void EndLabelPaint(vexa::ui::CDC* dc, double zoom, short mode);
    // The screen label pass of the current group-site phase: drawn from the kept one where the page has
    // settled, else listed, placed and drawn, and kept when the paint keeps its passes.
    void DrawScreenLabelPass(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool glue);

    CLabelPassList labelsToDraw;
    std::unordered_map<int, CCompBase*> devicesToDraw;
    std::unordered_map<int, CCompBase*> linksToDraw;
    std::unordered_map<int, CCompLabel*> possibleLabels;
    std::unique_ptr<CPortLabelCtrl> portLabelCtrl;
    // What the last screen paint's label passes produced, drawn again without searching while nothing
    // changes (page_labels_settle.cpp).
    struct SettledFree {
        void operator()(SettledLabelPasses* passes) const;
    };
    std::unique_ptr<SettledLabelPasses, SettledFree> settled;
    // The labels that may hold a placement (page_labels_draw.cpp), as components taken while alive: a
    // label the page let go is then only compared, never converted. None until the page first forgets.
    std::optional<std::unordered_set<CCompBase*>> placed;
    // Whether anything the label passes read changed since the last paint began; set by the page's
    // NoteChange and by its store, cleared as a paint ends.
    bool changedSincePaint = true;

private:
    CNetMap& m_page;
    ComponentStore& m_store;
    // The page's drawing part: its group, blink list, viewport test and candidates.
    PageDrawing& m_drawing;
};
