#pragma once
// An edit that shows a grey prompt ("<Enter text here>") while it holds nothing, and reads as empty while
// the prompt shows. The first key or mouse press, disabling it, or a text that is not the prompt ends the
// prompt; losing the focus with nothing typed, enabling it empty, or Reset brings it back. An empty prompt
// text never shows.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/edit.h"

#include <string>

class CXEditPrompt : public vexa::ui::CEdit {
public:
    void SetPromptText(const std::string& text);
    std::string GetPromptText() const { return m_promptText; }
    void SetPromptColor(vexa::ui::COLORREF color) { m_promptColor = color; }
    vexa::ui::COLORREF GetPromptColor() const { return m_promptColor; }
    bool IsShowingPrompt() const { return m_showingPrompt; }

    // Shows the prompt again, the caret after its last character.
    void Reset();

    // "" while the prompt shows. The buffer form writes at most size - 1 bytes, ending at a character
    // boundary, and a terminating zero, and returns the length written.
    std::string GetWindowText() const { return CEdit::GetWindowText(); }
    int GetWindowText(char* buffer, int size) const;
    void SetWindowText(const std::string& text);
    bool EnableWindow(bool enable = true);

protected:
    void PreSubclassWindow() override;
    vexa::ui::LRESULT DefWindowProc(vexa::ui::Message& msg) override;
    const vexa::ui::CBrush* CtlColor(vexa::ui::CDC* dc, uint32_t ctlColor) override;
    void OnSetFocus(vexa::ui::CWnd* old) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    // The first key or click starts from an empty edit.
    void LeavePrompt();
    void CaretAfterText();

    bool m_showingPrompt = true;
    std::string m_promptText = "<Enter text here>";
    vexa::ui::COLORREF m_promptColor = vexa::ui::RGB(119, 121, 118);
    bool m_inCtlColor = false;
};
