/*
 * Asks for one line of text and closes with IDOK only after the input has passed the checks in
 * OnOK. The public class forwards to the hidden dialog, whose m_text holds the initial text,
 * receives what was typed and is what MessageStr hands out. Options are read while the box runs,
 * so they must be set before DoModal.
 */
#include "guitoolkit/dialogs/input_message_dlg.h"

#include "core/base/ov_input_check.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "platform/ui/dlg/dialog.h"

#include <QFontMetrics>
#include <QWidget>

class CInputMessageDlgImpl : public vexa::ui::CDialog {
public:
    CInputMessageDlgImpl(const std::string& caption, const std::string& prompt, bool allowEmpty,
                         const std::string& emptyMessage, CInputMessageDlg::Validator validator,
                         const std::string& invalidMessage, int maxLength, const std::string& tooLongMessage,
                         vexa::ui::CWnd* parent, const std::string& initialText)
        : CDialog(IDD_INPUT_MESSAGE, parent), m_caption(caption), m_prompt(prompt),
          m_emptyMessage(emptyMessage), m_allowEmpty(allowEmpty), m_validator(validator),
          m_invalidMessage(invalidMessage), m_tooLongMessage(tooLongMessage), m_maxLength(maxLength) {
        m_text = initialText;
    }

    bool m_checkFileName = false;
    std::string m_text;

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_caption);
        QWidget* label = GetControl(IDC_INPUT_PROMPT);
        QWidget* edit = GetControl(IDC_INPUT_EDIT);
        if (!label || !edit)
            return true;
        SetDlgItemText(IDC_INPUT_PROMPT, m_prompt);
        // The label takes the prompt's width; the edit starts just right of it and keeps its right edge.
        const int width = QFontMetrics(label->font()).horizontalAdvance(QString::fromStdString(m_prompt)) + 2;
        label->resize(width, label->height());
        // QRect's right() is the last pixel inside, hence the + 1 in both sums. A label ending at
        // 61 puts the edit at 64, two pixels clear of it; with a right edge of 299 its width is
        // 299 - 64 + 1 = 236.
        const int right = edit->geometry().right();
        const int left = label->geometry().right() + 1 + 2;
        edit->setGeometry(left, edit->y(), right - left + 1, edit->height());
        return true;
    }

    void DoDataExchange(vexa::ui::CDataExchange& dx) override {
        vexa::ui::DDX_Text(dx, IDC_INPUT_EDIT, m_text);
        // The limit is set when data goes to the control, not when it is read back.
        if (!dx.m_bSaveAndValidate && m_maxLength > 0)
            LimitText(IDC_INPUT_EDIT, m_maxLength);
    }

    void OnOK() override {
        // Brings the typed text into m_text through DoDataExchange; the checks below work on that.
        if (!UpdateData(true))
            return;
        // The checks use a copy without leading blanks, while m_text keeps them: for "  ab" the
        // length checked is 2, but MessageStr still returns all 4 characters. Trailing blanks stay
        // in both.
        const size_t start = m_text.find_first_not_of(" \t\r\n");
        const std::string text = start == std::string::npos ? std::string() : m_text.substr(start);
        if (!m_allowEmpty && text.empty()) {
            vexa::ui::AfxMessageBox(m_emptyMessage, vexa::ui::MB_OK);
            GotoDlgCtrl(IDC_INPUT_EDIT);
            return;
        }
        // Counts QString's UTF-16 units, so an accented letter stored as two UTF-8 bytes can count
        // as one.
        if (m_maxLength > 0 && QString::fromStdString(text).size() > m_maxLength) {
            vexa::ui::AfxMessageBox(m_tooLongMessage, vexa::ui::MB_OK);
            SelectAllText(IDC_INPUT_EDIT);
            return;
        }
        // The pointer belongs to the local copy, so a validator must not keep it after returning.
        if (m_validator && !m_validator(text.c_str())) {
            if (!m_invalidMessage.empty())
                vexa::ui::AfxMessageBox(m_invalidMessage, vexa::ui::MB_OK);
            SelectAllText(IDC_INPUT_EDIT);
            return;
        }
        // Runs last and reads the edit control itself, not the shortened copy; an empty result
        // means refusal.
        if (m_checkFileName) {
            const DlgControl box{GetSafeHwnd(), IDC_INPUT_EDIT};
            if (OVInputCheck::CheckFileNameBox(&box, nullptr, m_invalidMessage.c_str()).empty())
                return; // the check has told the user why
        }
        CDialog::OnOK();
    }

private:
    std::string m_caption;
    std::string m_prompt;
    std::string m_emptyMessage;
    bool m_allowEmpty;
    CInputMessageDlg::Validator m_validator;
    std::string m_invalidMessage;
    std::string m_tooLongMessage;
    int m_maxLength;
};

CInputMessageDlg::CInputMessageDlg(const std::string& caption, const std::string& prompt, bool allowEmpty,
                                   const std::string& emptyMessage, Validator validator,
                                   const std::string& invalidMessage, int maxLength,
                                   const std::string& tooLongMessage, vexa::ui::CWnd* parent,
                                   const std::string& initialText)
    : m_pImpl(std::make_unique<CInputMessageDlgImpl>(caption, prompt, allowEmpty, emptyMessage, validator,
                                                     invalidMessage, maxLength, tooLongMessage, parent,
                                                     initialText)) {}

// Defined here because the unique_ptr needs the complete dialog class to delete it.
CInputMessageDlg::~CInputMessageDlg() = default;

void CInputMessageDlg::SetAllowCheckFile() {
    m_pImpl->m_checkFileName = true;
}

int CInputMessageDlg::DoModal() {
    return m_pImpl ? m_pImpl->DoModal() : vexa::ui::IDCANCEL;
}

// A reference into the hidden dialog, valid only as long as this object lives.
std::string& CInputMessageDlg::MessageStr() {
    return m_pImpl->m_text;
}
