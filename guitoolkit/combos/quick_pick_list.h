#pragma once
// The pop-up of the quick-pick edit (private to this folder): a borderless top-level window that never takes
// the activation, placed under its edit and owned by it, holding a hot-tracking list (control 6937) that
// keeps its entries in text order.

#include "guitoolkit/combos/pick_list_box.h"

#include <set>
#include <string>

// Hot tracking: the entry under the mouse becomes the selection. Up and Down move in a cycle that includes
// having no selection.
class CQuickPickList : public CPickListBox {
public:
    ~CQuickPickList() override;

protected:
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    // Selects the entry and gives it to the edit.
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
};

class CDlgQuickPickList : public vexa::ui::CWnd {
public:
    static constexpr uint32_t kListId = 6937;

    CDlgQuickPickList();
    ~CDlgQuickPickList() override;

    // The window, hidden, with its list; false when it cannot be made.
    bool CreatePopup();
    // Stores n and lays the window out again.
    void SetMaxEntries(int n);
    int GetMaxEntries() const { return m_nMaxEntries; }
    // The edit the window sits under; it also owns the window.
    void Attach(vexa::ui::CWnd* edit) { m_pEdit = edit; }
    vexa::ui::CWnd* GetEdit() const { return m_pEdit; }
    void SetPrefix(const std::string& prefix) { m_strPrefix = prefix; }
    // Empties the list and adds prefix + match for the non-empty matches, up to the maximum.
    void ShowMatches(const std::set<std::string>& matches);
    // The selected entry's text; empty when none is selected.
    std::string GetSelectedText() const;
    // Hides the window; true when the new focus is the list or this window.
    bool HideOnFocusLoss(vexa::ui::CWnd* next);

    CQuickPickList& GetList() { return m_list; }

protected:
    int OnCreate() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;

private:
    // Sizes the window to its entries under the edit and shows it, or hides it when empty.
    void Layout();

    vexa::ui::CWnd* m_pEdit = nullptr;
    int m_nMaxEntries = 10;
    std::string m_strPrefix;
    CQuickPickList m_list;
};
