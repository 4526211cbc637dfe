#pragma once
// A resizable multi-line text box for editing or showing a longer text. Read-only, the text fills the window
// and OK (Enter) closes it as a cancel; otherwise an empty text can be refused with the caller's message.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CGetInputTextDlg : public vexa::ui::CDialog {
public:
    explicit CGetInputTextDlg(vexa::ui::CWnd* parent = nullptr);

    void SetCaption(const char* caption);
    void SetContent(const char* text, bool readOnly);
    const std::string& GetContent() const { return m_content; }
    // Shown when OK is pressed on an empty text; an empty message accepts an empty text.
    void SetCheckContentEmpty(const char* message);
    // Both above 0: the window's size when it opens.
    void SetWindowSize(int width, int height);

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnOK() override;

private:
    std::string m_caption;
    std::string m_content;
    std::string m_emptyMessage;
    bool m_readOnly = false;
    int m_width = 0;
    int m_height = 0;
};
