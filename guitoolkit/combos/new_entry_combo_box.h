#pragma once
// An abstract combo that lists the names a derived class supplies and ends the list with "New...".
// Choosing "New..." asks the derived class for a new item: an accepted name rebuilds the list and selects
// it, anything else returns to the previous selection. Every selection made through the class is told to
// the parent as WM_COMMAND with notification code 100 (CBN_NEWSELCHANGE).

#include "platform/ui/wnd/combo_box.h"

#include <string>
#include <vector>

constexpr uint32_t CBN_NEWSELCHANGE = 100;

class CComboBoxNew : public vexa::ui::CComboBox {
public:
    CComboBoxNew() = default;
    ~CComboBoxNew() override;

    // Refills the list from GetItemList, then "New...", and selects the first name when there is one. False
    // without a window.
    bool Init();
    // The standard selection change, remembered and told to the parent.
    int SetCurSel(int index);
    // The standard prefix search and selection, remembered and told to the parent.
    int SelectString(int start, const std::string& text);
    // The accepted entry's text; empty when none is, or when it is "New...".
    std::string GetText() const;

protected:
    // The names to list, in display order.
    virtual void GetItemList(std::vector<std::string>& names) = 0;
    // Asks for a new item and creates it; true with a non-empty name accepts it.
    virtual bool CreateNewItem(std::string& name) = 0;

    bool OnNotifyReflect(uint32_t code) override;

private:
    void OnCbnSelchange();
    void NotityParent(uint32_t code);

    int m_nCurSel = -1;
};
