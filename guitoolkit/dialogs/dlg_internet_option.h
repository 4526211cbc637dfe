#pragma once
// The "Internet Connection Options" dialog: whether the program reaches the internet through a proxy, and
// the proxy's address, port, user name and password. It shows the settings' values when it opens and writes
// them back on OK; the address and port may not be empty while the proxy is in use. The password is kept
// as typed and never logged.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CDlgInternetOption : public vexa::ui::CDialog {
public:
    explicit CDlgInternetOption(vexa::ui::CWnd* parent = nullptr);
    ~CDlgInternetOption() override = default;

    void OnBnClickedCheckUseProxyServer();

protected:
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(uint32_t id) override;
    // The four edits are enabled exactly while the proxy is in use.
    void ChangeMode();

private:
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strAddress;
    std::string m_strPort;
    bool m_bUseProxy = false;
    int m_nUseProxy = 0; // the check box
};
