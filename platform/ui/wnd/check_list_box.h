#pragma once
// A list box whose items carry a check mark and a number of the caller's. Keys reach it as window
// messages: Up and Down move the current item, Space toggles its mark; a click on an item's box toggles it
// too.

#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

class QListWidget;

namespace vexa::ui {

constexpr uint32_t LBS_NOTIFY = 0x0001;
constexpr uint32_t LBS_OWNERDRAWFIXED = 0x0010;
constexpr uint32_t LBS_HASSTRINGS = 0x0040;
constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr int LB_ERR = -1;

class CCheckListBox : public CWnd {
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    int AddString(const std::string& text);
    int GetCount() const;
    std::string GetText(int index) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void SetHorizontalExtent(int extent) { m_extent = extent; }
    int GetHorizontalExtent() const { return m_extent; }
    // Width in pixels of text in the control's font.
    int GetTextWidth(const std::string& text) const;
    int GetItemHeight() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;

private:
    QListWidget* List() const;
    int m_extent = 0;
};

} // namespace vexa::ui
