#include "platform/ui/wnd/edit.h"

#include "platform/ui/wnd/caret_keys.h"

#include "platform/ui/gdi/font_map.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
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

bool Held(uint32_t vk) {
    return GetKeyState(vk) < 0;
}

} // namespace

CEdit::CEdit() : m_self(std::make_shared<CEdit*>(this)) {}

CEdit::~CEdit() {
    ReleaseWindow();
}

bool CEdit::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    m_gone = false;
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CEdit::CreateWidget(QWidget* parent) {
    QWidget* w;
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
    QObject::connect(
        w, &QObject::destroyed, QCoreApplication::instance(),
        [self] {
            if (auto alive = self.lock())
                (*alive)->WindowGone();
        },
        Qt::QueuedConnection);
    return w;
}

void CEdit::WindowGone() {
    if (m_gone || IsWindow())
        return;
    m_gone = true;
    m_line = nullptr;
    m_plain = nullptr;
    PostNcDestroy();
}

void CEdit::OnClose() {
    DestroyWindow();
    WindowGone();
}

void CEdit::SetWindowText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (m_line && IsWindow())
        m_line->setText(t);
    else if (m_plain && IsWindow()) {
        // The multi-line kind hands out line breaks as CR LF and keeps them as line feeds.
        m_plain->setPlainText(QString(t).remove(QChar('\r')));
        m_plain->moveCursor(QTextCursor::End);
    }
}

std::string CEdit::GetWindowText() const {
    if (m_line && IsWindow())
        return m_line->text().toStdString();
    if (m_plain && IsWindow())
        return m_plain->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
    return {};
}

void CEdit::SetLimitText(int max) {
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
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (m_line) {
        m_line->setSelection(start, end - start);
        if (start == end)
            m_line->setCursorPosition(end);
    } else {
        QTextCursor c = m_plain->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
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
        const int room = m_limit - (length - (end - start));
        if (room <= 0)
            return;
        if (t.size() > room)
            t.truncate(room);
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
    return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
}

LRESULT CEdit::DefWindowProc(Message& msg) {
    if (msg.message == WM_GETDLGCODE)
        return OnGetDlgCode();
    return CWnd::DefWindowProc(msg);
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
    if (ch < 0x20 || ch == 0x7F)
        return;
    const char32_t cp = ch;
    ReplaceSel(QString::fromUcs4(&cp, 1).toStdString());
}

} // namespace vexa::ui
