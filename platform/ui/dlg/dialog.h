#pragma once
// Dialogs: modal and modeless, built from a layout by resource id or by code, with data exchange between
// members and controls, validation that keeps the dialog open, and the OK/Cancel commands. Running a modal
// dialog goes through a replaceable runner, so tests drive dialogs without an event loop.

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QDialog;

namespace vexa::ui {

class CBrush;
class CDC;
class CDialog;

// What OnCtlColor is asked to colour.
constexpr uint32_t CTLCOLOR_DLG = 4;

// Direction and result of one data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog& dlg, bool save) : m_pDlgWnd(&dlg), m_bSaveAndValidate(save) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    // Marks the exchange failed (validation refused a value); the control id is focused.
    void Fail(uint32_t id = 0) { m_failed = true, m_failId = id; }
    bool Failed() const { return m_failed; }
    uint32_t FailedControl() const { return m_failId; }
    // The control last exchanged, for validation messages.
    uint32_t m_idLast = 0;

private:
    bool m_failed = false;
    uint32_t m_failId = 0;
};

void DDX_Text(CDataExchange& dx, uint32_t id, std::string& value);
void DDX_Text(CDataExchange& dx, uint32_t id, int& value);
void DDX_Check(CDataExchange& dx, uint32_t id, int& value);
// The radio group that starts at firstId (it runs to the next control that is not a radio button): the
// index of the checked button, -1 when none is; on load -1 clears the group.
void DDX_Radio(CDataExchange& dx, uint32_t firstId, int& value);
// Refuses a saved value longer than max bytes with a message; on load it limits the edit box.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int max);

// ---- more exchange: controls as windows, combo indexes, times of day, integer ranges ----
// Attaches wnd to the dialog's control id (SubclassDlgItem) the first time; later exchanges leave it.
void DDX_Control(CDataExchange& dx, uint32_t id, CWnd& wnd);
// The selected index of a drop-down list (-1: none).
void DDX_CBIndex(CDataExchange& dx, uint32_t id, int& index);
// The time of a time picker as seconds since midnight.
void DDX_TimeOfDay(CDataExchange& dx, uint32_t id, int& seconds);
// Refuses a saved value outside min .. max with "Please enter an integer between %d and %d.".
void DDV_MinMaxInt(CDataExchange& dx, int value, int min, int max);

// A window that may take the place of a static control of a layout, where the layout marks with a frame or
// label the room a custom control fills. Only such windows are handed a static by SubclassDlgItem; for any
// other the static stays a label and the attach fails.
class IDlgPlaceholderUser {
public:
    virtual ~IDlgPlaceholderUser() = default;
};

class CDialog : public CWnd {
public:
    // With a template id the layout comes from the resources; 0 builds an empty dialog for AddControl.
    explicit CDialog(uint32_t templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal run: IDOK, IDCANCEL or the code given to EndDialog; -1 when the dialog could not be made.
    virtual int DoModal();
    // Modeless: makes and shows the dialog; it lives until DestroyWindow.
    bool CreateModeless(CWnd* parent = nullptr);
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }

    // Builds the dialog window without running it (the runner calls this; tests too).
    bool CreateDialogWindow();

    // ---- controls ----
    void AddControl(const DialogControl& control);
    QWidget* GetControl(uint32_t id) const;
    void SetDlgItemText(uint32_t id, const std::string& text);
    std::string GetDlgItemText(uint32_t id) const;
    void CheckDlgButton(uint32_t id, int check);
    int IsDlgButtonChecked(uint32_t id) const;
    // The radio buttons of a group in layout order: firstId and the radio buttons right after it.
    std::vector<uint32_t> GetRadioGroup(uint32_t firstId) const;
    // Selects the whole text of an edit box and focuses it.
    void SelectAllText(uint32_t id);
    void GotoDlgCtrl(uint32_t id);
    void LimitText(uint32_t id, int max);
    // Presses a button: sends its command as a click would.
    void PressButton(uint32_t id);

    // Data exchange: save true reads the controls into the members; false fills the controls.
    bool UpdateData(bool save = true);

    uint32_t GetTemplateId() const { return m_templateId; }

    // ---- child dialogs, keys, combo boxes, time pickers, enabling ----
    // Makes the dialog a child window of host at the point (a child template embedded in a host window);
    // it is shown and lives until DestroyWindow or the host goes.
    bool CreateChild(CWnd* host, CPoint at = CPoint(0, 0));
    bool IsChildDialog() const { return m_child; }
    // The dialog keys of the controls: Enter presses the focused push button, else sends IDOK (a
    // multi-line edit keeps its Enter); Escape sends IDCANCEL. Their characters go nowhere then. A control
    // window whose dialog code has DLGC_WANTALLKEYS keeps both; every other key goes on to the control.
    bool PreTranslateMessage(Message& msg) override;
    int GetComboCount(uint32_t id) const;
    int GetComboCurSel(uint32_t id) const;
    void SetComboCurSel(uint32_t id, int index);
    std::string GetComboText(uint32_t id, int index) const;
    // Seconds since midnight of a time picker; -1 without one.
    int GetTimeOfDay(uint32_t id) const;
    void SetTimeOfDay(uint32_t id, int seconds);
    void EnableDlgItem(uint32_t id, bool enable);
    bool IsDlgItemEnabled(uint32_t id) const;

protected:
    // Control notices and colour requests: WM_CTLCOLOREDIT goes to OnCtlColor with CTLCOLOR_EDIT.
    LRESULT DefWindowProc(Message& msg) override;

    virtual bool OnInitDialog();
    // The brush for the background of wnd (the dialog itself for CTLCOLOR_DLG); null keeps the stock one.
    // Asked for the dialog once OnInitDialog has run; the colour of a solid brush is used.
    virtual const CBrush* OnCtlColor(CDC* /*dc*/, CWnd* /*wnd*/, uint32_t /*ctlColor*/) { return nullptr; }
    virtual void DoDataExchange(CDataExchange& /*dx*/) {}
    virtual void OnOK();
    virtual void OnCancel();
    bool OnCommand(uint32_t id) override;
    // A button, check box or radio button of the layout becomes wnd (as a BS_* kind of the same place and
    // text); the stock control goes. A static becomes wnd only when wnd is an IDlgPlaceholderUser: it then
    // takes the static's place and tab position, without the static's text.
    bool ReplaceDlgItem(uint32_t id, CWnd& wnd) override;
    QWidget* CreateWidget(QWidget* parent) override;
    void OnClose() override { OnCancel(); }

private:
    void BuildControl(const DialogControl& control);
    // A dialog laid out by code grows to hold every control it was given before it was made.
    void FitControls();
    static constexpr int kMinMargin = 7;

    uint32_t m_templateId;
    CWnd* m_parentWnd;
    std::string m_caption;
    bool m_hasCaption = true;
    CSize m_size{320, 200};
    bool m_sizeFromTemplate = false;
    std::vector<DialogControl> m_controls;
    std::map<uint32_t, QWidget*> m_widgets;
    // Controls that are windows of their own (progress bars), made with the dialog's window.
    std::vector<std::unique_ptr<CWnd>> m_childWnds;
    // Radio buttons are exclusive within their group only, not across the whole dialog.
    QButtonGroup* m_radioGroup = nullptr;
    bool m_lastWasRadio = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    bool m_modeless = false;
    // Child dialog: a widget inside its host, with the dialog keys of its controls.
    bool m_child = false;
    QObject* m_keyFilter = nullptr;
};

// Runs a modal dialog: the stock runner shows it and waits in a nested event loop; a scripted runner drives
// it directly. Both return the dialog's result.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int Run(CDialog& dlg) = 0;
};

} // namespace vexa::ui
