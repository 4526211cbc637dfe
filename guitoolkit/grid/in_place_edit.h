#pragma once
// The grid's text editor over a cell. It opens with the key that started editing (a click or Enter keeps
// the text with the caret at its end, Backspace deletes the last character, a character replaces the text),
// grows to the right while typing, and ends on focus loss, Tab, Enter, Escape (restoring the text it
// started with) or a leave key. It reports once to the grid and deletes itself once its window is gone.

#include "platform/ui/wnd/edit.h"

#include <string>

class CInPlaceEdit : public vexa::ui::CEdit {
public:
    // style: ES_RIGHT, ES_CENTER and ES_PASSWORD are honoured. startChar 1 means a mouse click.
    CInPlaceEdit(vexa::ui::CWnd* parent, const vexa::ui::CRect& rect, uint32_t style, uint32_t id, int row,
                 int col, const std::string& initText, uint32_t startChar);

    void EndEdit();

protected:
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    uint32_t OnGetDlgCode() override;
    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    void PostNcDestroy() override { delete this; }

private:
    ~CInPlaceEdit() override = default;
    void Leave(uint32_t key);

    int m_nRow;
    int m_nCol;
    std::string m_sInitText;
    uint32_t m_nLastChar = 0;
    bool m_bExitOnArrows;
    vexa::ui::CRect m_Rect;
    bool m_bEnded = false;
    // One text edit reports at a time, across the process.
    static bool s_bAlreadyEnding;
};

// Edit styles the grid's editor takes beyond the layer's.
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_PASSWORD = 0x0020;
