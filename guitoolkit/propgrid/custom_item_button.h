#pragma once
// A property-grid item that shows a check button, in its value cell or across its whole row, and the
// in-place button window it uses. The button follows the item: made when the item is shown, moved when
// the item moves, destroyed when it is hidden. A click flips the item's state.

#include "platform/ui/toolkit/xt_button.h"
#include "platform/ui/toolkit/xtp_property_grid.h"

#include <string>

class CCustomItemButton;

// The in-place button's control id.
constexpr uint32_t kInplaceControlId = 100;
constexpr uint32_t BS_NOTIFY = 0x4000;
constexpr uint32_t BS_FLAT = 0x8000;

class CInplaceButton : public vexa::ui::CXTButton {
public:
    explicit CInplaceButton(CCustomItemButton* item) : m_pItem(item) {}
    CCustomItemButton* GetItem() const { return m_pItem; }

protected:
    // Flips the item's state, reports the value changed, shows the state and runs the item's OnClicked.
    bool OnClicked() override;
    // The hand cursor over the button.
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;

private:
    CCustomItemButton* m_pItem;
};

class CCustomItemButton : public vexa::ui::CXTPPropertyGridItem {
public:
    // A full-row item has no caption of its own; the button shows caption either way.
    CCustomItemButton(const std::string& caption, bool fullRowButton, bool state);
    ~CCustomItemButton() override;

    bool GetBool() const { return m_bState; }
    // Also checks or unchecks the button when its window exists.
    void SetBool(bool state);
    using CXTPPropertyGridItem::IsValueChanged;
    // True while the state is false.
    virtual bool IsValueChanged() { return !m_bState; }
    // For derived items: runs after a click.
    virtual void OnClicked() {}

    CInplaceButton& GetButton() { return m_wndButton; }
    const std::string& GetButtonText() const { return m_strButtonText; }
    bool IsFullRow() const { return m_bFullRowButton; }

protected:
    bool OnDrawItemValue(vexa::ui::CDC& dc, vexa::ui::CRect rcValue) override;
    void SetVisible(bool visible) override;
    void OnIndexChanged() override;

private:
    friend class CInplaceButton;
    void CreateButton();

    std::string m_strButtonText;
    bool m_bFullRowButton;
    bool m_bState;
    vexa::ui::LOGFONT m_fontButton;
    CInplaceButton m_wndButton;
};
