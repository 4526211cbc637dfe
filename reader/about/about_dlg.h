#pragma once
// The about box (dialog 7062): the product's banner, the displayed version's full run-model text, the build
// date taken from the program file's modification time, the maker's web address as a link that opens
// through OpenUrl, and the product string in a hidden edit. Its OK button is moved out of sight, so the
// close box closes it.

#include "guitoolkit/controls/trans_static.h"
#include "platform/ui/dlg/dialog.h"
#include "reader/about/xtp_hyper_link.h"

#include <ctime>
#include <optional>
#include <string>

class CAboutDlg : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 7062;
    static constexpr uint32_t IDC_BANNER = 301;
    static constexpr uint32_t IDC_WEB_LINK = 303;
    static constexpr uint32_t IDC_COPYRIGHT = 298;
    static constexpr uint32_t IDC_VERSION = 6505;
    static constexpr uint32_t IDC_BUILD_DATE = 1536;
    static constexpr uint32_t IDC_PRODUCT_ID = 6666;
    // The web address shown when the settings name none.
    static constexpr const char* kDefaultWebAddress = "https://www.orvant.com";
    // The banner across the top: the splash picture's mark and name.
    static constexpr int kBannerWidth = 400;
    static constexpr int kBannerHeight = 150;

    // programFile: the file whose modification time is the build date; empty means the running program.
    explicit CAboutDlg(vexa::ui::CWnd* parent = nullptr, std::string programFile = {});

    // "Version 1.0 %B %d %Y" of the time in local time, with the month names of the current LC_TIME; empty
    // when it cannot be formatted.
    static std::string FormatBuildDate(std::time_t modified);
    // The build date of a file; nothing when its status cannot be read.
    static std::optional<std::string> BuildDateOf(const std::string& path);

    // Registers the dialog's layout unless the resources have one.
    static void RegisterTemplate();

    CXTPHyperLink& GetWebLink() { return m_link; }

protected:
    bool OnInitDialog() override;

private:
    std::string m_programFile;
    CTransStatic m_banner;
    CXTPHyperLink m_link;
    CTStatic m_copyright;
};
