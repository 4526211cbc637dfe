/*
 * Edits the proxy settings through member copies: OnInitDialog loads them from the global
 * settings, the data exchange moves them to and from the controls, and OnOK writes them back.
 * Nothing reaches the settings until every check in OnOK has passed, so a refused or cancelled
 * dialog leaves them as they were. The check box lives in m_nUseProxy for the exchange and in
 * m_bUseProxy for the logic, and the second must be refreshed from the first after a read.
 */
#include "guitoolkit/dialogs/dlg_internet_option.h"

#include "core/settings/global_set.h"
#include "guitoolkit/dialogs/dialog_templates.h"

#include <QCheckBox>
#include <QWidget>

#include <charconv>

namespace {

constexpr int kMaxNameChars = 50;
constexpr const char* kCaption = "Orvant Corrin";

std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    // For two spaces, "a b" and one space, b is 2 and the last kept index is 4, so the length is 4
    // - 2 + 1 = 3; inner blanks stay.
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

constexpr int kMaxPort = 65535;

// Decimal text as a number; text that is not a number gives 0.
int ToPort(const std::string& text) {
    // Parsing stops at the first character that is not a digit, so "80x" gives 80; a number too
    // large for int gives 0.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

// The whole text is a port number a connection can use.
bool IsPort(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses "80x", which ToPort would take as 80. "0" and
    // "70000" parse but fall outside the range.
    return ec == std::errc() && end == text.data() + text.size() && value >= 1 && value <= kMaxPort;
}

} // namespace

CDlgInternetOption::CDlgInternetOption(vexa::ui::CWnd* parent) : CDialog(IDD_INTERNET_OPTION, parent) {}

void CDlgInternetOption::DoDataExchange(vexa::ui::CDataExchange& dx) {
    vexa::ui::DDX_Check(dx, IDC_USE_PROXY, m_nUseProxy);
    vexa::ui::DDX_Text(dx, IDC_PROXY_ADDRESS, m_strAddress);
    vexa::ui::DDX_Text(dx, IDC_PROXY_PORT, m_strPort);
    vexa::ui::DDX_Text(dx, IDC_PROXY_USER, m_strUserName);
    vexa::ui::DDV_MaxChars(dx, m_strUserName, kMaxNameChars);
    vexa::ui::DDX_Text(dx, IDC_PROXY_PASSWORD, m_strPassword);
    vexa::ui::DDV_MaxChars(dx, m_strPassword, kMaxNameChars);
}

bool CDlgInternetOption::OnInitDialog() {
    CGlobalSet* settings = CGlobalSet::Instance();
    m_bUseProxy = settings->GetUseProxyServer();
    m_nUseProxy = m_bUseProxy ? 1 : 0;
    m_strAddress = settings->GetProxyAddr();
    m_strPort = std::to_string(settings->GetProxyPort());
    m_strUserName = settings->GetProxyUserName();
    m_strPassword = settings->GetProxyPswd();
    UpdateData(false);
    UpdateData(true);
    ChangeMode();
    // A click on the box is its command, as a button's is.
    if (auto* box = qobject_cast<QCheckBox*>(GetControl(IDC_USE_PROXY)))
        QObject::connect(box, &QCheckBox::clicked, box,
                         [this] { SendMessage(vexa::ui::WM_COMMAND, IDC_USE_PROXY, 0); });
    return true;
}

bool CDlgInternetOption::OnCommand(uint32_t id) {
    if (id == IDC_USE_PROXY) {
        OnBnClickedCheckUseProxyServer();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CDlgInternetOption::OnBnClickedCheckUseProxyServer() {
    UpdateData(true);
    m_bUseProxy = m_nUseProxy != 0;
    ChangeMode();
}

// Works from m_bUseProxy, not from the check box, so callers must set that member first.
void CDlgInternetOption::ChangeMode() {
    for (uint32_t id : {IDC_PROXY_ADDRESS, IDC_PROXY_PORT, IDC_PROXY_USER, IDC_PROXY_PASSWORD})
        if (QWidget* edit = GetControl(id))
            edit->setEnabled(m_bUseProxy);
}

void CDlgInternetOption::OnOK() {
    if (!UpdateData(true))
        return;
    m_bUseProxy = m_nUseProxy != 0;
    // The password is left out of the trimming because blanks may belong to it.
    m_strUserName = Trim(m_strUserName);
    m_strPort = Trim(m_strPort);
    m_strAddress = Trim(m_strAddress);
    // Address and port are checked only while the proxy is on; with it off, the dialog can be
    // closed with both empty.
    if (m_bUseProxy && (m_strAddress.empty() || m_strPort.empty())) {
        vexa::ui::MessageBox("Proxy address or port cannot be empty.", kCaption, vexa::ui::MB_OK, this);
        return;
    }
    if (m_bUseProxy && !IsPort(m_strPort)) {
        vexa::ui::MessageBox("Proxy port must be a number from 1 to 65535.", kCaption, vexa::ui::MB_OK, this);
        return;
    }
    CGlobalSet* settings = CGlobalSet::Instance();
    settings->SetUseProxyServer(m_bUseProxy);
    settings->SetProxyAddr(m_strAddress);
    // With the proxy off the port has not been checked, and an empty one is stored as 0.
    settings->SetProxyPort(ToPort(m_strPort));
    settings->SetProxyUserName(m_strUserName);
    settings->SetProxyPswd(m_strPassword);
    EndDialog(vexa::ui::IDOK);
}
