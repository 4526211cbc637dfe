#pragma once
// An editable combo that completes what the user types. A pause of the delay after a key typed into the
// edit field starts a search: when the text (longer than the minimum length, with nothing selected) has
// matches, the first match becomes the text with the completed tail selected, and for two or more matches
// a pop-up list of them opens under the combo, to pick from with the arrow keys or the mouse. A derived
// class decides what matches (OnSearch, OnFillList, IsCharValid); the base searches nothing.

#include "guitoolkit/combos/pick_list_box.h"
#include "platform/ui/wnd/combo_box.h"

#include <cstdint>

class CAutoComboBox;

// The pop-up list of matches. Its owner combo gets the selected entry's text as the user moves through it.
class CAutoListBox : public CPickListBox {
public:
    explicit CAutoListBox(CAutoComboBox& owner) : m_pOwner(&owner) {}
    ~CAutoListBox() override;

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

    // Hides the list and empties it.
    void HideAndEmpty();

protected:
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;

private:
    void SelectionToOwner();

    CAutoComboBox* m_pOwner;
};

class CAutoComboBox : public vexa::ui::CComboBox {
public:
    static constexpr uint32_t kSearchTimer = 10;

    CAutoComboBox();
    ~CAutoComboBox() override;

    uint32_t GetTimeDelay() const { return m_nDelay; }
    uint32_t GetListMaxSize() const { return m_nListMax; }
    void SetListMaxSize(uint32_t n) { m_nListMax = n; }

    // Ignored for a null text or while the list has no window.
    void AddListBoxString(const char* text);
    void ResetListBoxContent();
    // Whether the screen point lies inside the combo.
    bool IsPointInClient(vexa::ui::CPoint& point) const;

    CAutoListBox& GetAutoListBox() { return m_listBox; }

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    // Fills the pop-up list with the matches of the current text (AddListBoxString).
    virtual void OnFillList() {}
    // True when the text has matches.
    virtual bool OnSearch(const char* /*text*/) { return false; }
    // Whether a key press may start a search.
    virtual bool IsCharValid(char /*key*/) { return true; }

    int OnCreate() override;
    void PreSubclassWindow() override;
    void OnTimer(uint32_t id) override;
    bool OnNotifyReflect(uint32_t code) override;

private:
    bool CreateAutoListBox();

    CAutoListBox m_listBox;
    uint32_t m_nMinLen = 1;
    uint32_t m_nDelay = 200;
    uint32_t m_nListMax = 15;
};
