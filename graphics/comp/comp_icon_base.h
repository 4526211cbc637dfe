#pragma once
// The general icon of an analysis object and the two kinds built on it (propagations and multipoint
// objects): they keep their page size when zoomed in, map only their centre back on a resize above zoom 1,
// take the proportions of their symbol when created, and rename their label with the object.

#include "graphics/comp/comp_symbol_icon.h"

#include <cstdint>

class CNetMap;
class Node;

namespace vexa::ui {
class CScrollView;
}

class CCompIconBase : public CCompSymbolIcon {
public:
    CCompIconBase(int16_t type, int16_t baseType);
    CCompIconBase(const CCompIconBase&) = default;
    CCompIconBase& operator=(const CCompIconBase&) = default;
    ~CCompIconBase() override = default;

    // Anchored at the top-left corner of the normalised rectangle, the icon takes the symbol's proportions
    // with its longer side the symbol's default size; then the symbol is set.
    virtual void Resize(vexa::ui::CRect rect, CSymbol* symbol);
    // Renames the icon and its label (when it has one), marks the page modified and repaints the label's
    // old and new area in the view.
    virtual void Update(const char* name, CNetMap* map, vexa::ui::CScrollView* view);

    Node* GetNode() { return nullptr; }
};

class CCompPropagation : public CCompIconBase {
public:
    explicit CCompPropagation(int16_t type) : CCompIconBase(type, 16) {}
    std::string GetTipName() override { return "Propagation Component"; }
};

class CCompMp2mp : public CCompIconBase {
public:
    explicit CCompMp2mp(int16_t type) : CCompIconBase(type, 17) {}
    std::string GetTipName() override { return "Mp2mp Component"; }
};

// Removes the components of the list from its head one by one, deleting each, until it is empty.
template <class ComponentList> void ClearComponetList(ComponentList& list) {
    while (!list.empty()) {
        CCompBase* comp = list.front();
        list.pop_front();
        delete comp;
    }
}
