/*
 * CFindStrDlg forwards to the box it owns, and its calls do nothing or answer empty until Create
 * has succeeded. The box mirrors its controls in members: UpdateData carries the text and the
 * match-case choice, and the radio buttons write the direction. RunFindNext packs these members
 * into a FIND_CONTEXT for the action.
 */
#include "guitoolkit/find/find_str_dlg.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace vexa::ui;

namespace {

constexpr int kFindMax = 128;

} // namespace

CFindStrDlgImpl::CFindStrDlgImpl(FindActionIntf* action, CWnd* parent)
    : CDialog(IDD_FIND_STR, parent), m_action(action) {}

bool CFindStrDlgImpl::OnInitDialog() {
    CDialog::OnInitDialog();
    // The direction has no entry in DoDataExchange, so the two buttons and m_nDirection are set
    // together by hand.
    CheckDlgButton(IDC_FIND_STR_DOWN, 1);
    CheckDlgButton(IDC_FIND_STR_UP, 0);
    m_nDirection = 1;
    UpdateData(false);
    EnableFindNext();
    // The handler is connected after the first UpdateData(false), so filling in the starting text
    // does not trigger it.
    if (auto* edit = qobject_cast<QLineEdit*>(GetControl(IDC_FIND_STR_TEXT)))
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
            // The member is refreshed first because EnableFindNext looks at m_strFind, not at the
            // control.
            UpdateData(true);
            EnableFindNext();
        });
    const std::pair<uint32_t, int> radios[] = {{IDC_FIND_STR_UP, 0}, {IDC_FIND_STR_DOWN, 1}};
    for (const auto& [id, direction] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(GetControl(id)))
            QObject::connect(radio, &QRadioButton::clicked, radio, [this, id = id, direction = direction] {
                if (IsDlgButtonChecked(id))
                    m_nDirection = direction;
            });
    return true;
}

void CFindStrDlgImpl::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FIND_STR_TEXT, m_strFind);
    DDV_MaxChars(dx, m_strFind, kFindMax);
    DDX_Check(dx, IDC_FIND_STR_MATCH_CASE, m_bMatchCase);
}

void CFindStrDlgImpl::EnableFindNext() {
    EnableDlgItem(IDOK, !m_strFind.empty());
}

void CFindStrDlgImpl::SetFindStr(const std::string& text) {
    m_strFind = text;
    // Before the window exists only the member is set; OnInitDialog copies it to the control
    // later.
    if (IsWindow()) {
        UpdateData(false);
        EnableFindNext();
    }
}

void CFindStrDlgImpl::RunFindNext() {
    // Without a window the search uses the members as they stand; with one, input that fails
    // validation stops it.
    if (IsWindow() && !UpdateData(true))
        return;
    if (!m_action)
        return;
    // The context is a local, so the action may use the pointer only during the call.
    FIND_CONTEXT context;
    context.text = m_strFind;
    context.matchCase = m_bMatchCase != 0;
    context.direction = m_nDirection;
    if (!m_action->FindNext(&context))
        m_action->PromptFindEnd();
}

// ---- the owner ----

CFindStrDlg::CFindStrDlg() = default;

CFindStrDlg::~CFindStrDlg() = default;

bool CFindStrDlg::Create(FindActionIntf* action, CWnd* parent) {
    // A box whose window was destroyed still counts as existing, since m_dlg stays set.
    if (m_dlg)
        return false;
    m_dlg = std::make_unique<CFindStrDlgImpl>(action, parent);
    if (!m_dlg->CreateModeless(parent)) {
        // Dropping the failed box lets Create be tried again.
        m_dlg.reset();
        return false;
    }
    m_dlg->CenterWindow();
    return true;
}

void CFindStrDlg::SetFindStr(const std::string& text) {
    if (m_dlg)
        m_dlg->SetFindStr(text);
}

std::string CFindStrDlg::GetFindStr() const {
    return m_dlg ? m_dlg->GetFindStr() : std::string();
}

void CFindStrDlg::SetFindActionIntf(FindActionIntf* action) {
    if (m_dlg)
        m_dlg->SetFindActionIntf(action);
}

void CFindStrDlg::FindNext() {
    if (m_dlg && !m_dlg->GetFindStr().empty())
        m_dlg->RunFindNext();
}

void CFindStrDlg::ShowDlg(bool show) {
    if (m_dlg)
        m_dlg->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

WndHandle CFindStrDlg::GetSafeHwnd() const {
    return m_dlg ? m_dlg->GetSafeHwnd() : kNullWnd;
}

void CFindStrDlg::DestroyWindow() {
    if (m_dlg && m_dlg->IsWindow())
        m_dlg->DestroyWindow();
}
