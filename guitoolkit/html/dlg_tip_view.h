#pragma once
// The tip-of-the-day dialog: the page of one topic above a "Hide this hint next time" box. OK stores the
// box as the topic's "Hide" value in the user's "graphics.ini" (unless the dialog was made without the hide
// option); Cancel stores nothing. While one is open, g_bTipViewShow is true and no topic's tip is due.

#include "platform/ui/dlg/dialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CTipView;

class CDlgTipView : public vexa::ui::CDialog {
public:
    enum { IDD = 133 };
    static constexpr uint32_t IDC_TIP_FRAME = 1505;
    static constexpr uint32_t IDC_HIDE_NEXT_TIME = 5250;
    static constexpr uint32_t IDC_TIP_VIEW = 1000;

    // With noHideOption the check box is hidden and "Hide" neither read nor written.
    explicit CDlgTipView(int noHideOption = 0, vexa::ui::CWnd* parent = nullptr);
    ~CDlgTipView() override;

    void SetTitle(const std::string& title) { m_title = title; }
    // The topic text is borrowed and must outlive the dialog.
    void SetTipID(const char* topic) { m_topic = topic; }
    // Null before the dialog's window exists.
    CTipView* GetTipView() const { return m_view.get(); }

    // True while a tip dialog is open.
    static bool g_bTipViewShow;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void MoveTipView();

private:
    std::unique_ptr<CTipView> m_view;
    std::string m_title = "Dr. Orvant";
    const char* m_topic = nullptr;
    int m_bHideNextTime = 0;
    int m_noHideOption;
};
