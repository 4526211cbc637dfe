#pragma once
// The drawing passes' own state: the group-site pass (its phase and the components it redraws), the blink
// list, the freehand curve style and whether the paint is for the aerial view. The lists borrow the page's
// components. Private to the page.

#include "graphics/drawtool/draw_context.h"
#include "graphics/map/component_list.h"

#include <unordered_set>

class CCompBase;

class PageDrawing {
public:
    void AddBlink(CCompBase* comp) {
        blinkList.push_back(comp);
        blinkSet.insert(comp);
    }
    void NoBlink() {
        blinkList.clear();
        blinkSet.clear();
    }
    // Forgets the blink list and the group (the components are about to go).
    void ForgetComponents() {
        NoBlink();
        groupSiteList.clear();
        groupSiteSet.clear();
    }

    // 0 no group, 1 the group is being gathered or skipped by the passes, 2 the group-site pass runs.
    int groupSitePhase = 0;
    CComponentList groupSiteList;
    std::unordered_set<CCompBase*> groupSiteSet;
    CComponentList blinkList;
    std::unordered_set<CCompBase*> blinkSet;
    CDrawContext curveStyle;
    int drawInAerialView = 0;
};
