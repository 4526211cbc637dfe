#pragma once
// "Check Update", the Options sheet's only page: how the update engine checks, downloads and installs, and
// the button that opens the proxy settings.

#include "platform/ui/dlg/property_sheet.h"

class CCheckUpdatePage : public vexa::ui::CPropertyPage {
public:
    static constexpr uint32_t IDD = 9206;
    static constexpr uint32_t IDC_FIRST_OPTION = 7036;
    static constexpr uint32_t IDC_PROXY = 1317;

    CCheckUpdatePage();

    int GetUpdateOption() const { return m_nUpdateOption; }
    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    // OK: the chosen option is stored.
    bool OnApply() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;

private:
    int m_nUpdateOption = -1;
};

// The modal Options sheet with its one page.
void ShowUpdateOptions(vexa::ui::CWnd* parent);
