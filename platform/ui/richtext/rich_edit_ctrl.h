#pragma once
// The rich edit control over a QTextEdit: RTF and plain text streamed in and out (whole or selection)
// through an edit-stream callback, character and paragraph formats of the selection whose mask bits are set
// only where the selection is uniform, selection and line queries in character positions (a paragraph break
// is one character), the modified flag, undo, and the event mask with the resize request. Text is laid out
// at 96 logical dots per inch at the control's client width (or at a fixed line width), whether or not the
// control is shown. Links (hyperlink fields, and detected addresses when asked for) report the mouse over
// them to the parent as EN_LINK.

#include "platform/ui/richtext/rich_edit_types.h"
#include "platform/ui/richtext/rtf_document.h"
#include "platform/ui/wnd/wnd.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTextDocument;
class QTextEdit;

namespace vexa::ui {

class CRichEditCtrl : public CWnd {
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    // Styles as the window styles give them (ES_MULTILINE and the rest change nothing here).
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);
    using CWnd::Create;

    // ---- streams ----
    // format SF_RTF or SF_TEXT, with SFF_SELECTION to replace (in) or take (out) the selection only.
    // Returns the count of bytes streamed; es.dwError holds a nonzero callback result.
    int32_t StreamIn(uint32_t format, EDITSTREAM& es);
    int32_t StreamOut(uint32_t format, EDITSTREAM& es);

    // ---- text ----
    void SetWindowText(const std::string& text);
    // Paragraphs joined by CR LF; a line break inside a paragraph is '\v'.
    std::string GetWindowText() const;
    int32_t GetTextLength() const;
    std::string GetSelText() const;
    void ReplaceSel(const std::string& text, bool canUndo = false);

    // ---- selection ----
    void GetSel(int32_t& start, int32_t& end) const;
    // end -1 (or past the text) selects to the end, the final paragraph mark included; start -1 removes the
    // selection, leaving the caret at its end.
    void SetSel(int32_t start, int32_t end);
    uint16_t GetSelectionType() const;
    void HideSelection(bool hide, bool perm);

    // ---- formats ----
    uint32_t GetSelectionCharFormat(CHARFORMAT2A& cf) const;
    bool SetSelectionCharFormat(const CHARFORMAT2A& cf);
    bool SetWordCharFormat(const CHARFORMAT2A& cf);
    uint32_t GetDefaultCharFormat(CHARFORMAT2A& cf) const;
    bool SetDefaultCharFormat(const CHARFORMAT2A& cf);
    uint32_t GetParaFormat(PARAFORMAT2& pf) const;
    bool SetParaFormat(const PARAFORMAT2& pf);

    // ---- lines (as laid out) ----
    int32_t GetLineCount() const;
    // First character of the line; -1 line: the caret's line. -1 past the last line.
    int32_t LineIndex(int32_t line = -1) const;
    // Length of the line holding the character, its break left out; -1: the caret's line.
    int32_t LineLength(int32_t charIndex = -1) const;
    int32_t LineFromChar(int32_t charIndex = -1) const;
    // Client position of the character's top-left corner; an index at or past the end gives the place just
    // after the last character.
    CPoint PosFromChar(int32_t charIndex) const;
    // The character whose cell holds the client point, or the nearest one (the end of the text below it).
    int32_t CharFromPos(CPoint point) const;

    // ---- state ----
    bool GetModify() const { return m_modified; }
    void SetModify(bool modified = true) { m_modified = modified; }
    bool CanUndo() const;
    bool Undo();
    bool Redo();
    void EmptyUndoBuffer();
    void Cut();
    void Copy();
    void Paste();
    void Clear();

    // ---- reading mode, options, links, layout width, drops ----
    // Read-only: the user selects and copies but cannot type, paste or drop; code still edits the text.
    // ES_READONLY at creation does the same.
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const { return (m_options & ECO_READONLY) != 0; }
    // op is ECOOP_SET, ECOOP_OR, ECOOP_AND or ECOOP_XOR with ECO_* flags; ECO_READONLY sets the reading
    // mode and ECO_AUTOWORDSELECTION makes mouse drags select whole words once they leave the word they
    // started in; the other flags are kept for the caller. Returns the options now in force.
    uint32_t SetOptions(uint16_t op, uint32_t flags);
    uint32_t GetOptions() const { return m_options; }
    // The most characters the user may type in (a paragraph break counts one); a key that would pass it is
    // dropped. 0: no limit. Text set by code is not limited.
    void LimitText(int32_t chars) { m_textLimit = std::max<int32_t>(0, chars); }
    int32_t GetLimitText() const { return m_textLimit; }
    // Words starting with a URL scheme ("http://", "mailto:" ...) or with "www." act as links: shown as
    // links and reported through EN_LINK, never written into the stored text as links.
    void SetAutoURLDetect(bool detect = true);
    bool GetAutoURLDetect() const { return m_autoUrl; }
    // A line width in twips above 0 makes lines wrap at that width whatever the window's width (a
    // horizontal bar then scrolls wider text when WS_HSCROLL is set); 0 wraps at the window again. The
    // context plays no part: layout is always at 96 dpi.
    bool SetTargetDevice(CDC* dc, int32_t lineWidth);
    // Whether text and files may be dropped onto the editor (they may by default).
    void SetAcceptDrops(bool accept);
    // The link holding the character: its range and text. False when the character is in no link.
    bool LinkAt(int32_t charIndex, CHARRANGE& range, std::string& text) const;
    // The character whose cell holds the client point, or -1 when the point is beside the text.
    int32_t CharAtPoint(CPoint point) const;

    uint32_t GetEventMask() const { return m_eventMask; }
    uint32_t SetEventMask(uint32_t mask);
    // Raises one resize request (EN_REQUESTRESIZE) with the height the content needs now.
    void RequestResize();

    // Height in pixels the content needs at the current width.
    int32_t ContentHeight() const;
    // Draws the content laid out at the control's width into the painter, top-left at the origin.
    void Render(QPainter& painter) const;

    // The selected range as the neutral form (whole content when the selection spans it).
    rtf::Document SelectionDocument() const;
    rtf::Document WholeDocument() const;

    QTextDocument* Document() const;
    QTextEdit* Editor() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(Message& msg) override;
    // The resize request; the default passes it to the parent as WM_NOTIFY with the REQRESIZE payload.
    virtual void OnEnRequestresize(NMHDR* hdr, LRESULT* result);
    // A mouse message over a link while ENM_LINK is set; the default passes it to the parent as WM_NOTIFY
    // with the ENLINK payload and takes the parent's answer. A nonzero result swallows the mouse message.
    virtual void OnEnLink(ENLINK* link, LRESULT* result);
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    class InputFilter;
    // Whether the typed key would pass the text limit (and is to be dropped).
    bool PastLimit(const QKeyEvent& ke) const;
    // A left-button drag with ECO_AUTOWORDSELECTION beyond its first word: the selection is set to whole
    // words here (true: the editor is not to move it).
    bool SelectWords(const QMouseEvent& me);
    void SyncWidth() const;
    // Replaces the whole text by load, caret at the start, without undo history.
    void LoadWhole(const std::function<void(QTextDocument&)>& load);
    // Offers a mouse event over the viewport to the link notification; true when it is to be swallowed.
    bool OfferLinkMouse(uint32_t msg, const QPoint& viewportPos, uint32_t flags);
    // Shows the detected addresses as links (drawn only: the document keeps them as plain text).
    void RefreshDetectedLinks();
    // The selection as (start, end), start <= end.
    std::pair<int32_t, int32_t> Selection() const;
    void ContentsChanged();
    // The format of the character before pos (the caret's format for an empty selection).
    rtf::CharProps PropsAt(int pos) const;
    rtf::CharProps Defaults() const;
    void ApplyChar(int start, int end, const CHARFORMAT2A& cf);

    // Guarded: the widget may go with its Qt parent before this object.
    QPointer<QWidget> m_editor; // the QTextEdit
    std::unique_ptr<InputFilter> m_filter;
    rtf::CharProps m_defaults;
    uint32_t m_eventMask = 0;
    bool m_modified = false;
    int m_quiet = 0; // changes made by the control itself raise no notification
    bool m_pastEnd = false;
    int32_t m_lastHeight = -1;
    uint32_t m_options = 0;
    bool m_autoUrl = false;
    int32_t m_lineWidthTwips = 0; // 0: wrap at the window
    int32_t m_textLimit = 0;
    int m_dragAnchor = -1; // where a left-button drag started, for word selection
};

} // namespace vexa::ui
