#pragma once
// The edit control: one line of text over a line edit, or several (ES_MULTILINE) over a plain-text edit.
// Keys reach it as window messages: WM_KEYDOWN moves the caret and deletes forward, WM_CHAR types, deletes
// backward (8), turns the clipboard shortcuts' control characters (3, 22, 24, 26) into copy, paste, cut and
// undo requests and, in the multi-line kind, breaks lines (13); a handler that does not pass a message on to
// DefWindowProc keeps the key from the text. The control measures and shows text in its own font, which
// starts as the parent window's.
//
// A control whose owner lets it delete itself overrides PostNcDestroy: it runs once the window is gone,
// closed through WM_CLOSE or taken away with its parent, and may delete the object.

#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/edit_codes.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace vexa::ui {

class CBrush;
class CDC;

constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t WS_BORDER = 0x00800000;

constexpr uint32_t DLGC_WANTARROWS = 0x0001;
constexpr uint32_t DLGC_WANTTAB = 0x0002;
constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
constexpr uint32_t DLGC_HASSETSEL = 0x0008;
constexpr uint32_t DLGC_WANTCHARS = 0x0080;

class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    // The text, in UTF-8; setting it puts the caret at its end. Both go through WM_SETTEXT and WM_GETTEXT,
    // so a control that answers those messages itself is read and written the same way.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // The most characters the control takes by typing (0: no limit); a longer text set by SetWindowText is
    // kept whole.
    void SetLimitText(int max);
    int GetLimitText() const { return m_limit; }
    // Character positions; an end of -1 (or a start of 0 and end of -1) selects to the end, a start of -1
    // removes the selection. The caret goes to end.
    void SetSel(int start, int end, bool noScroll = false);
    void GetSel(int& start, int& end) const;
    // Replaces the selection by text, as typing would.
    void ReplaceSel(const std::string& text);
    int GetCaretPos() const;

    // The font the control shows its text in; UseParentFont takes the parent window's.
    void SetFont(const LOGFONT& font);
    void UseParentFont();
    // Width in pixels of text in the control's font.
    int GetTextWidth(const std::string& text) const;

    // ---- clipboard, undo, change notice and colours ----
    // Requests to the control itself (WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO), through its window
    // procedure so a control may check or refuse them. Paste takes the clipboard's text up to its first line
    // break in the one-line kind; undo takes back the last edit.
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Undo() { SendMessage(WM_UNDO); }
    // The colour request: the control's own answer (CtlColor) first, else the parent's answer to
    // WM_CTLCOLOREDIT (wParam the context, lParam this control's handle, the result a CBrush*). dc receives
    // the text and background colours; null keeps the stock colours. Painting applies the answer.
    const CBrush* RequestCtlColor(CDC& dc);

protected:
    // The reflected colour request; null passes it on to the parent.
    virtual const CBrush* CtlColor(CDC* /*dc*/, uint32_t /*ctlColor*/) { return nullptr; }
    // The reflected change notice; true keeps EN_CHANGE from the parent.
    virtual bool OnChangeReflect() { return false; }

    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(Message& msg) override;
    void OnClose() override;
    // The control's own editing: caret moves, selection with Shift, Delete; typing, Backspace, line breaks.
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;

    // What the control wants of the keyboard (WM_GETDLGCODE).
    virtual uint32_t OnGetDlgCode();
    // Runs once the window is gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

private:
    void WindowGone();
    // Clipboard, undo and text messages of the control's own editing.
    bool EditMessage(Message& msg, LRESULT& result);
    void TextChanged();
    void ApplyCtlColors();
    bool Multiline() const { return (GetStyle() & ES_MULTILINE) != 0; }

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    int m_limit = 0;
    bool m_gone = false;
    // Lets a late notice of the widget's deletion see that the object went first.
    std::shared_ptr<CEdit*> m_self;
};

} // namespace vexa::ui
