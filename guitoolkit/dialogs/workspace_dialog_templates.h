#pragma once
// The layouts of the select, schedule, share-folder, workspace-import, replace-confirmation and
// table-rename dialogs, registered by template id in the resources. Control ids are those the dialogs and
// their callers name.

#include <cstdint>

constexpr uint32_t IDD_SELECT = 1189;             // CSelectDlg
constexpr uint32_t IDD_SCHEDULE = 4157;           // CDlgSchedule, a child dialog
constexpr uint32_t IDD_SELECT_SHARE_FOLDER = 502; // CSelectShareFolder
constexpr uint32_t IDD_IMPORT_WORKSPACE = 503;    // CDlgSelectBaseline2Import
constexpr uint32_t IDD_CONFIRM_REPLACE = 3959;    // CDlgShowConfirmReplaceFile
constexpr uint32_t IDD_RENAME_TABLE_FILE = 3640;  // CFennicRtbFileRenameDlg

constexpr uint32_t IDC_SELECT_SEARCH = 255;
constexpr uint32_t IDC_SELECT_LIST = 256;

constexpr uint32_t IDC_RADIO_EVERY = 6803;
constexpr uint32_t IDC_RADIO_WEEKLY = 1328;
constexpr uint32_t IDC_RADIO_MONTHLY = 573;
constexpr uint32_t IDC_SCHEDULE_INTERVAL = 6804;
constexpr uint32_t IDC_TIME_INTERVAL = 1507;
constexpr uint32_t IDC_TIME_WEEKLY = 1508;
constexpr uint32_t IDC_TIME_MONTHLY = 1509;
constexpr uint32_t IDC_SCHEDULE_WEEKDAY = 2628;
constexpr uint32_t IDC_SCHEDULE_MONTHDAY = 248;
constexpr uint32_t IDC_SCHEDULE_ENABLE = 2636;

constexpr uint32_t IDC_SHARE_FOLDER = 587;
constexpr uint32_t IDC_SHARE_SAVE_DEFAULT = 586;
constexpr uint32_t IDC_SHARE_BROWSE = 590;
constexpr uint32_t IDC_WORKSPACE_ROOT = 269;
constexpr uint32_t IDC_WORKSPACE_LIST = 230;

constexpr uint32_t IDC_REPLACE_ICON = 412;
constexpr uint32_t IDC_REPLACE_HEADING = 6237;
constexpr uint32_t IDC_REPLACE_DEST_ICON = 1322;
constexpr uint32_t IDC_REPLACE_DEST_TEXT = 5196;
constexpr uint32_t IDC_REPLACE_SOURCE_ICON = 6519;
constexpr uint32_t IDC_REPLACE_SOURCE_TEXT = 6616;
constexpr uint32_t IDC_REPLACE_YES_TO_ALL = 362;
constexpr uint32_t IDC_REPLACE_NO = 242;
constexpr uint32_t IDI_REPLACE_QUESTION = 3960;

constexpr uint32_t IDC_RENAME_NAME = 323;
constexpr uint32_t IDC_RENAME_OK = 589;

// Registers every layout above once and answers templateId, so a dialog's constructor can pass
// EnsureWorkspaceDialogTemplates(IDD) to its base.
uint32_t EnsureWorkspaceDialogTemplates(uint32_t templateId);
