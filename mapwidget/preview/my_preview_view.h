#pragma once
// The print preview of a map page: the mouse wheel turns the sheets, File Print in the preview prints
// through the preview's own print button, and a zoomed-out preview keeps its vertical scroll bar.

#include "platform/ui/app/preview_view.h"

#include <cstdint>

class CMyPreviewView : public vexa::ui::CPreviewView {
public:
    // Asks for one repaint tick of timer 1, 100 ms later.
    static constexpr uint32_t WM_REPAINT_PREVIEW = 0x2731;
    static constexpr uint32_t ID_FILE_PRINT = 57607;
    static constexpr uint32_t kRepaintDelayMs = 100;

    CMyPreviewView();

    void PositionPage(uint32_t page) override;
    // The scroll view's wheel first; a zoomed-out preview (or one that did not scroll) turns the sheet:
    // away from the user to the previous one, towards the user to the next one. Answers true.
    bool OnMouseWheel(uint32_t flags, int16_t delta, vexa::ui::CPoint pt) override;

protected:
    void OnTimer(uint32_t id) override;
    void OnMouseMove(uint32_t /*flags*/, vexa::ui::CPoint /*pt*/) override {}

private:
    vexa::ui::LRESULT OnRepaintPreview(vexa::ui::WPARAM, vexa::ui::LPARAM);
    void OnFilePrint();

    uint32_t m_nTimerID = 1;
};
