#pragma once

#include "mapwidget/progress/text_progress_ctrl.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <cstdint>

// A small modeless window without caption holding one progress bar, shown while a map package is
// packed or unpacked. It never runs a message loop of its own: SetPos repaints at once.
class CDlgProgressEx : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 3770;
    static constexpr uint32_t IDC_PROGRESS = 3770;
    static constexpr vexa::ui::COLORREF kBackColor = 0xE7A261; // COLORREF 0x00BBGGRR

    explicit CDlgProgressEx(vexa::ui::CWnd* parent = nullptr);
    ~CDlgProgressEx() override;

    // Makes the window (hidden until InitProgress).
    bool Create(vexa::ui::CWnd* parent = nullptr);
    // With a non-zero total: shows the bar over 0..total at 0. Then shows the window centred over its
    // parent.
    void InitProgress(uint32_t total);
    // The bar's SetPos, then the whole window repainted before returning.
    void SetPos(int position);
    int GetPos() const { return m_wndProgress.GetPos(); }

protected:
    bool OnInitDialog() override;
    const vexa::ui::CBrush* OnCtlColor(vexa::ui::CDC* dc, vexa::ui::CWnd* wnd, uint32_t ctlColor) override;

private:
    vexa::ui::CWnd* m_parent;
    CTextProgressCtrl m_wndProgress;
    vexa::ui::CBrush m_brush;
};
