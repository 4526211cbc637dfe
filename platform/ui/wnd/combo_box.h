#pragma once
// The drop-down list combo box (CBS_DROPDOWNLIST): a list of texts, one of them selected and shown. Keys
// reach it as window messages: Up and Down move the selection. A derived control hears the list dropping
// down through OnDropDown.

#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

class QComboBox;

namespace vexa::ui {

constexpr uint32_t CBS_DROPDOWN = 0x0002;
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    CComboBox() = default;
    ~CComboBox() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    int AddString(const std::string& text);
    int GetCount() const;
    int GetCurSel() const;
    // CB_ERR for an index outside the list (the selection is then cleared).
    int SetCurSel(int index);
    std::string GetLBText(int index) const;
    // The first item after start (-1: from the top) whose text begins with prefix, case ignored; CB_ERR when
    // none does.
    int FindString(int start, const std::string& prefix) const;
    // The selected item's text, or the text set while nothing is selected.
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);

    void ShowDropDown(bool show = true);
    bool GetDroppedState() const;
    int SetDroppedWidth(int width);
    int GetDroppedWidth() const { return m_droppedWidth; }
    // Height of the selection field (index -1) or of the list items.
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    void SetHorizontalExtent(int extent) { m_extent = extent; }
    int GetHorizontalExtent() const { return m_extent; }
    // Width in pixels of text in the control's font.
    int GetTextWidth(const std::string& text) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    // The reflected CBN_DROPDOWN: the list is about to show.
    virtual void OnDropDown() {}

private:
    QComboBox* Box() const;

    std::string m_text;
    int m_droppedWidth = 0;
    int m_fieldHeight = 0;
    int m_itemHeight = 0;
    int m_extent = 0;
};

} // namespace vexa::ui
