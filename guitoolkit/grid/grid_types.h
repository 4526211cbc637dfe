#pragma once
// The records and numbers the grid control shares with its owner and its in-place editors: cell state bits,
// the item record, the notification records and their codes.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/notify.h"

#include <cstdint>
#include <string>

// Notification codes of NM_GRIDCELL (the system's common and list-view values).
constexpr uint32_t NM_CLICK = static_cast<uint32_t>(-2);
constexpr uint32_t NM_DBLCLK = static_cast<uint32_t>(-3);
constexpr uint32_t NM_RCLICK = static_cast<uint32_t>(-5);
constexpr uint32_t LVN_ITEMCHANGING = static_cast<uint32_t>(-100);
constexpr uint32_t LVN_ITEMCHANGED = static_cast<uint32_t>(-101);
constexpr uint32_t LVN_BEGINLABELEDIT = static_cast<uint32_t>(-105);
constexpr uint32_t LVN_ENDLABELEDIT = static_cast<uint32_t>(-106);

// Messages and keys the grid handles that the window layer does not name.
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
// wParam: the font (a const vexa::ui::CFont*, borrowed for the call; null for the default GUI font).
constexpr uint32_t WM_SETFONT = 0x0030;
// Answers the grid's own font as a const vexa::ui::CFont*.
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t VK_F3 = 0x72;
constexpr uint32_t VK_F5 = 0x74;

// Cell state bits.
constexpr int CELL_FOCUSED = 0x01;
constexpr int CELL_SELECTED = 0x02;
constexpr int CELL_EDITING = 0x04;
constexpr int CELL_READONLY = 0x08;
constexpr int CELL_FIXED = 0x10;
constexpr int CELL_FIXEDROW = 0x20;
constexpr int CELL_FIXEDCOL = 0x40;

// A cell colour that stands for its default cell's colour.
constexpr vexa::ui::COLORREF CLR_DEFAULT = 0xFF000000;

// GV_ITEM mask bits.
constexpr uint32_t GVIF_TEXT = 0x01;
constexpr uint32_t GVIF_IMAGE = 0x02;
constexpr uint32_t GVIF_STATE = 0x08;
constexpr uint32_t GVIF_BKCLR = 0x10;
constexpr uint32_t GVIF_FGCLR = 0x20;
constexpr uint32_t GVIF_FORMAT = 0x40;

// Which rows take part in auto-sizing.
constexpr int GVS_HEADER = 1;
constexpr int GVS_DATA = 2;
constexpr int GVS_BOTH = 3;

// Grid line kinds.
constexpr int GVL_NONE = 0;
constexpr int GVL_HORZ = 1;
constexpr int GVL_VERT = 2;
constexpr int GVL_BOTH = 3;

// Column value types.
constexpr int GVT_TEXT = 0;
constexpr int GVT_INT = 1;
constexpr int GVT_REAL = 2;
constexpr int GVT_PASSWORD = 3;

// The child id of the in-place editor and the owner's edit request for columns of edit type 6.
constexpr uint32_t IDC_INPLACE_CONTROL = 8;
constexpr uint32_t GVN_EDITREQUEST = 101;

// The timer that scrolls while a selection is dragged outside the window.
constexpr uint32_t kGridAutoScrollTimer = 513;
constexpr uint32_t kGridAutoScrollMs = 25;

struct GV_ITEM {
    int row = 0;
    int col = 0;
    uint32_t mask = 0;
    int state = 0;
    uint32_t nFormat = 0;
    int iImage = -1;
    vexa::ui::COLORREF crBkClr = CLR_DEFAULT;
    vexa::ui::COLORREF crFgClr = CLR_DEFAULT;
    uintptr_t lParam = 0; // the application's; the grid neither reads nor writes it
    std::string szText;
};

// WM_NOTIFY payload the grid sends its owner.
struct NM_GRIDCELL {
    vexa::ui::NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

// WM_NOTIFY payload an in-place editor sends the grid when it ends (code LVN_ENDLABELEDIT).
struct GV_EDITNOTIFY {
    vexa::ui::NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
    uint32_t nLastKey = 0;
    std::string strText;
};
