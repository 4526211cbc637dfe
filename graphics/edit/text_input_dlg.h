#pragma once
// A small modal dialog for a multi-line text with a font and a text colour. The caller sets the text, runs
// the dialog and reads the text back (line breaks are single "\n"); the font and colour picked with the
// Font button stay in the dialog object.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/edit.h"

#include <string>

class CTextInputDlg : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 710;
    static constexpr uint32_t IDC_TEXT = 710;
    static constexpr uint32_t IDC_OK = 711;
    static constexpr uint32_t IDC_FONT = 712;

    explicit CTextInputDlg(vexa::ui::CWnd* parent = nullptr);

    void SetText(const std::string& text) { m_strText = text; }
    std::string GetText() const { return m_strText; }
    const vexa::ui::LOGFONT& GetLogFont() const { return m_logFont; }
    vexa::ui::COLORREF GetTextColor() const { return m_crText; }

    // Adds the dialog's layout to the resources (once).
    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnCommand(uint32_t id) override;
    void OnAddTextOk();
    void OnFont();

private:
    vexa::ui::LOGFONT m_logFont;
    vexa::ui::COLORREF m_crText = 0;
    std::string m_strText;
    vexa::ui::CEdit m_editText;
};
