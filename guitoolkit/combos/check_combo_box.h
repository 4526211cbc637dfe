#pragma once
// A drop-down list combo whose entries carry check boxes. A click on an entry of the open list ticks or
// clears its box, tells the parent CBN_SELCHANGE and leaves the list open; Space does the same for the
// keyboard's entry. The closed combo shows the texts of the ticked entries joined by the separator (the
// user's list separator and a space). The combo's own selection never changes. An entry's check is its
// item data: 0 clear, anything else ticked. Each combo watches the events of its own drop-down list.

#include "platform/ui/wnd/combo_box.h"

#include <memory>
#include <string>

class QObject;

constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;

class CCheckComboBox : public vexa::ui::CComboBox {
public:
    CCheckComboBox();
    ~CCheckComboBox() override;

    // Always a drop-down list with owner-drawn, variable entries that keep their strings.
    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    // Answers the result of storing the check, CB_ERR for a bad index (nothing changes then).
    int SetCheck(int index, bool check);
    // CB_ERR for a bad index.
    int GetCheck(int index) const;
    void SelectAll(bool check = true);
    // A null or empty separator is ignored.
    void SetSeparator(const char* separator);
    const std::string& GetSeparator() const { return m_strSeparator; }
    // The caption: the ticked texts joined.
    std::string GetWindowText();

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    void MeasureItem(vexa::ui::MEASUREITEMSTRUCT* mis) override;

protected:
    void RecalcText();
    void OnDropDown() override;
    bool OnNotifyReflect(uint32_t code) override;

private:
    class ListWatch;
    friend class ListWatch;
    // The list's click or Space on an entry: toggled and told to the parent.
    void ToggleFromList(int index);
    vexa::ui::LRESULT OnGetText(vexa::ui::Message& msg);

    std::unique_ptr<ListWatch> m_listWatch;
    std::string m_strText;
    bool m_bTextUpdated = false;
    std::string m_strSeparator;
    bool m_bItemHeightSet = false;
    // The selection the combo keeps.
    int m_nSel = -1;
};
