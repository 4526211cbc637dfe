#pragma once
// The layouts of the common dialogs, registered by template id in the resources. Control ids are those the
// dialogs and their callers name.

#include <cstdint>

constexpr uint32_t IDD_PROGRESS_WORKING = 3783; // DialogShowProgress
constexpr uint32_t IDD_THREAD_PROGRESS = 472;   // CThreadProgressDlg
constexpr uint32_t IDD_CB_PROGRESS = 494;       // CDlgCBProgress
constexpr uint32_t IDD_INPUT_MESSAGE = 1188;    // CInputMessageDlg
constexpr uint32_t IDD_GET_INPUT_TEXT = 3782;   // CGetInputTextDlg
constexpr uint32_t IDD_MESSAGE_BOX_EX = 1191;   // CMessageBoxExDlg
constexpr uint32_t IDD_HYPERLINK = 1185;        // CHyperlinkDlg
constexpr uint32_t IDD_INTERNET_OPTION = 2677;  // CDlgInternetOption

constexpr uint32_t IDC_PROGRESS_BAR = 465;
constexpr uint32_t IDC_PROGRESS_TEXT = 543;
constexpr uint32_t IDC_PROGRESS_CANCEL = 6608;
constexpr uint32_t IDC_PROGRESS_STOP = 400;
constexpr uint32_t IDC_PROGRESS_LABEL = 223;
constexpr uint32_t IDC_INPUT_EDIT = 1197;
constexpr uint32_t IDC_INPUT_PROMPT = 1198;
constexpr uint32_t IDC_TEXT_EDIT = 1078;
constexpr uint32_t IDC_MSG_ACTION = 1201;
constexpr uint32_t IDC_MSG_TEXT = 224;
constexpr uint32_t IDC_HYPERLINK_URL = 1191;
constexpr uint32_t IDC_HYPERLINK_BROWSE = 1190;
constexpr uint32_t IDC_USE_PROXY = 268;
constexpr uint32_t IDC_PROXY_ADDRESS = 1052;
constexpr uint32_t IDC_PROXY_PORT = 1437;
constexpr uint32_t IDC_PROXY_USER = 1435;
constexpr uint32_t IDC_PROXY_PASSWORD = 1436;
// Lines and labels nobody addresses.
constexpr uint32_t IDC_STATIC_LINE = 0xFFFF;

// Registers every layout above; calling again changes nothing.
void RegisterDialogTemplates();

namespace vexa::ui {
class CDialog;
class CProgressCtrl;
} // namespace vexa::ui

// The bar (IDC_PROGRESS_BAR) of a progress dialog's window; null when it has none.
vexa::ui::CProgressCtrl* DialogProgressBar(const vexa::ui::CDialog& dlg);
