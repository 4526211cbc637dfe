/*
 * Runs an edit control on a QLineEdit or, for the multi-line kind, a QPlainTextEdit, with the
 * widgets' own key and input-method handling shut off. Editing comes from window messages instead:
 * EditMessage serves text, clipboard and undo requests, OnKeyDown moves the caret and deletes, and
 * OnChar types. Typed characters and pastes go through ReplaceSel, which applies the length limit.
 * Each change of the widget's text reaches TextChanged, which asks the control first and then
 * tells the parent. The widget can die before the object or after it, so its callbacks hold only a
 * weak reference.
 */
#include "platform/ui/wnd/edit.h"

#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/caret_keys.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace vexa::ui {

namespace {

// Keys reach the control only as window messages; the widgets never edit on their own.
class MessageLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* ev) override { ev->accept(); }
    void keyReleaseEvent(QKeyEvent* ev) override { ev->accept(); }
    void inputMethodEvent(QInputMethodEvent* ev) override { ev->accept(); }
};

class MessagePlainEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* ev) override { ev->accept(); }
    void keyReleaseEvent(QKeyEvent* ev) override { ev->accept(); }
    void inputMethodEvent(QInputMethodEvent* ev) override { ev->accept(); }
};

// GetKeyState sets the top bit while a key is down, which makes the result negative.
bool Held(uint32_t vk) {
    return GetKeyState(vk) < 0;
}

} // namespace

// m_self dies with the object, so a callback that locks its weak copy learns whether the CEdit
// still exists. The lock keeps only the pointer cell alive, not the CEdit.
CEdit::CEdit() : m_self(std::make_shared<CEdit*>(this)) {}

CEdit::~CEdit() {
    ReleaseWindow();
}

bool CEdit::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    // Cleared so that the end of this new window is handled again by WindowGone.
    m_gone = false;
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CEdit::CreateWidget(QWidget* parent) {
    QWidget* w;
    // Exactly one of m_line and m_plain is set while the window exists. Other methods rely on this
    // and take m_plain unchecked when m_line is null.
    if (Multiline()) {
        m_plain = new MessagePlainEdit(parent);
        m_line = nullptr;
        w = m_plain;
    } else {
        m_line = new MessageLineEdit(parent);
        m_plain = nullptr;
        if (!(GetStyle() & WS_BORDER))
            m_line->setFrame(false);
        w = m_line;
    }
    // A window taken away with its parent ends the object's window life later, from the event loop.
    std::weak_ptr<CEdit*> self = m_self;
    // The application is the context because the widget is already dying when the signal comes.
    // Queuing lets its destruction finish before WindowGone runs.
    QObject::connect(
        w, &QObject::destroyed, QCoreApplication::instance(),
        [self] {
            if (auto alive = self.lock())
                (*alive)->WindowGone();
        },
        Qt::QueuedConnection);
    auto changed = [self] {
        if (auto alive = self.lock())
            (*alive)->TextChanged();
    };
    if (m_line)
        QObject::connect(m_line, &QLineEdit::textChanged, w, changed);
    else
        QObject::connect(m_plain, &QPlainTextEdit::textChanged, w, changed);
    return w;
}

void CEdit::TextChanged() {
    // The window is checked after the reflected handler, as that handler may have destroyed it.
    if (OnChangeReflect() || !IsWindow())
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, GetDlgCtrlID() | (WPARAM(EN_CHANGE) << 16),
                            static_cast<LPARAM>(GetSafeHwnd()));
}

void CEdit::WindowGone() {
    // The queued call can come late: after OnClose has done the work, or after Create has made a
    // new window. In both cases it must do nothing.
    if (m_gone || IsWindow())
        return;
    m_gone = true;
    m_line = nullptr;
    m_plain = nullptr;
    // Comes last, after the widget pointers are cleared, so code run from it finds no stale
    // widget.
    PostNcDestroy();
}

void CEdit::OnClose() {
    DestroyWindow();
    WindowGone();
}

void CEdit::SetWindowText(const std::string& text) {
    Message m(WM_SETTEXT, 0, 0, text);
    WindowProc(m);
}

std::string CEdit::GetWindowText() const {
    // The largest wParam asks for the whole text without a cut. The cast is needed because
    // WindowProc is not const, though reading changes nothing in the control.
    Message m(WM_GETTEXT, static_cast<WPARAM>(-1), 0, std::string());
    const_cast<CEdit*>(this)->WindowProc(m);
    const std::string* text = m.Payload<std::string>();
    return text ? *text : std::string();
}

void CEdit::SetLimitText(int max) {
    // Zero means no limit. ReplaceSel applies it; WM_SETTEXT does not look at it.
    m_limit = max < 0 ? 0 : max;
}

void CEdit::SetSel(int start, int end, bool) {
    if (!IsWindow())
        return;
    const int length =
        m_line ? static_cast<int>(m_line->text().size()) : static_cast<int>(m_plain->toPlainText().size());
    if (start < 0) {
        if (m_line)
            m_line->deselect();
        else
            m_plain->textCursor().clearSelection();
        return;
    }
    // A negative end means the end of the text. With 5 characters, (0, -1) selects all 5, and (9,
    // 9) puts the caret at 5.
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (m_line) {
        m_line->setSelection(start, end - start);
        // An empty selection is just a caret position, which is set explicitly.
        if (start == end)
            m_line->setCursorPosition(end);
    } else {
        QTextCursor c = m_plain->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the new selection shows only once it is handed back.
        m_plain->setTextCursor(c);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (m_line && IsWindow()) {
        if (m_line->hasSelectedText()) {
            start = m_line->selectionStart();
            end = m_line->selectionEnd();
        } else {
            start = end = m_line->cursorPosition();
        }
    } else if (m_plain && IsWindow()) {
        const QTextCursor c = m_plain->textCursor();
        // Positions count a line break as one, while GetWindowText returns it as CR LF. In two
        // lines "a" and "b", the b is at 2 here but at 3 in that text.
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

int CEdit::GetCaretPos() const {
    if (m_line && IsWindow())
        return m_line->cursorPosition();
    if (m_plain && IsWindow())
        return m_plain->textCursor().position();
    return 0;
}

void CEdit::ReplaceSel(const std::string& text) {
    if (!IsWindow())
        return;
    QString t = QString::fromStdString(text);
    int start = 0, end = 0;
    GetSel(start, end);
    const int length =
        m_line ? static_cast<int>(m_line->text().size()) : static_cast<int>(m_plain->toPlainText().size());
    if (m_limit > 0) {
        // The selected text is about to go, so it does not count. With a limit of 10, 8 units of
        // text and 3 of them selected, the room is 10 - (8 - 3) = 5.
        const int room = m_limit - (length - (end - start));
        if (room <= 0)
            return;
        // A character of two UTF-16 units that does not fit stays out whole.
        if (t.size() > room) {
            // With room for 5, a high surrogate at index 4 would lose its partner, so only 4 units
            // are kept.
            t.truncate(t.at(room - 1).isHighSurrogate() ? room - 1 : room);
            if (t.isEmpty())
                return;
        }
    }
    if (m_line)
        m_line->insert(t);
    else
        m_plain->insertPlainText(t);
}

void CEdit::SetFont(const LOGFONT& font) {
    if (IsWindow())
        GetWidget()->setFont(MakeQFont(font));
}

void CEdit::UseParentFont() {
    if (IsWindow() && GetParent() && GetParent()->GetWidget())
        GetWidget()->setFont(GetParent()->GetWidget()->font());
}

int CEdit::GetTextWidth(const std::string& text) const {
    if (!IsWindow())
        return 0;
    return QFontMetrics(GetWidget()->font()).horizontalAdvance(QString::fromStdString(text));
}

uint32_t CEdit::OnGetDlgCode() {
    // Claims characters and arrow keys for the control; Tab is not claimed and stays with dialog
    // navigation.
    return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
}

LRESULT CEdit::DefWindowProc(Message& msg) {
    if (msg.message == WM_GETDLGCODE)
        return OnGetDlgCode();
    LRESULT result = 0;
    if (EditMessage(msg, result))
        return result;
    if (msg.message == WM_PAINT)
        ApplyCtlColors();
    return CWnd::DefWindowProc(msg);
}

// WM_SETTEXT carries the text as a std::string payload (none: no text); WM_GETTEXT leaves the text in the
// payload, cut to wParam - 1 characters, and returns its length.
bool CEdit::EditMessage(Message& msg, LRESULT& result) {
    switch (msg.message) {
    case WM_SETTEXT: {
        const std::string* text = msg.Payload<std::string>();
        const QString t = QString::fromStdString(text ? *text : std::string());
        if (m_line && IsWindow())
            m_line->setText(t);
        else if (m_plain && IsWindow()) {
            // The multi-line kind hands out line breaks as CR LF and keeps them as line feeds.
            m_plain->setPlainText(QString(t).remove(QChar('\r')));
            // setPlainText leaves the caret at the start; moving it to the end matches what
            // setText does on the single-line widget.
            m_plain->moveCursor(QTextCursor::End);
        }
        result = 1;
        return true;
    }
    case WM_GETTEXT: {
        QString t;
        if (m_line && IsWindow())
            t = m_line->text();
        else if (m_plain && IsWindow())
            t = m_plain->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n"));
        // wParam counts the terminator as well: "hello" with wParam 5 yields "hell", with 6 the
        // whole word, and 0 yields nothing.
        if (msg.wParam == 0)
            t.clear();
        else if (static_cast<uint64_t>(t.size()) >= static_cast<uint64_t>(msg.wParam))
            t.truncate(static_cast<qsizetype>(msg.wParam - 1));
        msg.payload = t.toStdString();
        result = t.size();
        return true;
    }
    case WM_COPY:
    case WM_CUT:
    case WM_CLEAR: {
        int start = 0, end = 0;
        GetSel(start, end);
        // An empty selection leaves both the clipboard and the text alone.
        if (start != end && IsWindow()) {
            if (msg.message != WM_CLEAR) {
                const QString all = m_line ? m_line->text() : m_plain->toPlainText();
                UiServices::Clipboard().SetText(all.mid(start, end - start).toStdString());
            }
            if (msg.message != WM_COPY)
                ReplaceSel("");
        }
        return true;
    }
    case WM_PASTE: {
        std::string text = UiServices::Clipboard().GetText();
        // A single line takes the paste up to its first line break, so "a\r\nb" inserts "a";
        // without a break the whole text is kept.
        if (!Multiline())
            text = text.substr(0, text.find_first_of("\r\n"));
        ReplaceSel(text);
        return true;
    }
    case WM_UNDO:
        if (m_line && IsWindow())
            m_line->undo();
        else if (m_plain && IsWindow())
            m_plain->undo();
        result = 1;
        return true;
    default:
        return false;
    }
}

// Asks the control itself, then the parent, which answers with a brush pointer as the message
// result, or 0 for none. Either may also set the text colour on dc, which ApplyCtlColors reads
// back.
const CBrush* CEdit::RequestCtlColor(CDC& dc) {
    if (const CBrush* own = CtlColor(&dc, CTLCOLOR_EDIT))
        return own;
    CWnd* parent = GetParent();
    if (!parent)
        return nullptr;
    const LRESULT answer = parent->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(&dc),
                                               static_cast<LPARAM>(GetSafeHwnd()));
    return reinterpret_cast<const CBrush*>(answer);
}

// The answer of the colour request becomes the widget's palette: the roles it sets, the others inherited.
// Only a change is applied, as a new palette repaints the widget.
void CEdit::ApplyCtlColors() {
    QWidget* w = GetWidget();
    CDC* dc = w ? GetDC() : nullptr;
    if (!dc)
        return;
    // Read before the request, so a text colour set by the handler can be told from the context's
    // default.
    const COLORREF stockText = dc->GetTextColor();
    const CBrush* brush = RequestCtlColor(*dc);
    QPalette pal;
    // An empty mask marks every role as inherited; setColor below marks just the roles the answer
    // decides.
    pal.setResolveMask(0);
    const COLORREF text = dc->GetTextColor();
    if (brush || text != stockText)
        pal.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    if (brush && !brush->IsNull()) {
        const COLORREF back = brush->GetColor();
        pal.setColor(QPalette::Base, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    }
    ReleaseDC(dc);
    const QPalette& now = w->palette();
    // Comparing the masks also catches a role no longer set: when a handler stops returning a
    // brush, the old background must be dropped even though no set colour differs.
    bool same = pal.resolveMask() == now.resolveMask();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        if (pal.isBrushSet(QPalette::Active, role) && pal.color(role) != now.color(role))
            same = false;
    if (!same)
        w->setPalette(pal);
}

void CEdit::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    if (!IsWindow())
        return;
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    if (m_line) {
        switch (vk) {
        case VK_LEFT:
            ctrl ? m_line->cursorWordBackward(shift) : m_line->cursorBackward(shift);
            break;
        case VK_RIGHT:
            ctrl ? m_line->cursorWordForward(shift) : m_line->cursorForward(shift);
            break;
        case VK_HOME:
            m_line->home(shift);
            break;
        case VK_END:
            m_line->end(shift);
            break;
        case VK_DELETE:
            m_line->del();
            break;
        default:
            break;
        }
        return;
    }
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    QTextCursor c = m_plain->textCursor();
    // Works on a copy of the cursor, handed back once moved. Keys not taken here go on to the
    // Delete test.
    if (MoveCaretForKey(c, vk, ctrl, mode, false)) {
        m_plain->setTextCursor(c);
        return;
    }
    if (vk == VK_DELETE) {
        c.deleteChar();
        m_plain->setTextCursor(c);
    }
}

void CEdit::OnChar(uint32_t ch, uint32_t, uint32_t) {
    if (!IsWindow())
        return;
    if (ch == VK_BACK) {
        // Backspace arrives as a character, not in OnKeyDown. The cursor copy edits the shared
        // document, so it need not be handed back.
        if (m_line)
            m_line->backspace();
        else
            m_plain->textCursor().deletePreviousChar();
        return;
    }
    if (ch == VK_RETURN && Multiline()) {
        ReplaceSel("\n");
        return;
    }
    // The clipboard shortcuts arrive as their control characters.
    switch (ch) {
    case 3:
        Copy();
        return;
    case 22:
        Paste();
        return;
    case 24:
        Cut();
        return;
    case 26:
        Undo();
        return;
    default:
        break;
    }
    // Drops the remaining control characters, such as Tab, or Return in a single line.
    if (ch < 0x20 || ch == 0x7F)
        return;
    const char32_t cp = ch;
    // A code point above 0xFFFF becomes two UTF-16 units, which ReplaceSel inserts together or not
    // at all.
    ReplaceSel(QString::fromUcs4(&cp, 1).toStdString());
}

} // namespace vexa::ui
