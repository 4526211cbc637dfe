/*
 * Builds the layouts of the common dialogs as plain data and hands them to the resources under
 * their template ids. A dialog class names only its id, so its layout has to be registered before
 * its window is built. The control ids in the lists are the link to the dialog code, which finds
 * its controls by them; DialogProgressBar relies on this to serve the three progress layouts with
 * one lookup.
 */
#include "guitoolkit/dialogs/dialog_templates.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/progress_ctrl.h"

using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::DialogControl;
using vexa::ui::DialogControlKind;
using vexa::ui::DialogTemplate;
using K = DialogControlKind;

namespace {

constexpr uint32_t kOk = vexa::ui::IDOK;
constexpr uint32_t kCancel = vexa::ui::IDCANCEL;

// Turns one row of a layout into a control record. The rectangle is left, top, right, bottom in
// the units of the template's size: 12 to 308 in a layout 320 wide leaves a margin of 12 on both
// sides. The two flags come last, so a password edit must also spell out multiline as false.
DialogControl Control(K kind, uint32_t id, const char* text, CRect rect, bool multiline = false,
                      bool password = false) {
    DialogControl c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.rect = rect;
    c.multiline = multiline;
    c.password = password;
    return c;
}

} // namespace

void RegisterDialogTemplates() {
    // No flag records an earlier call; each call hands over the same layouts under the same ids.
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The Cancel buttons of 3783 and 494 start hidden; their dialogs hide them at initialisation.
    res.AddDialog(
        IDD_PROGRESS_WORKING,
        DialogTemplate{"Working",
                       true,
                       CSize(320, 110),
                       {Control(K::Progress, IDC_PROGRESS_BAR, "", CRect(12, 14, 308, 32)),
                        Control(K::Static, IDC_PROGRESS_TEXT, "", CRect(12, 40, 308, 60)),
                        Control(K::Button, IDC_PROGRESS_CANCEL, "Cancel", CRect(122, 70, 198, 96))}});
    // The label is last in the list but sits on top: it takes y 10 to 30, the bar 36 to 54 and the
    // button 64 to 90. Code must therefore find these controls by id, not by their place in the
    // list.
    res.AddDialog(IDD_THREAD_PROGRESS,
                  DialogTemplate{"",
                                 false,
                                 CSize(320, 100),
                                 {Control(K::Progress, IDC_PROGRESS_BAR, "", CRect(12, 36, 308, 54)),
                                  Control(K::Button, IDC_PROGRESS_STOP, "Stop", CRect(122, 64, 198, 90)),
                                  Control(K::Static, IDC_PROGRESS_LABEL, "Static", CRect(12, 10, 308, 30))}});
    // The button carries the standard cancel id, unlike the one in IDD_PROGRESS_WORKING, and
    // CDlgCBProgress looks it up by that id to hide it. The title "Workspace" stays when that
    // dialog is given a null or empty title.
    res.AddDialog(IDD_CB_PROGRESS,
                  DialogTemplate{"Workspace",
                                 true,
                                 CSize(320, 110),
                                 {Control(K::Progress, IDC_PROGRESS_BAR, "", CRect(12, 14, 308, 32)),
                                  Control(K::Static, IDC_PROGRESS_TEXT, "Static", CRect(12, 40, 308, 60)),
                                  Control(K::Button, kCancel, "Cancel", CRect(122, 70, 198, 96))}});
    // The buttons are 76 wide and set from the right: Cancel ends at 328, 12 short of the width of
    // 340, and OK ends 10 before Cancel starts.
    res.AddDialog(IDD_INPUT_MESSAGE,
                  DialogTemplate{"Title",
                                 true,
                                 CSize(340, 110),
                                 {Control(K::Static, IDC_INPUT_PROMPT, "Prompt:", CRect(12, 18, 70, 36)),
                                  Control(K::Edit, IDC_INPUT_EDIT, "", CRect(74, 14, 328, 36)),
                                  Control(K::Static, IDC_STATIC_LINE, "", CRect(12, 50, 328, 52)),
                                  Control(K::DefButton, kOk, "OK", CRect(166, 66, 242, 92)),
                                  Control(K::Button, kCancel, "Cancel", CRect(252, 66, 328, 92))}});
    // The trailing true makes this edit multiline. The two buttons are centred as a pair, with 114
    // free to the left of OK and 420 - 306 = 114 to the right of Cancel.
    res.AddDialog(IDD_GET_INPUT_TEXT,
                  DialogTemplate{"Dialog",
                                 true,
                                 CSize(420, 300),
                                 {Control(K::Edit, IDC_TEXT_EDIT, "", CRect(5, 5, 415, 245), true),
                                  Control(K::Static, IDC_STATIC_LINE, "", CRect(0, 260, 420, 261)),
                                  Control(K::DefButton, kOk, "OK", CRect(114, 269, 190, 295)),
                                  Control(K::Button, kCancel, "Cancel", CRect(230, 269, 306, 295))}});
    // The action button stands alone at the left edge with its own id, so its command can be told
    // apart from OK and Cancel.
    res.AddDialog(IDD_MESSAGE_BOX_EX,
                  DialogTemplate{"Dialog",
                                 true,
                                 CSize(360, 130),
                                 {Control(K::Static, IDC_MSG_TEXT, "Message text", CRect(12, 12, 348, 70)),
                                  Control(K::Button, IDC_MSG_ACTION, "Do something", CRect(12, 90, 112, 116)),
                                  Control(K::DefButton, kOk, "OK", CRect(186, 90, 262, 116)),
                                  Control(K::Button, kCancel, "Cancel", CRect(272, 90, 348, 116))}});
    // The "URL:" label uses the shared IDC_STATIC_LINE id, so it cannot be addressed on its own;
    // give it a separate id before changing its text from code.
    res.AddDialog(
        IDD_HYPERLINK,
        DialogTemplate{"Set HyperLink URL",
                       true,
                       CSize(400, 100),
                       {Control(K::Static, IDC_STATIC_LINE, "URL:", CRect(12, 18, 50, 36)),
                        Control(K::Edit, IDC_HYPERLINK_URL, "", CRect(54, 14, 300, 36)),
                        Control(K::Button, IDC_HYPERLINK_BROWSE, "Browse...", CRect(310, 12, 388, 38)),
                        Control(K::DefButton, kOk, "OK", CRect(226, 60, 302, 86)),
                        Control(K::Button, kCancel, "Cancel", CRect(312, 60, 388, 86))}});
    // The edit rows are 30 apart, with tops at 40, 70, 100 and 130, and each label starts 4 lower
    // than its edit. A further row at 160 to 182 would touch the buttons, which start at 182, so
    // the dialog would have to grow. The four labels share one id; the four edits need their own,
    // as CDlgInternetOption enables and reads them by id.
    res.AddDialog(
        IDD_INTERNET_OPTION,
        DialogTemplate{"Internet Connection Options",
                       true,
                       CSize(340, 220),
                       {Control(K::CheckBox, IDC_USE_PROXY, "Use a proxy server to access internet",
                                CRect(12, 12, 328, 32)),
                        Control(K::Static, IDC_STATIC_LINE, "&Address:", CRect(24, 44, 100, 62)),
                        Control(K::Edit, IDC_PROXY_ADDRESS, "", CRect(104, 40, 328, 62)),
                        Control(K::Static, IDC_STATIC_LINE, "P&ort:", CRect(24, 74, 100, 92)),
                        Control(K::DigitsEdit, IDC_PROXY_PORT, "", CRect(104, 70, 200, 92)),
                        Control(K::Static, IDC_STATIC_LINE, "&Username:", CRect(24, 104, 100, 122)),
                        Control(K::Edit, IDC_PROXY_USER, "", CRect(104, 100, 328, 122)),
                        Control(K::Static, IDC_STATIC_LINE, "&Password:", CRect(24, 134, 100, 152)),
                        Control(K::Edit, IDC_PROXY_PASSWORD, "", CRect(104, 130, 328, 152), false, true),
                        Control(K::DefButton, kOk, "OK", CRect(166, 182, 242, 208)),
                        Control(K::Button, kCancel, "Cancel", CRect(252, 182, 328, 208))}});
}

vexa::ui::CProgressCtrl* DialogProgressBar(const vexa::ui::CDialog& dlg) {
    // The pointer cast gives null for a control of another class as well, so callers have to test
    // the result before using it.
    return dynamic_cast<vexa::ui::CProgressCtrl*>(
        vexa::ui::CWnd::FromWidget(dlg.GetControl(IDC_PROGRESS_BAR)));
}
