#pragma once
// The list box: a column of texts, each with a number of the owner's, one of them selected. With
// LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE the control draws nothing itself: DrawItem paints each entry
// on a device context, and in the variable kind MeasureItem gives each entry its height once, when the
// entry is added.

#include "platform/ui/wnd/check_list_box.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

class QListWidget;

namespace vexa::ui {

struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

constexpr uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;

class CListBox : public CWnd {
public:
    CListBox() = default;
    ~CListBox() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    // ---- entries (indexes from 0; -1, LB_ERR, for a failure) ----
    int AddString(const std::string& text);
    // Inserts before index; -1 appends.
    int InsertString(int index, const std::string& text);
    // Answers the entries left.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // "" for an entry that does not exist.
    std::string GetText(int index) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;

    // ---- selection ----
    int GetCurSel() const;
    // -1 clears the selection; LB_ERR for an index outside the list.
    int SetCurSel(int index);

    // ---- geometry ----
    // The entry's rectangle in client coordinates, the full width of the client area; LB_ERR when the entry
    // does not exist.
    int GetItemRect(int index, CRect* rect) const;
    // Height of an entry (in the variable kind its own, else the common one).
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, int height);
    // The width in pixels the entries scroll across: with one wider than the client area the list scrolls
    // horizontally by the difference. 0 (the start) leaves the width to the entries' texts.
    int GetHorizontalExtent() const { return m_horizontalExtent; }
    void SetHorizontalExtent(int cx);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Owner drawing: the entry's picture and, in the variable kind, its height. The defaults do nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* /*draw*/) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* /*measure*/) {}

private:
    friend class ListBoxEntryPainter;
    QListWidget* List() const;
    bool OwnerDraw() const;
    void Measure(int index);

    int m_itemHeight = 16;
    int m_horizontalExtent = 0;
};

} // namespace vexa::ui
