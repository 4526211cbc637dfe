/*
 * Builds six dialog layouts in code and stores them in the shared resources under their template
 * ids. A dialog asks for its layout through EnsureWorkspaceDialogTemplates, which registers the
 * whole set if the select layout is absent and hands the id back. The schedule layout also gets
 * the entries of its two combo boxes. Rectangles are given as left, top, right and bottom within
 * the layout's size, so a resized dialog needs its controls recalculated by hand.
 */
#include "guitoolkit/dialogs/workspace_dialog_templates.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"

#include <string>
#include <vector>

using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::DialogControl;
using vexa::ui::DialogTemplate;
using K = vexa::ui::DialogControlKind;

namespace {

constexpr uint32_t kOk = vexa::ui::IDOK;
constexpr uint32_t kCancel = vexa::ui::IDCANCEL;
// Shared by fixed labels, the group frame and the separator, so it cannot single out one control.
// A control that code must reach needs an id of its own.
constexpr uint32_t kUnnamed = 0xFFFF;

// Fills the fields by name, which keeps the tables below independent of the field order in
// DialogControl. Fields not set here keep their defaults.
DialogControl Control(K kind, uint32_t id, const char* text, CRect rect) {
    DialogControl c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.rect = rect;
    return c;
}

// "1st" to "31st" with the English ordinal suffixes.
std::vector<std::string> MonthDays() {
    std::vector<std::string> days;
    for (int d = 1; d <= 31; ++d) {
        const int last = d % 10;
        // True for 10 to 19, which take "th" whatever their last digit: 11 gives "11th", while 21
        // has d / 10 == 2 and last == 1 and gives "21st".
        const bool teen = d / 10 == 1;
        const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        days.push_back(std::to_string(d) + suffix);
    }
    return days;
}

// Adds all six layouts in one go. The select layout doubles as the mark that the set is present,
// so it must stay among them; a layout added here needs no check of its own.
void Register() {
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The content is 300 wide with a margin of 10 on each side. The buttons are 75 wide and 10
    // apart, and Cancel ends at 310, flush with the list's right edge.
    res.AddDialog(IDD_SELECT,
                  DialogTemplate{"Select",
                                 true,
                                 CSize(320, 300),
                                 {Control(K::Edit, IDC_SELECT_SEARCH, "", CRect(10, 10, 310, 34)),
                                  Control(K::ListView, IDC_SELECT_LIST, "", CRect(10, 42, 310, 250)),
                                  Control(K::DefButton, kOk, "OK", CRect(150, 262, 225, 288)),
                                  Control(K::Button, kCancel, "Cancel", CRect(235, 262, 310, 288))}});
    // Unlike the other layouts, this one has no title and no OK or Cancel button, as it serves as
    // a child dialog. The three schedule kinds form rows 36 apart (radio tops at 22, 58 and 94),
    // each radio standing left of the fields that belong to it. The enabling check box lies below
    // the group frame, which ends at 134.
    res.AddDialog(IDD_SCHEDULE,
                  DialogTemplate{"",
                                 false,
                                 CSize(330, 170),
                                 {Control(K::Group, kUnnamed, "Schedule", CRect(4, 2, 326, 134)),
                                  Control(K::Radio, IDC_RADIO_EVERY, "Every", CRect(14, 22, 84, 42)),
                                  Control(K::Radio, IDC_RADIO_WEEKLY, "Weekly", CRect(14, 58, 84, 78)),
                                  Control(K::Radio, IDC_RADIO_MONTHLY, "Monthly", CRect(14, 94, 84, 114)),
                                  Control(K::DigitsEdit, IDC_SCHEDULE_INTERVAL, "", CRect(90, 20, 140, 44)),
                                  Control(K::Static, kUnnamed, "Day(s)", CRect(146, 22, 200, 42)),
                                  Control(K::TimePicker, IDC_TIME_INTERVAL, "", CRect(216, 20, 316, 44)),
                                  Control(K::ComboBox, IDC_SCHEDULE_WEEKDAY, "", CRect(90, 56, 200, 80)),
                                  Control(K::TimePicker, IDC_TIME_WEEKLY, "", CRect(216, 56, 316, 80)),
                                  Control(K::ComboBox, IDC_SCHEDULE_MONTHDAY, "", CRect(90, 92, 200, 116)),
                                  Control(K::TimePicker, IDC_TIME_MONTHLY, "", CRect(216, 92, 316, 116)),
                                  Control(K::CheckBox, IDC_SCHEDULE_ENABLE, "Enable Schedule",
                                          CRect(14, 142, 200, 162))}});
    // Monday comes first, so it has position 0 in this list and Sunday has 6. Code that turns a
    // position into a weekday has to allow for that if its week starts on Sunday.
    res.AddDialogInit(IDD_SCHEDULE, IDC_SCHEDULE_WEEKDAY,
                      {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    // The list holds 31 entries whatever the month, and the position is the day less one: "1st" is
    // at 0 and "31st" at 30.
    res.AddDialogInit(IDD_SCHEDULE, IDC_SCHEDULE_MONTHDAY, MonthDays());
    // The browse button stands 6 to the right of the edit and shares its top and bottom. Saving
    // the default has its own id, so it is distinct from confirming with OK.
    res.AddDialog(
        IDD_SELECT_SHARE_FOLDER,
        DialogTemplate{"Select Share Folder",
                       true,
                       CSize(400, 110),
                       {Control(K::Edit, IDC_SHARE_FOLDER, "", CRect(10, 14, 350, 38)),
                        Control(K::Button, IDC_SHARE_BROWSE, "...", CRect(356, 14, 390, 38)),
                        Control(K::Button, IDC_SHARE_SAVE_DEFAULT, "Save As Default", CRect(10, 70, 130, 96)),
                        Control(K::DefButton, kOk, "OK", CRect(230, 70, 305, 96)),
                        Control(K::Button, kCancel, "Cancel", CRect(315, 70, 390, 96))}});
    // The heading above the list has its own id although it starts with a fixed text, so code can
    // find it and replace the text.
    res.AddDialog(IDD_IMPORT_WORKSPACE,
                  DialogTemplate{"Import Workspace",
                                 true,
                                 CSize(380, 300),
                                 {Control(K::Static, IDC_WORKSPACE_ROOT, "Share Workspace Root Folder",
                                          CRect(10, 10, 370, 30)),
                                  Control(K::ListView, IDC_WORKSPACE_LIST, "", CRect(10, 36, 370, 250)),
                                  Control(K::DefButton, kOk, "OK", CRect(210, 262, 285, 288)),
                                  Control(K::Button, kCancel, "Cancel", CRect(295, 262, 370, 288))}});
    // The icon statics are 32 by 32 and start empty, as do the two file descriptions, so each has
    // an id through which it can be filled. Yes and Cancel carry the standard ids, while Yes to
    // All and No have their own, which keeps the four answers apart. The buttons are 80 wide with
    // gaps of 5, from 70 to 405.
    res.AddDialog(
        IDD_CONFIRM_REPLACE,
        DialogTemplate{"Confirm File Replace",
                       true,
                       CSize(420, 260),
                       {Control(K::Static, IDC_REPLACE_ICON, "", CRect(10, 10, 42, 42)),
                        Control(K::Static, IDC_REPLACE_HEADING, "This Folder already contains a file named",
                                CRect(52, 10, 410, 42)),
                        Control(K::Static, kUnnamed, "Would you like to replace the existing file",
                                CRect(52, 48, 410, 68)),
                        Control(K::Static, IDC_REPLACE_DEST_ICON, "", CRect(62, 76, 94, 108)),
                        Control(K::Static, IDC_REPLACE_DEST_TEXT, "", CRect(104, 76, 410, 112)),
                        Control(K::Static, kUnnamed, "With this one", CRect(52, 120, 410, 140)),
                        Control(K::Static, IDC_REPLACE_SOURCE_ICON, "", CRect(62, 148, 94, 180)),
                        Control(K::Static, IDC_REPLACE_SOURCE_TEXT, "", CRect(104, 148, 410, 184)),
                        Control(K::DefButton, kOk, "Yes", CRect(70, 222, 150, 248)),
                        Control(K::Button, IDC_REPLACE_YES_TO_ALL, "Yes to All", CRect(155, 222, 235, 248)),
                        Control(K::Button, IDC_REPLACE_NO, "No", CRect(240, 222, 320, 248)),
                        Control(K::Button, kCancel, "Cancel", CRect(325, 222, 405, 248))}});
    // OK carries its own id instead of IDOK, so a click on it reaches the dialog as a separate
    // command; Cancel keeps the standard id. The empty static, 2 high, separates the edit from the
    // buttons.
    res.AddDialog(IDD_RENAME_TABLE_FILE,
                  DialogTemplate{"Rename Live Route Table",
                                 true,
                                 CSize(320, 120),
                                 {Control(K::Static, kUnnamed, "Please input name", CRect(10, 10, 310, 28)),
                                  Control(K::Edit, IDC_RENAME_NAME, "", CRect(10, 32, 310, 56)),
                                  Control(K::Static, kUnnamed, "", CRect(10, 68, 310, 70)),
                                  Control(K::DefButton, IDC_RENAME_OK, "OK", CRect(150, 82, 225, 108)),
                                  Control(K::Button, kCancel, "Cancel", CRect(235, 82, 310, 108))}});
}

} // namespace

// Takes the id only to return it, which lets the call stand in a constructor's initializer list
// and run before the base class receives the id. An id that has no layout here comes back
// unchanged as well.
uint32_t EnsureWorkspaceDialogTemplates(uint32_t templateId) {
    // Checked each time: a test may have cleared the resources.
    if (!vexa::ui::Resources::Instance().FindDialog(IDD_SELECT))
        Register();
    return templateId;
}
