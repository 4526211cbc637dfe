#pragma once
// Records, flags and notification codes of the rich edit control, with the numbers and field layout the
// system's code already uses: character and paragraph formats with their validity masks, the edit stream
// and the resize request.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/edit_codes.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/notify.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace vexa::ui {

// ---- character format ----
constexpr uint32_t CFM_BOLD = 0x00000001;
constexpr uint32_t CFM_ITALIC = 0x00000002;
constexpr uint32_t CFM_UNDERLINE = 0x00000004;
constexpr uint32_t CFM_STRIKEOUT = 0x00000008;
constexpr uint32_t CFM_PROTECTED = 0x00000010;
constexpr uint32_t CFM_LINK = 0x00000020;
constexpr uint32_t CFM_CHARSET = 0x08000000;
constexpr uint32_t CFM_OFFSET = 0x10000000;
constexpr uint32_t CFM_FACE = 0x20000000;
constexpr uint32_t CFM_COLOR = 0x40000000;
constexpr uint32_t CFM_SIZE = 0x80000000;
constexpr uint32_t CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_STRIKEOUT | CFM_LINK;
constexpr uint32_t CFM_ALL = CFM_EFFECTS | CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_CHARSET;

constexpr uint32_t CFE_BOLD = 0x0001;
constexpr uint32_t CFE_ITALIC = 0x0002;
constexpr uint32_t CFE_UNDERLINE = 0x0004;
constexpr uint32_t CFE_STRIKEOUT = 0x0008;
constexpr uint32_t CFE_PROTECTED = 0x0010;
constexpr uint32_t CFE_LINK = 0x0020;
constexpr uint32_t CFE_AUTOCOLOR = 0x40000000;

constexpr uint32_t SCF_DEFAULT = 0x0000;
constexpr uint32_t SCF_SELECTION = 0x0001;
constexpr uint32_t SCF_WORD = 0x0002;
constexpr uint32_t SCF_ALL = 0x0004;

struct CHARFORMAT2A {
    uint32_t cbSize = sizeof(CHARFORMAT2A);
    uint32_t dwMask = 0;
    uint32_t dwEffects = 0;
    int32_t yHeight = 0; // twips
    int32_t yOffset = 0;
    COLORREF crTextColor = 0;
    uint8_t bCharSet = 0;
    uint8_t bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
    uint16_t wWeight = 0;
    int16_t sSpacing = 0;
    COLORREF crBackColor = 0;
    uint32_t lcid = 0;
    uint32_t dwReserved = 0;
    int16_t sStyle = 0;
    uint16_t wKerning = 0;
    uint8_t bUnderlineType = 0;
    uint8_t bAnimation = 0;
    uint8_t bRevAuthor = 0;
    uint8_t bReserved1 = 0;

    // Face names are UTF-8, at most 31 bytes, cut on a character boundary.
    void SetFaceName(const std::string& face) {
        LOGFONT lf;
        lf.SetFaceName(face);
        std::memcpy(szFaceName, lf.lfFaceName, sizeof szFaceName);
    }
    std::string FaceName() const { return std::string(szFaceName, strnlen(szFaceName, LF_FACESIZE)); }
};
using CHARFORMAT2 = CHARFORMAT2A;

// ---- paragraph format ----
constexpr uint32_t PFM_STARTINDENT = 0x00000001;
constexpr uint32_t PFM_RIGHTINDENT = 0x00000002;
constexpr uint32_t PFM_OFFSET = 0x00000004;
constexpr uint32_t PFM_ALIGNMENT = 0x00000008;
constexpr uint32_t PFM_TABSTOPS = 0x00000010;
constexpr uint32_t PFM_NUMBERING = 0x00000020;
constexpr uint32_t PFM_NUMBERINGSTYLE = 0x00002000;
constexpr uint32_t PFM_NUMBERINGTAB = 0x00004000;
constexpr uint32_t PFM_NUMBERINGSTART = 0x00008000;
constexpr uint32_t PFM_ALL = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING |
                             PFM_NUMBERINGSTART;

constexpr uint16_t PFA_LEFT = 1;
constexpr uint16_t PFA_RIGHT = 2;
constexpr uint16_t PFA_CENTER = 3;
constexpr uint16_t PFA_JUSTIFY = 4;

constexpr uint16_t PFN_BULLET = 1;
constexpr uint16_t PFN_ARABIC = 2;
constexpr uint16_t PFN_LCLETTER = 3;
constexpr uint16_t PFN_UCLETTER = 4;
constexpr uint16_t PFN_LCROMAN = 5;
constexpr uint16_t PFN_UCROMAN = 6;

struct PARAFORMAT2 {
    uint32_t cbSize = sizeof(PARAFORMAT2);
    uint32_t dwMask = 0;
    uint16_t wNumbering = 0;
    uint16_t wEffects = 0;
    int32_t dxStartIndent = 0;
    int32_t dxRightIndent = 0;
    int32_t dxOffset = 0;
    uint16_t wAlignment = 0;
    int16_t cTabCount = 0;
    int32_t rgxTabs[32] = {};
    int32_t dySpaceBefore = 0;
    int32_t dySpaceAfter = 0;
    int32_t dyLineSpacing = 0;
    int16_t sStyle = 0;
    uint8_t bLineSpacingRule = 0;
    uint8_t bOutlineLevel = 0;
    uint16_t wShadingWeight = 0;
    uint16_t wShadingStyle = 0;
    uint16_t wNumberingStart = 0;
    uint16_t wNumberingStyle = 0;
    uint16_t wNumberingTab = 0;
    uint16_t wBorderSpace = 0;
    uint16_t wBorderWidth = 0;
    uint16_t wBorders = 0;
};

// ---- streams ----
constexpr uint32_t SF_TEXT = 0x0001;
constexpr uint32_t SF_RTF = 0x0002;
constexpr uint32_t SFF_SELECTION = 0x8000;

// Fills (stream in) or takes (stream out) up to cb bytes, reporting the count in *pcb; nonzero stops.
using EDITSTREAMCALLBACK = uint32_t (*)(uintptr_t cookie, uint8_t* buffer, int32_t cb, int32_t* pcb);

struct EDITSTREAM {
    uintptr_t dwCookie = 0;
    uint32_t dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// ---- notifications ----
constexpr uint32_t ENM_NONE = 0x00000000;
constexpr uint32_t ENM_CHANGE = 0x00000001;
constexpr uint32_t ENM_REQUESTRESIZE = 0x00040000;
constexpr uint32_t ENM_LINK = 0x04000000;

constexpr uint32_t ENM_SELCHANGE = 0x00080000;

constexpr uint32_t EN_REQUESTRESIZE = 0x0701;
constexpr uint32_t EN_LINK = 0x070B;

struct REQRESIZE {
    NMHDR nmhdr;
    CRect rc;
};

// A range of character positions, end exclusive.
struct CHARRANGE {
    int32_t cpMin = 0;
    int32_t cpMax = 0;
};

// The payload of EN_LINK: the mouse message over a link (its flags and client point as the message gives
// them), the link's range, and its text: a hyperlink field's target with the field's escapes undone, or the
// detected address. The text is whole UTF-8, however long.
struct ENLINK {
    NMHDR nmhdr;
    uint32_t msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
    std::string text;
};

// ---- styles and options ----
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_WANTRETURN = 0x1000;

constexpr uint16_t ECOOP_SET = 1;
constexpr uint16_t ECOOP_OR = 2;
constexpr uint16_t ECOOP_AND = 3;
constexpr uint16_t ECOOP_XOR = 4;

// A mouse drag that leaves the word it started in selects whole words.
constexpr uint32_t ECO_AUTOWORDSELECTION = 0x00000001;
constexpr uint32_t ECO_AUTOVSCROLL = 0x00000040;
constexpr uint32_t ECO_AUTOHSCROLL = 0x00000080;
constexpr uint32_t ECO_NOHIDESEL = 0x00000100;
constexpr uint32_t ECO_READONLY = 0x00000800;
constexpr uint32_t ECO_WANTRETURN = 0x00001000;
constexpr uint32_t ECO_SAVESEL = 0x00008000;

// ---- selection ----
constexpr uint16_t SEL_EMPTY = 0x0000;
constexpr uint16_t SEL_TEXT = 0x0001;

// ---- messages ----
constexpr uint32_t EM_UNDO = 0x00C7;
constexpr uint32_t EM_GETMODIFY = 0x00B8;
constexpr uint32_t EM_SETMODIFY = 0x00B9;
constexpr uint32_t EM_HIDESELECTION = 0x043F;
constexpr uint32_t EM_REQUESTRESIZE = 0x0441;
constexpr uint32_t EM_SELECTIONTYPE = 0x0442;
constexpr uint32_t EM_REDO = 0x0454;
constexpr uint32_t EM_SETREADONLY = 0x00CF;
constexpr uint32_t EM_SETTARGETDEVICE = 0x0448;
constexpr uint32_t EM_SETOPTIONS = 0x044D;
constexpr uint32_t EM_GETOPTIONS = 0x044E;
constexpr uint32_t EM_AUTOURLDETECT = 0x045B;

// Framework command ids of the edit menu and the font command.
constexpr uint32_t ID_EDIT_COPY = 57634;
constexpr uint32_t ID_EDIT_CUT = 57635;
constexpr uint32_t ID_EDIT_PASTE = 57637;
constexpr uint32_t ID_EDIT_SELECT_ALL = 32891;
constexpr uint32_t ID_FORMAT_FONT = 57696;

} // namespace vexa::ui
