/*
 * Offers a fixed set of choices for a cell in a drop-down list. Both constructors follow the same
 * path: Open creates the window, the items are added, and Finish selects the starting text and
 * drops the list down, so Finish has to come last. Leave keys and focus loss meet in EndEdit,
 * which reports the window text once and posts the close. Focus changes caused by the list itself
 * are filtered out in OnKillFocus through m_bOpening and the dropped state.
 */
#include "guitoolkit/grid/in_place_combox.h"

#include "guitoolkit/grid/in_place_support.h"
#include "guitoolkit/grid/value_checks.h"
#include "platform/os/dir_list.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

#include <algorithm>

namespace ui = vexa::ui;

CInPlaceCombox::CInPlaceCombox(ui::CWnd* parent, const ui::CRect& rect, uint32_t id, int row, int col,
                               const std::string& itemList, const std::string& initText)
    : m_nRow(row), m_nCol(col), m_sInitText(initText) {
    Open(parent, rect, id);
    std::vector<std::string> pieces;
    SeparateString(itemList, '|', pieces);
    // Pieces come in value and label pairs and only the labels are shown: "1|Red|2|Blue" adds
    // "Red" and "Blue".
    for (size_t i = 1; i < pieces.size(); i += 2)
        AddString(pieces[i]);
    Finish(rect.Height());
}

CInPlaceCombox::CInPlaceCombox(ui::CWnd* parent, const ui::CRect& rect, uint32_t id, int row, int col,
                               bool fullName, const std::string& pattern, const std::string& initText)
    : m_nRow(row), m_nCol(col), m_sInitText(initText) {
    Open(parent, rect, id);
    const size_t slash = pattern.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash);
    const std::string wildcard = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    for (const vexa::os::DirEntry& entry :
         vexa::os::ListDirectory(folder, wildcard, vexa::os::ListFilter::Files)) {
        // Only the last extension is cut, so "a.tar.gz" is listed as "a.tar"; a name without a dot
        // is kept whole.
        const size_t dot = entry.name.rfind('.');
        AddString(fullName || dot == std::string::npos ? entry.name : entry.name.substr(0, dot));
    }
    Finish(rect.Height());
}

CInPlaceCombox::~CInPlaceCombox() = default;

void CInPlaceCombox::Open(ui::CWnd* parent, ui::CRect rect, uint32_t id) {
    // The height given to a drop-down covers its list too. A cell 20 pixels high gets 100 more for
    // the list, plus the height of a scroll bar; rect is a copy, so the caller's cell stays as it
    // was.
    rect.bottom += ui::GetSystemMetrics(ui::SM_CYHSCROLL) + 5 * rect.Height();
    Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST, rect,
           parent, id);
    m_gone = inplace::DeleteWhenGone(this);
}

void CInPlaceCombox::Finish(int cellHeight) {
    // Index -1 means the closed selection field, which is made as high as the cell.
    SetItemHeight(-1, cellHeight);
    if (GetParent() && GetWidget() && GetParent()->GetWidget())
        GetWidget()->setFont(GetParent()->GetWidget()->font());
    const int found = FindString(-1, m_sInitText);
    if (found == ui::CB_ERR) {
        // Text that matches no item is still shown, with nothing selected.
        SetCurSel(-1);
        SetWindowText(m_sInitText);
    } else {
        SetCurSel(found);
    }
    SetDroppedWidth(DroppedWidth());
    SetHorizontalExtent(0);
    SetFocus();
    // The list takes the keyboard while it drops down; that focus loss ends nothing.
    m_bOpening = true;
    ShowDropDown(true);
    m_bOpening = false;
}

int CInPlaceCombox::DroppedWidth() const {
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, GetTextWidth(GetLBText(i)));
    // With a 17-pixel scroll bar and a 7-pixel "0", a widest item of 150 gives 174, while one of
    // 190 would give 214 and is held to 200.
    return std::min(widest + ui::GetSystemMetrics(ui::SM_CXVSCROLL) + GetTextWidth("0"), 200);
}

void CInPlaceCombox::OnDropDown() {
    SetDroppedWidth(DroppedWidth());
}

ui::LRESULT CInPlaceCombox::WindowProc(ui::Message& msg) {
    if (msg.message == ui::WM_GETDLGCODE)
        return ui::DLGC_WANTALLKEYS;
    return CComboBox::WindowProc(msg);
}

void CInPlaceCombox::Leave(uint32_t key) {
    m_nLastChar = key;
    // The list is closed before the focus moves, because OnKillFocus ignores a focus loss while
    // the list is down.
    ShowDropDown(false);
    if (ui::CWnd* parent = GetParent())
        parent->SetFocus();
    EndEdit();
}

void CInPlaceCombox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    const bool leaveKey =
        key == ui::VK_PRIOR || key == ui::VK_NEXT || (key >= ui::VK_LEFT && key <= ui::VK_DOWN);
    if (leaveKey && ui::GetKeyState(ui::VK_CONTROL) < 0) {
        Leave(key);
        return;
    }
    CComboBox::OnKeyDown(key, repeat, flags);
}

void CInPlaceCombox::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (key == ui::VK_ESCAPE || key == ui::VK_TAB || key == ui::VK_RETURN) {
        // When no item matches, FindString returns -1 and the selection is cleared; EndEdit takes
        // that as the sign to put the starting text back.
        if (key == ui::VK_ESCAPE)
            SetCurSel(FindString(-1, m_sInitText));
        Leave(key);
        return;
    }
    CComboBox::OnKeyUp(key, repeat, flags);
}

void CInPlaceCombox::OnKillFocus(ui::CWnd* next) {
    CComboBox::OnKillFocus(next);
    // The dropped list takes the keyboard without ending the edit.
    if (next == this || m_bOpening || GetDroppedState())
        return;
    EndEdit();
}

void CInPlaceCombox::EndEdit() {
    if (m_bEnded)
        return;
    // Set first, so a focus loss during the notice cannot report a second time.
    m_bEnded = true;
    if (m_nLastChar == ui::VK_ESCAPE && GetCurSel() < 0)
        SetWindowText(m_sInitText);
    inplace::SendEndEdit(*this, m_nRow, m_nCol, m_nLastChar, GetWindowText());
    m_sInitText.clear();
    if (IsWindow())
        PostMessage(ui::WM_CLOSE);
}
