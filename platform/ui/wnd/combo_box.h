#pragma once
// The combo box: a list of texts, one of them selected and shown. The drop-down list kind (CBS_DROPDOWNLIST)
// shows the selection; the drop-down kind (CBS_DROPDOWN) shows it in an edit field, a child CEdit with id
// 1001, where the user may type. Keys reach it as window messages: Up and Down move the selection.
//
// Owner-drawn combos (CBS_OWNERDRAWFIXED or CBS_OWNERDRAWVARIABLE) draw their entries and their selection
// field through DrawItem and size them through MeasureItem; the variable kind keeps a height per entry.
// Each entry carries a number of the caller's (item data).
//
// What the user does is told as notifications (CBN_*): first to the control itself (OnNotifyReflect),
// then, unless it kept them, to the parent as WM_COMMAND (id in the low word, code in the high word, the
// control's handle in lParam). Changes made through the member functions notify nothing.

#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;

namespace vexa::ui {

class CEdit;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

constexpr uint32_t CBS_SIMPLE = 0x0001;
constexpr uint32_t CBS_DROPDOWN = 0x0002;
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_OWNERDRAWFIXED = 0x0010;
constexpr uint32_t CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr uint32_t CBS_HASSTRINGS = 0x0200;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

// Notification codes (the high word of WM_COMMAND).
constexpr uint32_t CBN_SELCHANGE = 1;
constexpr uint32_t CBN_DBLCLK = 2;
constexpr uint32_t CBN_SETFOCUS = 3;
constexpr uint32_t CBN_KILLFOCUS = 4;
constexpr uint32_t CBN_EDITCHANGE = 5;
constexpr uint32_t CBN_EDITUPDATE = 6;
constexpr uint32_t CBN_DROPDOWN = 7;
constexpr uint32_t CBN_CLOSEUP = 8;

// The control id of the edit field of a CBS_DROPDOWN combo.
constexpr uint32_t kComboEditId = 1001;

class CComboBox : public CWnd {
public:
    CComboBox();
    ~CComboBox() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    // ---- entries ----
    // The index of the new entry, or CB_ERR without a window.
    virtual int AddString(const std::string& text);
    // At index (-1: at the end); CB_ERR for an index beyond the end.
    virtual int InsertString(int index, const std::string& text);
    // The number of entries left, or CB_ERR for a bad index.
    virtual int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    std::string GetLBText(int index) const;
    // CB_ERR for a bad index, else 0.
    int SetItemData(int index, uintptr_t data);
    // The entry's data; CB_ERR (all bits set) for a bad index.
    uintptr_t GetItemData(int index) const;

    // ---- selection ----
    int GetCurSel() const;
    // CB_ERR for an index outside the list (the selection is then cleared).
    int SetCurSel(int index);
    // The first item after start (-1: from the top) whose text begins with prefix, case ignored; CB_ERR when
    // none does.
    int FindString(int start, const std::string& prefix) const;
    // Selects the first item after start whose text begins with prefix, going on from the top after the
    // last; CB_ERR, with the selection unchanged, when nothing matches.
    int SelectString(int start, const std::string& prefix);
    // The edit field's text for the drop-down kind; else the selected item's text, or the text set while
    // nothing is selected.
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);

    // ---- the edit field (CBS_DROPDOWN) ----
    // Null for the other kinds.
    CEdit* GetEditField() const;
    // False without an edit field.
    bool GetEditSel(int& start, int& end) const;
    bool SetEditSel(int start, int end);

    // ---- drop-down and sizes ----
    void ShowDropDown(bool show = true);
    bool GetDroppedState() const;
    int SetDroppedWidth(int width);
    int GetDroppedWidth() const { return m_droppedWidth; }
    // Height of the selection field (index -1) or of the list items; the variable owner-drawn kind keeps
    // one per item. CB_ERR for a bad index of that kind.
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    void SetHorizontalExtent(int extent) { m_extent = extent; }
    int GetHorizontalExtent() const { return m_extent; }
    // Width in pixels of text in the control's font.
    int GetTextWidth(const std::string& text) const;

    // ---- owner drawing ----
    bool IsOwnerDraw() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // Draws the entry (or with ODS_COMBOBOXEDIT the selection field) on dis->hDC.
    virtual void DrawItem(DRAWITEMSTRUCT* /*dis*/) {}
    // Asked for each entry as it is added (the variable kind) or once (the fixed kind); itemHeight comes
    // filled with the default.
    virtual void MeasureItem(MEASUREITEMSTRUCT* /*mis*/) {}
    // Draws one entry or the field (index -1) through DrawItem: what painting does, callable from tests.
    void DrawEntry(CDC* dc, int index, const CRect& rc, uint32_t state, uint32_t action);

    // ---- notifications ----
    // Sends the notification as the user's action would: reflected first, then to the parent.
    void Notify(uint32_t code);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnSetFocus(CWnd* old) override;
    void OnKillFocus(CWnd* next) override;
    // The reflected CBN_DROPDOWN: the list is about to show.
    virtual void OnDropDown() {}
    // The control's own notification, before its parent hears of it; true keeps it from the parent.
    virtual bool OnNotifyReflect(uint32_t /*code*/) { return false; }

private:
    class ComboEdit;
    friend class ComboEdit;
    QComboBox* Box() const;
    void LayoutEdit();
    void FieldFocusChanged(bool gained);
    void EditChanged();
    void Picked(int index);
    int DefaultItemHeight() const;
    void Measure(int index);

    std::string m_text;
    int m_droppedWidth = 0;
    int m_fieldHeight = 0;
    int m_itemHeight = 0;
    int m_extent = 0;
    bool m_writingEdit = false;
    std::unique_ptr<ComboEdit> m_edit;
};

} // namespace vexa::ui
