#pragma once
// The syntax-colouring text editor: rows of text with line numbers, a bookmark margin, marks on rows,
// undo and redo, search, and colouring by a scheme chosen by file extension from a configuration file.
//
// Rows and columns count from 1. Every change of the text first asks the parent window (WM_NOTIFY,
// SEN_EDITCHANGING): a non-zero answer vetoes it; a change made is reported with SEN_EDITCHANGED. Keys reach
// the editor only as window messages (WM_KEYDOWN moves the caret and deletes forward, WM_CHAR types), so a
// handler that does not pass a message on keeps the key from the text.
//
// Configuration file: "[Schemes]" maps extensions (".dr=Name") to a section holding "CommentStart" (prefixes
// separated by ";"), "CommentColor", "Keywords" (separated by blanks), "KeywordColor" and "NumberColor"
// (colours as #RRGGBB).

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace vexa::ui {

// Notification codes the editor sends its parent.
constexpr int32_t SEN_EDITCHANGING = -951; // result non-zero: the edit does not happen
constexpr int32_t SEN_EDITCHANGED = -949;
constexpr int32_t SEN_MARGINCLICKED = -940; // a press in the bookmark margin, row given
constexpr int32_t SEN_RDRAGSTART = -934;    // a right-button drag is about to start
constexpr int32_t SEN_RCLICK = -933;        // a right click in the text

// The payload of the editor's WM_NOTIFY (wParam is the control id).
struct SyntaxEditNotify {
    uint32_t idFrom = 0;
    int32_t code = 0;
    int row = 0;
};

// The kinds of row marks.
inline constexpr const char* kMarkBookmark = "Bookmark";
inline constexpr const char* kMarkCollapsed = "Collapsed";

class SyntaxEditWidget;

class CXTPSyntaxEditCtrl : public CWnd {
public:
    CXTPSyntaxEditCtrl();
    ~CXTPSyntaxEditCtrl() override;

    bool Create(CWnd* parent, const CRect& rect, uint32_t id,
                uint32_t style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);

    // ---- look ----
    // Reads the colouring schemes; false when the file cannot be read (the text then shows plain).
    bool SetConfigFile(const std::string& path);
    // Chooses the scheme of the extension (".dr"); one not in the configuration shows plain.
    void SetFileExt(const std::string& ext);
    const std::string& GetFileExt() const { return m_ext; }
    void SetLineNumbers(bool show);
    bool GetLineNumbers() const { return m_lineNumbers; }
    // The bookmark margin left of the line numbers.
    void SetSelMargin(bool show);
    bool GetSelMargin() const { return m_selMargin; }
    void EnableOleDrag(bool enable) { m_oleDrag = enable; }
    // Whether a right-button drag of the selection may start (asked of the parent with SEN_RDRAGSTART).
    void SetRightButtonDrag(bool enable) { m_rightDrag = enable; }
    bool GetRightButtonDrag() const { return m_rightDrag; }
    void RecalcScrollBars();

    // ---- text ----
    // Sets the whole text (breaks CR LF, LF or CR) without asking the parent and starts a new undo history.
    void SetText(const std::string& text);
    // The rows joined by CR LF.
    std::string GetText() const;
    int GetRowsCount() const;
    // The row's text without its break; "" outside the text.
    std::string GetLineText(int row) const;

    // ---- caret and view ----
    int GetCurrentDocumentRow() const;
    int GetCurrentCol() const;
    void SetCurPos(int row, int col);
    // The caret's top-left corner in screen coordinates.
    CPoint GetCaretScreenPoint() const;
    int GetTopRow() const;
    void SetTopRow(int row);

    // ---- selection and editing ----
    bool IsSelectionExist() const;
    std::string GetSelectionText() const;
    // From (row1, col1) to before (row2, col2); the caret goes to the end.
    void Select(int row1, int col1, int row2, int col2);
    void SelectAll();
    // Selects the word at the caret; false when the caret is at no word.
    bool SelectWordAtCaret();
    // Edits; each asks the parent first and answers whether the text changed.
    bool ReplaceSel(const std::string& text);
    bool DeleteSelection();
    bool Cut();
    void Copy();
    bool Paste();
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();

    // ---- row marks ----
    bool HasRowMark(int row, const std::string& kind) const;
    // Toggles the mark of the kind on the row.
    void AddRemoveRowMark(int row, const std::string& kind);
    void DeleteAllMarks(const std::string& kind);
    std::vector<int> GetMarkedRows(const std::string& kind) const;
    // Moves the caret to the next (previous) bookmarked row, wrapping; false when there is none.
    bool NextBookmark();
    bool PrevBookmark();

    // ---- search ----
    // Finds text from the caret (down: forward; else backward) and selects the hit.
    bool Find(const std::string& text, bool matchWord, bool matchCase, bool searchDown);
    // Finds from the start of the text (down) or backward from the end of the last row.
    bool FindFromEdge(const std::string& text, bool matchWord, bool matchCase, bool searchDown);
    // Replaces every hit in one undo step; the count of replacements.
    int ReplaceAll(const std::string& text, const std::string& with, bool matchWord, bool matchCase);

    QPlainTextEdit* TextWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, CPoint pt) override;
    void OnRButtonDown(uint32_t flags, CPoint pt) override;
    void OnRButtonUp(uint32_t flags, CPoint pt) override;

    // Sends the parent a notification; its answer.
    LRESULT NotifyParent(int32_t code, int row = 0);
    // Asks the parent whether the text may change.
    bool CanEdit() { return NotifyParent(SEN_EDITCHANGING) == 0; }
    // The row under a client point; 0 outside the text.
    int RowAt(CPoint pt) const;
    // Whether a client point lies in the margin (bookmark margin and line numbers).
    bool InMargin(CPoint pt) const;

private:
    friend class SyntaxEditWidget;
    bool Edit(const std::function<void()>& change);
    void ApplyScheme();

    SyntaxEditWidget* m_edit = nullptr;
    std::string m_configPath;
    std::string m_ext;
    bool m_lineNumbers = false;
    bool m_selMargin = true;
    bool m_oleDrag = false;
    bool m_rightDrag = true;
};

} // namespace vexa::ui
