#pragma once
// A rich edit that keeps the width of its initial rectangle and follows its content's height, placed in that
// rectangle by a vertical alignment (0 top, 1 centre, other bottom); its right-button menu offers the font
// dialog and the clipboard commands. Resize requests are on from creation; after each resize the parent
// hears EN_REQUESTRESIZE through WM_COMMAND when the requested width was the initial one.

#include "platform/ui/richtext/rich_edit_ctrl.h"

class CAutosizeRichEditCtrl : public vexa::ui::CRichEditCtrl {
public:
    // Menu of the right button, and the rich-text dialog's control id.
    static constexpr uint32_t kMenuId = 34271;

    CAutosizeRichEditCtrl() = default;

    vexa::ui::CSize GetSize() const { return m_size; }
    void EnableReCalSize(bool enable);
    vexa::ui::CRect GetInitRect() const { return m_rcInit; }
    void SetInitRect(const vexa::ui::CRect& rect) { m_rcInit = rect; }
    int GetVertAlign() const { return m_nVertAlign; }
    void SetVertAlign(int align) { m_nVertAlign = align; }
    // Asks the control for a resize request, which places it.
    void ReCalSize() { RequestResize(); }

protected:
    int OnCreate() override;
    void OnEnRequestresize(vexa::ui::NMHDR* hdr, vexa::ui::LRESULT* result) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint point) override;

private:
    void RunFontDialog();

    vexa::ui::CRect m_rcInit;
    int m_nVertAlign = 0;
    vexa::ui::CSize m_size;
};
