#pragma once
// A button that looks and behaves like a drop-down-list combo box but opens a drop window of any kind below
// itself. A derived class makes the drop window (CreatePopupWnd); the caption is the text the drop window
// reports for its selection (WM_GETSELECTTEXT). While a drop-down is open the combo watches its parent
// through a message hook, shared by every combo open under that parent: a move of the parent, a command
// from elsewhere or a press on it closes the drop-down. Focus returns to the combo after a close.

#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vexa::ui {
class CFont;
}

class CUserComboBox : public vexa::ui::CButton {
public:
    // Combo to drop window: wParam points to a std::string to fill; result 0 takes it, -1 keeps the caption.
    static constexpr uint32_t WM_GETSELECTTEXT = vexa::ui::WM_USER + 0x100;
    // Drop window to combo: WM_COMMAND code of a drop window that closed itself (id 1000, lParam its handle).
    static constexpr uint32_t BN_DROPCHANGE = 0x0100;
    static constexpr uint32_t kDropId = 1000;

    CUserComboBox();
    ~CUserComboBox() override;

    // Makes the combo (an owner-drawn button) and its drop window.
    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    void ShowDropWnd() { Drop(!IsDropped()); }
    bool IsDropped() const;
    // Opens (true) or closes the drop-down.
    void Drop(bool open);
    void HideActiveDropDown();
    // Asks the drop window for its selection text; a result of 0 or more makes it the caption and the tip.
    void UpdateCaption();

    // The first call takes the combo's width and keeps it.
    long GetDroppedWidth();
    void SetDroppedWidth(long width) { m_droppedWidth = width; }
    void SetDroppedHeight(long height) { m_droppedHeight = height; }
    long GetDroppedHeight() const { return m_droppedHeight; }
    // A private copy of the font draws the caption; null draws with the context's font.
    void SetEditFont(const vexa::ui::CFont* font);

    void InitToolTip();
    void SetToolTipText(uint32_t stringId, bool activate = true);
    void SetToolTipText(const std::string& text, bool activate = true);
    vexa::ui::CToolTipCtrl& GetToolTip() { return m_toolTip; }

    vexa::ui::CWnd* GetDropWnd() const { return m_dropWnd.get(); }
    // The key of the message hook the combos set on their parent while a drop-down is open.
    static const void* ParentHookKey();

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    // Makes the drop window, already created, its owner the combo. Called once per combo.
    virtual std::unique_ptr<vexa::ui::CWnd> CreatePopupWnd() = 0;

    void PreSubclassWindow() override;
    int OnCreate() override;
    void OnDestroy() override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t, vexa::ui::CPoint) override {}
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    bool OnCommand(uint32_t id) override;

    bool DrawItemWithTheme(vexa::ui::DRAWITEMSTRUCT* dis);
    void DrawItemClassic(vexa::ui::DRAWITEMSTRUCT* dis);

private:
    void EnsureDropWnd();
    void InterceptParentWndProc();
    void UnInterceptParentWndProc();
    // The parent's messages while a drop-down is open under it.
    static void ParentMessage(vexa::ui::CWnd* parent, const vexa::ui::Message& msg);
    bool IsMsgOK(uint32_t message) const;
    void OnMouseLeave();

    vexa::ui::CToolTipCtrl m_toolTip;
    long m_droppedWidth = -1;
    long m_droppedHeight = 220;
    std::unique_ptr<vexa::ui::CFont> m_font;
    bool m_hot = false;
    bool m_opened = false;
    bool m_creating = false;
    std::unique_ptr<vexa::ui::CWnd> m_dropWnd;
    vexa::ui::WndHandle m_interceptedParent = vexa::ui::kNullWnd;
    vexa::ui::WndHandle m_interceptedAs = vexa::ui::kNullWnd; // this combo's handle in the parent's entry
};
