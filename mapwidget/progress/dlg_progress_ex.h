#pragma once

#include "platform/ui/dlg/dialog.h"

#include <cstdint>

class QProgressBar;

// A small modeless window without caption holding one progress bar, shown while a map package is
// packed or unpacked. It never runs a message loop of its own: SetPos repaints at once.
class CDlgProgressEx : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 3770;
    static constexpr uint32_t IDC_PROGRESS = 3770;
    static constexpr uint32_t kBackColor = 0xE7A261; // COLORREF 0x00BBGGRR

    explicit CDlgProgressEx(vexa::ui::CWnd* parent = nullptr);
    ~CDlgProgressEx() override;

    // Makes the window (hidden until InitProgress).
    bool Create(vexa::ui::CWnd* parent = nullptr);
    // With a non-zero total: shows the bar over 0..total at 0. Then shows the window centred over its
    // parent.
    void InitProgress(uint32_t total);
    void SetPos(int position);
    int GetPos() const;

protected:
    bool OnInitDialog() override;
    QWidget* CreateWidget(QWidget* parent) override;

private:
    vexa::ui::CWnd* m_parent;
    QProgressBar* m_bar = nullptr; // owned by the window's widget
};
