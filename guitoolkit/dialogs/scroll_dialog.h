#pragma once
// A dialog that, made smaller than its content, gets scroll bars and scrolls its content in steps of 8
// pixels across and 4 pixels down. While neither bar is needed (and the dialog is neither a child nor
// maximised) a size grip sits in its bottom-right corner.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/scroll_bar.h"

// A size box whose body drags the bottom-right corner of its dialog.
class CGripper : public vexa::ui::CScrollBar {
protected:
    uint32_t OnNcHitTest(vexa::ui::CPoint screenPt) override;
};

class CScrollDialog : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDC_GRIPPER = 59936;
    static constexpr int kHorzUnit = 8;
    static constexpr int kVertUnit = 4;

    explicit CScrollDialog(uint32_t templateId, vexa::ui::CWnd* parent = nullptr);

    // The size of the content; the scroll ranges follow (once the window exists).
    void SetShowRectSize(const vexa::ui::CSize& size);

    // In scroll units; a range is negative while the client is larger than the content.
    int GetHorzRange() const { return m_nHorzInc; }
    int GetVertRange() const { return m_nVertInc; }
    int GetHorzPos() const { return m_nHscrollPos; }
    int GetVertPos() const { return m_nVscrollPos; }
    CGripper& Gripper() { return m_grip; }

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnHScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;
    void OnVScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;

    // Scrolls the content back to its origin.
    void ResetScrollbars();
    // Ranges, positions and the grip for the current client size.
    void SetupScrollbars();

private:
    bool IsMaximized() const;
    vexa::ui::CRect InsideRect() const;

    int m_nHorzInc = 0;
    int m_nVertInc = 0;
    int m_nVscrollMax = 0;
    int m_nHscrollMax = 0;
    int m_nVscrollPos = 0;
    int m_nHscrollPos = 0;
    vexa::ui::CRect m_ClientRect;
    CGripper m_grip;
    bool m_bInitialized = false;
};
