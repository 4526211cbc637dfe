/*
 * Builds the message box from its own copy of the caller's data and runs it modally. The public
 * class forwards to a dialog class private to this unit, so users of the header need no platform
 * dialog code. On opening, the strings go into the controls, and a press of the third button is
 * answered without ending the dialog.
 */
#include "guitoolkit/dialogs/message_box_ex_dlg.h"

#include "guitoolkit/dialogs/dialog_templates.h"
#include "platform/ui/dlg/dialog.h"

class CMessageBoxExDlgImpl : public vexa::ui::CDialog {
public:
    CMessageBoxExDlgImpl(const MSG_DATA& data, vexa::ui::CWnd* parent)
        : CDialog(IDD_MESSAGE_BOX_EX, parent), m_data(data) {}

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_data.caption);
        const std::pair<uint32_t, const std::string*> texts[] = {
            {IDC_MSG_TEXT, &m_data.message},
            {IDC_MSG_ACTION, &m_data.actionCaption},
            {uint32_t(vexa::ui::IDOK), &m_data.okCaption},
            {uint32_t(vexa::ui::IDCANCEL), &m_data.cancelCaption}};
        // A template without one of these controls is accepted; its text is skipped.
        for (const auto& [id, text] : texts)
            if (GetControl(id))
                SetDlgItemText(id, *text);
        return true;
    }
    bool OnCommand(uint32_t id) override {
        if (id == IDC_MSG_ACTION) {
            if (m_data.action)
                m_data.action->DoAction();
            return true;
        }
        return CDialog::OnCommand(id);
    }

private:
    // The strings are copies, but the action is still the caller's object and must outlive
    // DoModal.
    MSG_DATA m_data;
};

CMessageBoxExDlg::CMessageBoxExDlg(const MSG_DATA& data, vexa::ui::CWnd* parent)
    : m_pImpl(std::make_unique<CMessageBoxExDlgImpl>(data, parent)) {}

// Defaulted here because unique_ptr can delete the dialog only where its class is complete.
CMessageBoxExDlg::~CMessageBoxExDlg() = default;

int CMessageBoxExDlg::DoModal() {
    return m_pImpl ? m_pImpl->DoModal() : vexa::ui::IDCANCEL;
}
