/*
 * Shows a modal dialog for typing multi-line text and choosing its font and colour. The stored
 * text uses "\n" and gets "\r\n" for the edit box when the dialog opens; OK converts it back and
 * stores it, while Cancel leaves the stored text alone. Font and colour take another path: they
 * are stored as soon as the font dialog is accepted.
 */
#include "graphics/edit/text_input_dlg.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/ui_services.h"

namespace {

constexpr uint32_t kTextDialogIcon = 1183;

// The face the dialog starts from, named in UTF-8; the font map draws it with the installed CJK family.
const char* const kStartFace = "\xE5\xAE\x8B\xE4\xBD\x93";

// The search resumes behind the inserted text, so turning "\n" into "\r\n" does not meet the same
// "\n" again and loop forever. An empty from is not allowed.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void CTextInputDlg::RegisterTemplate() {
    using K = vexa::ui::DialogControlKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The resources are shared, so a second dialog object finds the layout by its id and adds
    // nothing.
    if (res.FindDialog(IDD))
        return;
    // 143 x 74 dialog units of the 10-point layout, in pixels.
    auto control = [](K kind, uint32_t id, const char* text, vexa::ui::CRect rect, bool multiline = false) {
        vexa::ui::DialogControl c;
        c.kind = kind;
        c.id = id;
        c.text = text;
        c.rect = rect;
        c.multiline = multiline;
        return c;
    };
    res.AddDialog(
        IDD, vexa::ui::DialogTemplate{
                 "Text Properties",
                 true,
                 vexa::ui::CSize(250, 130),
                 {control(K::Edit, IDC_TEXT, "", vexa::ui::CRect(19, 12, 231, 93), true),
                  control(K::Button, IDC_OK, "OK", vexa::ui::CRect(19, 102, 75, 123)),
                  control(K::Button, IDC_FONT, "Font...", vexa::ui::CRect(96, 102, 152, 123)),
                  control(K::Button, vexa::ui::IDCANCEL, "Cancel", vexa::ui::CRect(173, 102, 229, 123))}});
}

// The base reads the layout when it is made, so the layout is registered first.
CTextInputDlg::CTextInputDlg(vexa::ui::CWnd* parent) : CDialog((RegisterTemplate(), IDD), parent) {
    m_logFont.SetFaceName(kStartFace);
    // In a LOGFONT a negative height sets the character height, without internal leading.
    m_logFont.lfHeight = -16;
    m_logFont.lfWeight = vexa::ui::FW_NORMAL;
    m_logFont.lfCharSet = vexa::ui::ANSI_CHARSET;
    m_logFont.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    m_logFont.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    m_logFont.lfQuality = vexa::ui::DRAFT_QUALITY;
    m_logFont.lfPitchAndFamily = vexa::ui::VARIABLE_PITCH;
}

bool CTextInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEXT, ReplaceAll(m_strText, "\n", "\r\n"));
    SetIcon(vexa::ui::Resources::Instance().LoadIcon(kTextDialogIcon), false);
    return true;
}

void CTextInputDlg::DoDataExchange(vexa::ui::CDataExchange& dx) {
    vexa::ui::DDX_Control(dx, IDC_TEXT, m_editText);
}

bool CTextInputDlg::OnCommand(uint32_t id) {
    // OK has its own id, 711, so its click is handled here; Cancel uses IDCANCEL and goes to the
    // base class.
    if (id == IDC_OK) {
        OnAddTextOk();
        return true;
    }
    if (id == IDC_FONT) {
        OnFont();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CTextInputDlg::OnAddTextOk() {
    UpdateData(true);
    // Stored before OnOK ends the dialog, while the edit box still holds the text.
    m_strText = ReplaceAll(GetDlgItemText(IDC_TEXT), "\r\n", "\n");
    OnOK();
}

void CTextInputDlg::OnFont() {
    vexa::ui::FontDialogRequest request;
    request.font = m_logFont;
    request.color = m_crText;
    request.effects = true;
    request.parent = this;
    const vexa::ui::FontDialogResult result = vexa::ui::UiServices::FontDialog().Run(request);
    if (result.code != vexa::ui::IDOK)
        return;
    // Kept even if the text dialog is cancelled afterwards, and used as the starting choice the
    // next time the font dialog opens.
    m_logFont = result.font;
    m_crText = result.color;
}
