#pragma once
// The records an owner-drawn control or menu item receives: how large an item is (measure) and what to draw
// where in which state (draw). The item data is whatever the owner attached to the item.

#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {

class CDC;
class CWnd;

// Kinds of owner-drawn items.
constexpr uint32_t ODT_MENU = 1;
constexpr uint32_t ODT_LISTBOX = 2;
constexpr uint32_t ODT_COMBOBOX = 3;
constexpr uint32_t ODT_BUTTON = 4;

// What changed (itemAction).
constexpr uint32_t ODA_DRAWENTIRE = 0x1;
constexpr uint32_t ODA_SELECT = 0x2;
constexpr uint32_t ODA_FOCUS = 0x4;

// The item's state (itemState).
constexpr uint32_t ODS_SELECTED = 0x1;
constexpr uint32_t ODS_GRAYED = 0x2;
constexpr uint32_t ODS_DISABLED = 0x4;
constexpr uint32_t ODS_CHECKED = 0x8;
constexpr uint32_t ODS_FOCUS = 0x10;
constexpr uint32_t ODS_DEFAULT = 0x20;
// The selection field of a combo box rather than an entry of its list.
constexpr uint32_t ODS_COMBOBOXEDIT = 0x1000;

struct MEASUREITEMSTRUCT {
    uint32_t CtlType = 0;
    uint32_t CtlID = 0;
    uint32_t itemID = 0;
    uint32_t itemWidth = 0;
    uint32_t itemHeight = 0;
    uintptr_t itemData = 0;
};

struct DRAWITEMSTRUCT {
    uint32_t CtlType = 0;
    uint32_t CtlID = 0;
    uint32_t itemID = 0; // (uint32_t)-1 for a combo box's empty selection field
    uint32_t itemAction = ODA_DRAWENTIRE;
    uint32_t itemState = 0;
    CWnd* hwndItem = nullptr; // the control, null for a menu item
    CDC* hDC = nullptr;       // borrowed for the call
    CRect rcItem;
    uintptr_t itemData = 0;
};

} // namespace vexa::ui
