/*
 * Runs a rich edit control driven by window messages on top of a QTextEdit: calls and messages
 * become cursor and document work, and editor events go out as messages and notifications. Formats
 * and streams pass through the rtf model on their way in and out. m_quiet holds change handling
 * back during loads, m_pastEnd remembers a selection that takes in the final paragraph mark, which
 * a Qt cursor cannot express, and m_defaults is the format new text starts from. Line and point
 * queries lay the document out at the synced width before they measure.
 */
#include "platform/ui/richtext/rich_edit_ctrl.h"

#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_text_document.h"
#include "platform/ui/richtext/rtf_writer.h"
#include "platform/ui/wnd/key_tables.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace vexa::ui {

namespace {

// The most bytes handed to a stream callback in one call, in either direction; also the size of
// the read buffer.
constexpr int32_t kStreamChunk = 4096;

// Layout happens on this device whatever screen shows the control, so sizes are those of 96 dpi.
QPaintDevice* LayoutDevice() {
    // Made once and never deleted, because each document layout keeps the pointer. One pixel is
    // enough, as the image serves for its resolution and is not drawn on.
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32);
        image->setDotsPerMeterX(kDotsPerMeter);
        image->setDotsPerMeterY(kDotsPerMeter);
        return image;
    }();
    return device;
}

// Changes just the fields whose mask bit is set and keeps the rest of p, so a mixed selection can
// take, say, bold without losing its different fonts and sizes.
rtf::CharProps Merge(rtf::CharProps p, const CHARFORMAT2A& cf) {
    if (cf.dwMask & CFM_FACE) {
        p.font.face = cf.FaceName();
        p.font.pitchAndFamily = cf.bPitchAndFamily;
    }
    if (cf.dwMask & CFM_CHARSET)
        p.font.charset = cf.bCharSet;
    // Heights come in twips, 20 to the point, and are kept in half-points, 10 twips each: 240
    // twips give 24, which is 12 points. The clamp keeps zero and negative heights from reaching
    // the model.
    if (cf.dwMask & CFM_SIZE)
        p.halfPoints = std::clamp(cf.yHeight / 10, 1, 3276);
    if (cf.dwMask & CFM_BOLD)
        p.bold = (cf.dwEffects & CFE_BOLD) != 0;
    if (cf.dwMask & CFM_ITALIC)
        p.italic = (cf.dwEffects & CFE_ITALIC) != 0;
    if (cf.dwMask & CFM_UNDERLINE)
        p.underline = (cf.dwEffects & CFE_UNDERLINE) != 0;
    if (cf.dwMask & CFM_STRIKEOUT)
        p.strike = (cf.dwEffects & CFE_STRIKEOUT) != 0;
    if (cf.dwMask & CFM_COLOR)
        p.color = (cf.dwEffects & CFE_AUTOCOLOR) ? rtf::kAutoColor : int64_t(cf.crTextColor & 0xFFFFFF);
    // A link can be taken away here but not made: the format carries a flag and no target, so a
    // set CFE_LINK leaves the text as it was.
    if ((cf.dwMask & CFM_LINK) && !(cf.dwEffects & CFE_LINK))
        p.link.clear();
    return p;
}

// Writes the model's values over the caller's structure, keeping its cbSize. The mask is left to
// the callers, since they know whether the values hold for the whole selection.
void FillCharFormat(CHARFORMAT2A& cf, const rtf::CharProps& p) {
    const uint32_t size = cf.cbSize;
    cf = CHARFORMAT2A();
    cf.cbSize = size;
    cf.SetFaceName(p.font.face);
    cf.bCharSet = static_cast<uint8_t>(p.font.charset);
    cf.bPitchAndFamily = static_cast<uint8_t>(p.font.pitchAndFamily);
    cf.yHeight = p.halfPoints * 10;
    cf.wWeight = p.bold ? 700 : 400;
    cf.dwEffects = (p.bold ? CFE_BOLD : 0) | (p.italic ? CFE_ITALIC : 0) | (p.underline ? CFE_UNDERLINE : 0) |
                   (p.strike ? CFE_STRIKEOUT : 0) | (p.link.empty() ? 0 : CFE_LINK) |
                   (p.color == rtf::kAutoColor ? CFE_AUTOCOLOR : 0);
    cf.crTextColor = p.color == rtf::kAutoColor ? 0 : static_cast<COLORREF>(p.color);
}

// The mask bits on which every one of the formats agrees.
uint32_t UniformMask(const std::vector<rtf::CharProps>& all) {
    // Comparing with the first format is enough, as any difference within the list shows up
    // against it. The list must not be empty. For links the question is whether there is one, so
    // two different targets still count as agreeing.
    uint32_t mask = CFM_ALL | CFM_PROTECTED;
    const rtf::CharProps& a = all.front();
    for (const rtf::CharProps& b : all) {
        if (b.font.face != a.font.face || b.font.pitchAndFamily != a.font.pitchAndFamily)
            mask &= ~CFM_FACE;
        if (b.font.charset != a.font.charset)
            mask &= ~CFM_CHARSET;
        if (b.halfPoints != a.halfPoints)
            mask &= ~CFM_SIZE;
        if (b.bold != a.bold)
            mask &= ~CFM_BOLD;
        if (b.italic != a.italic)
            mask &= ~CFM_ITALIC;
        if (b.underline != a.underline)
            mask &= ~CFM_UNDERLINE;
        if (b.strike != a.strike)
            mask &= ~CFM_STRIKEOUT;
        if (b.color != a.color)
            mask &= ~CFM_COLOR;
        if (b.link.empty() != a.link.empty())
            mask &= ~CFM_LINK;
    }
    return mask;
}

// The paragraphs a selection touches: from the one holding its start to the one holding its last character,
// so a selection that ends where a paragraph starts leaves that paragraph out.
std::vector<QTextBlock> SelectedBlocks(const QTextDocument& doc, int start, int end, bool pastEnd) {
    // With paragraphs "ab" at 0 and "cd" at 3, selection 0 to 3 has its last character at 2 and
    // touches the first paragraph alone, while 0 to 4 touches both. With pastEnd the end itself
    // counts, so that an empty last paragraph, whose mark is selected, is taken in.
    const int last = end > start && !pastEnd ? end - 1 : end;
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = doc.findBlock(start); b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b.position() + b.length() > last)
            break;
    }
    return blocks;
}

QString ToEditorText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // The pair goes first; otherwise "\r\n" would turn into two line feeds and an empty paragraph
    // would appear. A vertical tab becomes the line separator, which breaks the line but not the
    // paragraph.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    s.replace(QChar('\v'), QChar(0x2028));
    return s;
}

// The way back from ToEditorText within one paragraph. Placeholders of embedded objects are
// dropped, so the result can be shorter than the range of positions it was taken from.
std::string FromBlockText(QString s) {
    s.replace(QChar(0x2028), QChar('\v'));
    s.remove(QChar(QChar::ObjectReplacementCharacter));
    return s.toStdString();
}

bool IsMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// The window message of a mouse event; 0 for buttons that have none.
uint32_t MouseMessage(const QMouseEvent& me) {
    // Moves are sorted out first because Qt reports no button as the cause of a move, and the
    // switch below would answer 0.
    if (me.type() == QEvent::MouseMove)
        return WM_MOUSEMOVE;
    const bool dbl = me.type() == QEvent::MouseButtonDblClick;
    const bool down = me.type() != QEvent::MouseButtonRelease;
    switch (me.button()) {
    case Qt::LeftButton:
        return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return 0;
    }
}

bool IsSpace(QChar c) {
    return c.isSpace() || c == QChar(0x2028) || c == QChar(QChar::ObjectReplacementCharacter);
}

// A detected address: a word that starts with "www." or with a scheme of two or more letters followed by
// "://", or "mailto:", with something after it.
bool IsDetectedAddress(const QString& word) {
    if (word.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return word.size() > 4;
    if (word.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return word.size() > 7;
    int i = 0;
    while (i < word.size() &&
           (word[i].isLetterOrNumber() || word[i] == '+' || word[i] == '-' || word[i] == '.'))
        ++i;
    return i >= 2 && word[0].isLetter() && word.mid(i, 3) == QLatin1String("://") && word.size() > i + 3;
}

// The whitespace-delimited word around offset i of a block's text, as [from, to).
std::pair<int, int> WordAround(const QString& text, int i) {
    int from = i, to = i;
    while (from > 0 && !IsSpace(text[from - 1]))
        --from;
    while (to < text.size() && !IsSpace(text[to]))
        ++to;
    return {from, to};
}

// The detected address of the word around offset i, without the punctuation that ends a sentence after
// it; (-1, -1) when there is none there.
std::pair<int, int> DetectedAround(const QString& text, int i) {
    auto [from, to] = WordAround(text, i);
    while (to > from && QStringLiteral(".,;:!?'\")]>").contains(text[to - 1]))
        --to;
    if (i >= to || !IsDetectedAddress(text.mid(from, to - from)))
        return {-1, -1};
    return {from, to};
}

} // namespace

// Hands the editor's keys and right-button presses to the window as messages before the editor acts on
// them (keys) or instead of it (the right button, which opens the window's own menu).
class CRichEditCtrl::InputFilter : public QObject {
public:
    explicit InputFilter(CRichEditCtrl* wnd) : m_wnd(wnd) {}

    // Returning true keeps the event from the editor. The filter sits on both the editor and its
    // viewport, so mouse positions are taken from global coordinates and come out the same
    // whichever of the two received the event.
    bool eventFilter(QObject*, QEvent* ev) override {
        // The handle is taken before any message goes out. A handler may destroy the window, and
        // then m_wnd must not be touched again; looking the handle up tells whether it is still
        // there, and true stops the event on its way to an editor that is gone.
        const WndHandle self = m_wnd->GetSafeHwnd();
        if (ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            const uint32_t vk = VirtualKeyFromQt(ke->key());
            if (vk != 0)
                m_wnd->SendMessage(WM_KEYDOWN, vk, 1);
            if (CWnd::FromHandle(self) == nullptr)
                return true;
            return m_wnd->PastLimit(*ke);
        }
        if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(ev);
            // A press merely records the drag anchor and goes on to the code below; a move is used
            // up once it has selected whole words.
            if (m_wnd->SelectWords(*me))
                return true;
        }
        if (IsMouse(ev->type())) {
            auto* me = static_cast<QMouseEvent*>(ev);
            const uint32_t msg = MouseMessage(*me);
            // Link notifications use the viewport's coordinates, whereas the right-button message
            // below uses those of the control's own widget. Links are asked first, so a parent
            // that answers a right press on a link with nonzero suppresses WM_RBUTTONDOWN.
            const QPoint at = m_wnd->Editor()->viewport()->mapFromGlobal(me->globalPosition().toPoint());
            if (msg != 0 && m_wnd->OfferLinkMouse(msg, at, MouseFlagsFromQt(me->buttons(), me->modifiers())))
                return true;
            if (CWnd::FromHandle(self) == nullptr)
                return true;
        }
        if (ev->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(ev)->button() == Qt::RightButton) {
            auto* me = static_cast<QMouseEvent*>(ev);
            const QPoint p = m_wnd->GetWidget()->mapFromGlobal(me->globalPosition().toPoint());
            const CPoint pt(p.x(), p.y());
            Message m(WM_RBUTTONDOWN, MouseFlagsFromQt(me->buttons(), me->modifiers()), MAKELPARAM(pt.x, pt.y),
                      pt);
            m_wnd->SendMessage(m);
            return true;
        }
        return false;
    }

private:
    CRichEditCtrl* m_wnd;
};

// Answers whether a key would push the text over the limit, in which case the filter swallows it.
// A limit of zero or less means none. Keys that bring no printable text, such as arrows and
// Backspace, pass.
bool CRichEditCtrl::PastLimit(const QKeyEvent& ke) const {
    if (m_textLimit <= 0 || !m_editor || (m_options & ECO_READONLY))
        return false;
    const QString typed = ke.text();
    const bool enter = ke.key() == Qt::Key_Return || ke.key() == Qt::Key_Enter;
    if (!enter && (typed.isEmpty() || !typed.at(0).isPrint()))
        return false;
    const auto [start, end] = Selection();
    const int32_t added = enter ? 1 : static_cast<int32_t>(typed.size());
    // Typing replaces the selection, so its length is taken off first: with limit 10, length 10
    // and 3 characters selected, one more key gives 10 - 3 + 1 = 8 and goes through; without the
    // selection it gives 11 and is refused.
    return GetTextLength() - (end - start) + added > m_textLimit;
}

// Word-wise dragging. The press stores where the drag began; later moves with the left button held
// widen the selection to whole words once the pointer leaves the first word.
bool CRichEditCtrl::SelectWords(const QMouseEvent& me) {
    if (!m_editor)
        return false;
    QTextEdit* editor = Editor();
    const int at = editor->cursorForPosition(editor->viewport()->mapFromGlobal(me.globalPosition().toPoint()))
                       .position();
    if (me.type() == QEvent::MouseButtonPress) {
        // A press with Shift extends the selection there is, and other buttons do not drag one
        // out, so both store -1, which turns the word logic off until the next plain left press.
        m_dragAnchor = me.button() == Qt::LeftButton && !(me.modifiers() & Qt::ShiftModifier) ? at : -1;
        return false;
    }
    if (!(m_options & ECO_AUTOWORDSELECTION) || !(me.buttons() & Qt::LeftButton) || m_dragAnchor < 0)
        return false;
    auto wordEdge = [editor](int pos, QTextCursor::MoveOperation op) {
        QTextCursor c(editor->document());
        c.setPosition(pos);
        c.movePosition(op);
        return c.position();
    };
    const int anchorStart = wordEdge(m_dragAnchor, QTextCursor::StartOfWord);
    const int anchorEnd = wordEdge(m_dragAnchor, QTextCursor::EndOfWord);
    if (at >= anchorStart && at <= anchorEnd)
        return false; // still inside the first word: characters, as usual
    QTextCursor c(editor->document());
    // The fixed end goes to the far side of the first word, so that word stays selected in either
    // direction. In "one two three" pressed at 5, dragging to 9 selects 4 to 13, and dragging back
    // to 1 selects from 7 down to 0.
    if (at > m_dragAnchor) {
        c.setPosition(anchorStart);
        c.setPosition(wordEdge(at, QTextCursor::EndOfWord), QTextCursor::KeepAnchor);
    } else {
        c.setPosition(anchorEnd);
        c.setPosition(wordEdge(at, QTextCursor::StartOfWord), QTextCursor::KeepAnchor);
    }
    editor->setTextCursor(c);
    return true;
}

CRichEditCtrl::CRichEditCtrl() = default;

CRichEditCtrl::~CRichEditCtrl() {
    // The editor's signals point back here: the widget goes first.
    ReleaseWindow();
}

bool CRichEditCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style);
}

// Builds a plain host widget with the editor filling it. The layout settings go in before the
// first load, and the change signal is connected after it, so the empty starting document neither
// marks the control modified nor notifies anyone.
QWidget* CRichEditCtrl::CreateWidget(QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* editor = new QTextEdit(host);
    m_editor = editor;
    layout->addWidget(editor);
    host->setFocusProxy(editor);
    editor->setFrameStyle(0);
    editor->setAcceptRichText(false);
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    // The wrap width is a fixed number of pixels that SyncWidth sets, so line breaks follow the
    // control's own arithmetic and not the editor's.
    editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Lines wrap, so no horizontal bar; a vertical one only with WS_VSCROLL, and then always, so the width
    // the text is laid out at does not depend on whether the bar is shown.
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy((GetStyle() & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QTextDocument* doc = editor->document();
    doc->setDocumentMargin(0);
    doc->documentLayout()->setPaintDevice(LayoutDevice());
    QFont font(QString::fromStdString(MapFaceName(m_defaults.font.face)));
    font.setPointSizeF(m_defaults.halfPoints / 2.0);
    doc->setDefaultFont(font);
    // Loading an empty text leaves one paragraph that carries the default format; the step is then
    // dropped from the undo history.
    rtf::LoadDocument(*doc, rtf::ReadPlainText("", m_defaults));
    doc->clearUndoRedoStacks();
    m_filter = std::make_unique<InputFilter>(this);
    editor->installEventFilter(m_filter.get());
    editor->viewport()->installEventFilter(m_filter.get());
    // The editor is the context object, so the connection ends with it. The signal also comes for
    // format changes, which therefore count as modifications too.
    QObject::connect(doc, &QTextDocument::contentsChange, editor, [this](int, int, int) { ContentsChanged(); });
    // Without tracking, moves arrive only while a button is held, and the pointer could not change
    // shape over a link.
    editor->viewport()->setMouseTracking(true);
    // The style can add read-only but never removes it, so options set before the widget existed
    // still take effect here.
    if (GetStyle() & ES_READONLY)
        m_options |= ECO_READONLY;
    if (m_options & ECO_READONLY) {
        editor->setReadOnly(true);
        editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    return host;
}

QTextEdit* CRichEditCtrl::Editor() const {
    return static_cast<QTextEdit*>(m_editor.data());
}

QTextDocument* CRichEditCtrl::Document() const {
    return m_editor ? Editor()->document() : nullptr;
}

void CRichEditCtrl::OnSize(uint32_t, int, int) {
    SyncWidth();
}

// Const although it adjusts the editor, because the measuring queries call it first and must see
// the current width. Equal widths are skipped, since setting one throws the layout away.
void CRichEditCtrl::SyncWidth() const {
    if (!m_editor || !IsWindow())
        return;
    const int bar = Editor()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                        ? Editor()->verticalScrollBar()->sizeHint().width()
                        : 0;
    // A line width in twips is turned into pixels at 96 dpi, and adding 720, half of 1440, rounds
    // it: 1440 twips give 96, and 100 twips, or 6.67 pixels, give 7. Without one the text fills
    // the widget less its scroll bar. At least 1 pixel remains in either case.
    const int width = m_lineWidthTwips > 0 ? std::max(1, (m_lineWidthTwips * 96 + 720) / 1440)
                                           : std::max(1, GetWidget()->width() - bar);
    if (Editor()->lineWrapColumnOrWidth() != width)
        Editor()->setLineWrapColumnOrWidth(width);
    if (Editor()->document()->textWidth() != width)
        Editor()->document()->setTextWidth(width);
}

// Follows edits made by the user or through ReplaceSel and the format setters. The modified flag
// is set before the parent is told, so a handler of EN_CHANGE that asks GetModify already gets
// true.
void CRichEditCtrl::ContentsChanged() {
    if (m_quiet > 0)
        return;
    RefreshDetectedLinks();
    m_modified = true;
    if ((m_eventMask & ENM_REQUESTRESIZE) && ContentHeight() != m_lastHeight)
        RequestResize();
    // A WM_COMMAND with the notification code in the high word and the control's id in the low
    // word, as Windows controls send it.
    if ((m_eventMask & ENM_CHANGE) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_CHANGE) << 16) | GetDlgCtrlID(),
                                 static_cast<LPARAM>(GetSafeHwnd()));
}

// Asking for the document's size makes Qt finish the layout, which is otherwise done in steps. The
// line and position queries call this for that effect and ignore the number. A fraction of a pixel
// rounds up, so the last row is not cut.
int32_t CRichEditCtrl::ContentHeight() const {
    if (!m_editor)
        return 0;
    SyncWidth();
    return static_cast<int32_t>(std::ceil(Editor()->document()->documentLayout()->documentSize().height()));
}

// Draws the whole document at the painter's origin, whatever the scroll position. The look of
// detected addresses is missing from it, as that lives in the editor and not in the document.
void CRichEditCtrl::Render(QPainter& painter) const {
    if (!m_editor)
        return;
    SyncWidth();
    Editor()->document()->drawContents(&painter);
}

uint32_t CRichEditCtrl::SetEventMask(uint32_t mask) {
    const uint32_t old = m_eventMask;
    m_eventMask = mask;
    return old;
}

void CRichEditCtrl::RequestResize() {
    if (!IsWindow())
        return;
    // Remembered before the notification goes out: ContentsChanged compares with this value and
    // asks again only when the height has changed since.
    m_lastHeight = ContentHeight();
    REQRESIZE request;
    request.nmhdr.hwndFrom = GetSafeHwnd();
    request.nmhdr.idFrom = GetDlgCtrlID();
    request.nmhdr.code = EN_REQUESTRESIZE;
    const QRect g = GetWidget()->geometry();
    // The rectangle keeps the control's place and width; its bottom alone comes from the text, a
    // box at y 20 with 90 pixels of text ending at 110.
    request.rc = CRect(g.x(), g.y(), g.x() + g.width(), g.y() + m_lastHeight);
    LRESULT result = 0;
    OnEnRequestresize(&request.nmhdr, &result);
}

// The header has to be the first part of a whole REQRESIZE, because the cast goes back to the full
// structure for the parent to read.
void CRichEditCtrl::OnEnRequestresize(NMHDR* hdr, LRESULT* result) {
    *result = 0;
    if (GetParent()) {
        Message notify(WM_NOTIFY, GetDlgCtrlID(), 0, *reinterpret_cast<REQRESIZE*>(hdr));
        GetParent()->SendMessage(notify);
    }
}

// ---- reading mode, options, links, layout width, drops ----

void CRichEditCtrl::SetReadOnly(bool readOnly) {
    // AND with the complement clears the read-only bit alone; the other options are kept in both
    // directions.
    SetOptions(readOnly ? ECOOP_OR : ECOOP_AND, readOnly ? ECO_READONLY : ~ECO_READONLY);
}

// Returns the options after the change; an unknown operation changes nothing and so reads them.
// Before the widget exists the value is merely stored, and CreateWidget picks up the read-only
// bit.
uint32_t CRichEditCtrl::SetOptions(uint16_t op, uint32_t flags) {
    switch (op) {
    case ECOOP_SET:
        m_options = flags;
        break;
    case ECOOP_OR:
        m_options |= flags;
        break;
    case ECOOP_AND:
        m_options &= flags;
        break;
    case ECOOP_XOR:
        m_options ^= flags;
        break;
    default:
        break;
    }
    if (m_editor) {
        const bool readOnly = (m_options & ECO_READONLY) != 0;
        // setReadOnly chooses interaction flags of its own, so the wanted ones have to be set
        // after it.
        Editor()->setReadOnly(readOnly);
        Editor()->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                   : Qt::TextEditorInteraction);
    }
    return m_options;
}

void CRichEditCtrl::SetAutoURLDetect(bool detect) {
    m_autoUrl = detect;
    RefreshDetectedLinks();
}

// The device is ignored, as layout stays on the 96 dpi device. A width of zero or less goes back
// to wrapping at the control's width. A fixed line can be wider than the box, which is why a
// horizontal bar is allowed for it alone.
bool CRichEditCtrl::SetTargetDevice(CDC*, int32_t lineWidth) {
    m_lineWidthTwips = std::max(0, lineWidth);
    if (m_editor)
        Editor()->setHorizontalScrollBarPolicy(m_lineWidthTwips > 0 && (GetStyle() & WS_HSCROLL)
                                                   ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
    SyncWidth();
    return true;
}

void CRichEditCtrl::SetAcceptDrops(bool accept) {
    if (!m_editor)
        return;
    Editor()->setAcceptDrops(accept);
    Editor()->viewport()->setAcceptDrops(accept);
}

// Looks for a hyperlink in the formats first and for a detected address in the text second, so a
// link's real target wins over what its text looks like. cpMax is one past the last character. On
// false, range and text are left as they were.
bool CRichEditCtrl::LinkAt(int32_t charIndex, CHARRANGE& range, std::string& text) const {
    if (!m_editor || charIndex < 0 || charIndex >= GetTextLength())
        return false;
    const QTextBlock block = Editor()->document()->findBlock(charIndex);
    if (!block.isValid() || charIndex >= block.position() + block.length() - 1)
        return false; // a paragraph mark is in no link
    // A hyperlink field: the run of fragments of the block that carry the same target.
    QTextBlock::iterator it = block.begin();
    std::vector<QTextFragment> fragments;
    int at = -1;
    for (; !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (charIndex >= f.position() && charIndex < f.position() + f.length())
            at = static_cast<int>(fragments.size());
        fragments.push_back(f);
    }
    // A link is split into fragments wherever its look changes, for example at a bold word.
    // Neighbours on both sides with the same target are joined, so the whole link is reported; two
    // links to one target that touch come out as one.
    if (at >= 0 && fragments[static_cast<size_t>(at)].charFormat().isAnchor()) {
        const QString href = fragments[static_cast<size_t>(at)].charFormat().anchorHref();
        if (!href.isEmpty()) {
            int first = at, last = at;
            while (first > 0 && fragments[static_cast<size_t>(first - 1)].charFormat().anchorHref() == href)
                --first;
            while (last + 1 < static_cast<int>(fragments.size()) &&
                   fragments[static_cast<size_t>(last + 1)].charFormat().anchorHref() == href)
                ++last;
            range.cpMin = fragments[static_cast<size_t>(first)].position();
            range.cpMax = fragments[static_cast<size_t>(last)].position() +
                          fragments[static_cast<size_t>(last)].length();
            text = href.toStdString();
            return true;
        }
    }
    if (!m_autoUrl)
        return false;
    const QString blockText = block.text();
    // Detection works on offsets within the paragraph, so the block's position is taken off here
    // and added again to the range.
    const auto [from, to] = DetectedAround(blockText, charIndex - block.position());
    if (from < 0)
        return false;
    range.cpMin = block.position() + from;
    range.cpMax = block.position() + to;
    text = blockText.mid(from, to - from).toStdString();
    return true;
}

// The character under a viewport point, or -1 when the point is on none. CharFromPos is the
// forgiving counterpart that settles for the nearest.
int32_t CRichEditCtrl::CharAtPoint(CPoint point) const {
    if (!m_editor)
        return -1;
    ContentHeight();
    const QPointF at(point.x + Editor()->horizontalScrollBar()->value(),
                     point.y + Editor()->verticalScrollBar()->value());
    // The hit may be the caret place after the character. If character 4 spans x 40 to 50, a point
    // at 47 can give 5; place 5 lies at 50, right of the point, so the step below goes back to 4.
    // Both places must be on one line, since the place before a line's start belongs to the line
    // above.
    int32_t pos = Editor()->document()->documentLayout()->hitTest(at, Qt::ExactHit);
    if (pos < 0)
        return -1;
    // The layout answers the nearest caret place; the character is the one whose cell starts left of it.
    if (pos > 0 && LineFromChar(pos - 1) == LineFromChar(pos) && PosFromChar(pos).x > point.x)
        --pos;
    return pos < GetTextLength() ? pos : -1;
}

// Sets the pointer shape on every move, also when the parent has not asked for link events. With
// ENM_LINK set, the parent gets the event and its nonzero answer makes the filter swallow it.
bool CRichEditCtrl::OfferLinkMouse(uint32_t msg, const QPoint& viewportPos, uint32_t flags) {
    const int32_t pos = CharAtPoint(CPoint(viewportPos.x(), viewportPos.y()));
    ENLINK link;
    const bool overLink = pos >= 0 && LinkAt(pos, link.chrg, link.text);
    if (msg == WM_MOUSEMOVE)
        Editor()->viewport()->setCursor(overLink ? Qt::PointingHandCursor
                                                 : (IsReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor));
    if (!overLink || !(m_eventMask & ENM_LINK))
        return false;
    link.nmhdr.hwndFrom = GetSafeHwnd();
    link.nmhdr.idFrom = GetDlgCtrlID();
    link.nmhdr.code = EN_LINK;
    link.msg = msg;
    link.wParam = flags;
    link.lParam = MAKELPARAM(viewportPos.x(), viewportPos.y());
    LRESULT result = 0;
    OnEnLink(&link, &result);
    // After the notification just the local result is read, since a handler may have closed the
    // window; the filter looks into that next.
    return result != 0;
}

void CRichEditCtrl::OnEnLink(ENLINK* link, LRESULT* result) {
    *result = 0;
    if (GetParent()) {
        Message notify(WM_NOTIFY, GetDlgCtrlID(), 0, *link);
        *result = GetParent()->SendMessage(notify);
    }
}

// Marks detected addresses as extra selections, which lie over the text in the view. The
// document's formats stay as they are, so the marks do not enter the undo history or streamed RTF.
// The whole document is scanned on each call.
void CRichEditCtrl::RefreshDetectedLinks() {
    if (!m_editor)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (m_autoUrl) {
        QTextCharFormat look;
        look.setForeground(QColor(0, 0, 255));
        look.setFontUnderline(true);
        for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            for (int i = 0; i < text.size();) {
                if (IsSpace(text[i])) {
                    ++i;
                    continue;
                }
                const int end = WordAround(text, i).second;
                if (const auto [from, to] = DetectedAround(text, i); from >= 0) {
                    QTextEdit::ExtraSelection mark;
                    mark.cursor = QTextCursor(Editor()->document());
                    mark.cursor.setPosition(b.position() + from);
                    mark.cursor.setPosition(b.position() + to, QTextCursor::KeepAnchor);
                    mark.format = look;
                    marks.push_back(mark);
                }
                i = end;
            }
        }
    }
    // An empty list is set as well, which removes the old marks when detection is switched off.
    Editor()->setExtraSelections(marks);
}

// The message form of the public methods: the cases unpack wParam and lParam and call the method,
// so both routes behave alike. Anything not listed goes to the base class.
LRESULT CRichEditCtrl::DefWindowProc(Message& msg) {
    switch (msg.message) {
    case EM_SETREADONLY:
        SetReadOnly(msg.wParam != 0);
        return 1;
    case EM_SETOPTIONS:
        return SetOptions(static_cast<uint16_t>(msg.wParam), static_cast<uint32_t>(msg.lParam));
    case EM_GETOPTIONS:
        return GetOptions();
    case EM_AUTOURLDETECT:
        SetAutoURLDetect(msg.wParam != 0);
        return 0;
    case EM_SETTARGETDEVICE:
        return SetTargetDevice(nullptr, static_cast<int32_t>(msg.lParam));
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case EM_UNDO:
        return Undo();
    case EM_REDO:
        return Redo();
    case EM_GETMODIFY:
        return GetModify();
    case EM_SETMODIFY:
        SetModify(msg.wParam != 0);
        return 0;
    case EM_REQUESTRESIZE:
        RequestResize();
        return 0;
    case EM_SELECTIONTYPE:
        return GetSelectionType();
    case EM_HIDESELECTION:
        HideSelection(msg.wParam != 0, msg.lParam == 0);
        return 0;
    default:
        return CWnd::DefWindowProc(msg);
    }
}

// ---- streams ----

int32_t CRichEditCtrl::StreamIn(uint32_t format, EDITSTREAM& es) {
    if (!m_editor || !es.pfnCallback)
        return 0;
    std::string data;
    std::vector<uint8_t> buffer(kStreamChunk);
    while (true) {
        int32_t got = 0;
        const uint32_t r = es.pfnCallback(es.dwCookie, buffer.data(), kStreamChunk, &got);
        if (r != 0) {
            es.dwError = r;
            break;
        }
        if (got <= 0)
            break;
        // The count comes from the callback, so it is held to the buffer's size; a larger answer
        // would read beyond the buffer.
        data.append(reinterpret_cast<const char*>(buffer.data()), std::min(got, kStreamChunk));
    }
    const rtf::Document model = (format & SF_RTF) ? rtf::ReadRtf(data, PropsAt(Selection().first))
                                                  : rtf::ReadPlainText(data, PropsAt(Selection().first));
    const int32_t before = ContentHeight();
    // While this is raised ContentsChanged does nothing. The modified flag, the link marks and the
    // resize request are therefore handled by hand, once, and no EN_CHANGE goes out for a stream.
    ++m_quiet;
    // Streaming into the selection is an edit and marks the control modified; replacing the whole
    // text is a fresh start and clears the flag and the undo history.
    if (format & SFF_SELECTION) {
        QTextCursor c = Editor()->textCursor();
        rtf::InsertFragment(c, model);
        Editor()->setTextCursor(c);
        m_modified = true;
    } else {
        LoadWhole([&](QTextDocument& doc) { rtf::LoadDocument(doc, model); });
        m_modified = false;
    }
    m_pastEnd = false;
    --m_quiet;
    RefreshDetectedLinks();
    if ((m_eventMask & ENM_REQUESTRESIZE) && ContentHeight() != before)
        RequestResize();
    return static_cast<int32_t>(data.size());
}

// Builds the complete output first and hands it out in chunks: 10000 bytes go as 4096, 4096 and
// 1808. The result is the number of bytes the callback has accepted, also when an error ended the
// run.
int32_t CRichEditCtrl::StreamOut(uint32_t format, EDITSTREAM& es) {
    if (!m_editor || !es.pfnCallback)
        return 0;
    std::string data;
    if (format & SF_RTF)
        data = rtf::WriteRtf((format & SFF_SELECTION) ? SelectionDocument() : WholeDocument());
    else
        data = (format & SFF_SELECTION) ? GetSelText() : GetWindowText();
    int32_t total = 0;
    size_t pos = 0;
    while (pos < data.size()) {
        const auto n = static_cast<int32_t>(std::min<size_t>(kStreamChunk, data.size() - pos));
        int32_t done = 0;
        const uint32_t r = es.pfnCallback(es.dwCookie, reinterpret_cast<uint8_t*>(data.data() + pos), n, &done);
        if (r != 0) {
            es.dwError = r;
            break;
        }
        // The callback may take less than offered, and the next chunk starts right after what it
        // took. Taking nothing ends the stream, as the loop would otherwise offer the same bytes
        // forever.
        done = std::clamp(done, 0, n);
        if (done == 0)
            break;
        total += done;
        pos += static_cast<size_t>(done);
    }
    return total;
}

rtf::Document CRichEditCtrl::WholeDocument() const {
    return rtf::ExtractDocument(*Editor()->document(), 0, -1, true, m_defaults);
}

rtf::Document CRichEditCtrl::SelectionDocument() const {
    const auto [start, end] = Selection();
    return rtf::ExtractDocument(*Editor()->document(), start, end, m_pastEnd, m_defaults);
}

// ---- text ----

void CRichEditCtrl::LoadWhole(const std::function<void(QTextDocument&)>& load) {
    QTextDocument* doc = Editor()->document();
    // Laid out at the box's width, also before the box was first shown or sized.
    SyncWidth();
    // The editor's caret leaves the document while the text goes in. A caret left in would ride along to
    // the end, and putting it back at the start would then lay out the whole text at once, where the
    // layout otherwise goes in steps from the top as it is needed.
    Editor()->setTextCursor(QTextCursor());
    load(*doc);
    // Dropping the history keeps Undo from bringing back the text before the load.
    doc->clearUndoRedoStacks();
    Editor()->setTextCursor(QTextCursor(doc));
}

// Loads plain text in the default format. Programmatic text counts as unmodified and sends no
// EN_CHANGE.
void CRichEditCtrl::SetWindowText(const std::string& text) {
    if (!m_editor)
        return;
    ++m_quiet;
    LoadWhole([&](QTextDocument& doc) { rtf::LoadPlainText(doc, text, m_defaults); });
    --m_quiet;
    m_modified = false;
    m_pastEnd = false;
    RefreshDetectedLinks();
}

std::string CRichEditCtrl::GetWindowText() const {
    if (!m_editor)
        return {};
    std::string out;
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next()) {
        if (b != Editor()->document()->begin())
            out += "\r\n";
        out += FromBlockText(b.text());
    }
    return out;
}

// Qt counts the final paragraph mark, which is always there, so it is taken off and an empty
// control gives 0. A paragraph break counts as one position: "a" and "b" in two paragraphs give 3,
// though GetWindowText returns 4 bytes for them.
int32_t CRichEditCtrl::GetTextLength() const {
    return m_editor ? Editor()->document()->characterCount() - 1 : 0;
}

std::string CRichEditCtrl::GetSelText() const {
    if (!m_editor)
        return {};
    QString s = Editor()->textCursor().selectedText();
    // Qt marks the paragraph breaks within a selection with its own separator character, which has
    // to become a line ending before the text leaves.
    s.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    return FromBlockText(s);
}

// Puts text in place of the selection, or at the caret when there is none. m_quiet is not raised,
// so this counts as an edit and notifies the parent.
void CRichEditCtrl::ReplaceSel(const std::string& text, bool canUndo) {
    if (!m_editor)
        return;
    QTextDocument* doc = Editor()->document();
    QTextCursor c = Editor()->textCursor();
    // Taken from the editor and not from the text around the caret, so a format that
    // SetSelectionCharFormat set at an empty selection is used for the new text.
    const QTextCharFormat format = Editor()->currentCharFormat();
    // Switching undo off makes Qt clear the history, so a replacement that cannot be undone also
    // forgets the steps before it.
    if (!canUndo)
        doc->setUndoRedoEnabled(false);
    c.insertText(ToEditorText(text), format);
    if (!canUndo)
        doc->setUndoRedoEnabled(true);
    Editor()->setTextCursor(c);
    m_pastEnd = false;
}

// ---- selection ----

std::pair<int32_t, int32_t> CRichEditCtrl::Selection() const {
    if (!m_editor)
        return {0, 0};
    const QTextCursor c = Editor()->textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

// The mark past the end is reported while the selection still reaches the end of the text: with 5
// characters, SetSel(0, -1) is answered as 0 and 6.
void CRichEditCtrl::GetSel(int32_t& start, int32_t& end) const {
    std::tie(start, end) = Selection();
    if (m_pastEnd && end == GetTextLength())
        ++end;
}

// A negative start collapses the selection to its end. A negative end, or one beyond the text,
// selects through the final paragraph mark: the cursor stops at the text's length and m_pastEnd
// holds the rest.
void CRichEditCtrl::SetSel(int32_t start, int32_t end) {
    if (!m_editor)
        return;
    const int32_t length = GetTextLength();
    QTextCursor c = Editor()->textCursor();
    if (start < 0) {
        c.setPosition(c.selectionEnd());
        m_pastEnd = false;
    } else {
        m_pastEnd = end < 0 || end > length;
        end = m_pastEnd ? length : end;
        c.setPosition(std::min(start, length));
        c.setPosition(end, QTextCursor::KeepAnchor);
    }
    Editor()->setTextCursor(c);
}

// In an empty control SetSel(0, -1) leaves start and end equal, yet the final mark is selected, so
// m_pastEnd has to be asked as well.
uint16_t CRichEditCtrl::GetSelectionType() const {
    const auto [start, end] = Selection();
    return start == end && !m_pastEnd ? SEL_EMPTY : SEL_TEXT;
}

void CRichEditCtrl::HideSelection(bool, bool) {
    // The selection of the editor stays drawn; nothing hides it.
}

// ---- formats ----

rtf::CharProps CRichEditCtrl::PropsAt(int pos) const {
    QTextCursor c(Editor()->document());
    c.setPosition(std::clamp(pos, 0, GetTextLength()));
    return rtf::FromCharFormat(c.charFormat(), m_defaults);
}

// Fills in the values of the first run and returns a mask with the bits on which the selected runs
// agree; fields outside the mask hold for the first run alone. Without a selection the answer is
// the format the next typed character gets.
uint32_t CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2A& cf) const {
    if (!m_editor)
        return 0;
    const auto [start, end] = Selection();
    std::vector<rtf::CharProps> all;
    if (start == end) {
        all.push_back(rtf::FromCharFormat(Editor()->currentCharFormat(), m_defaults));
    } else {
        // The loop binds to a member of the temporary document, which keeps the whole document
        // alive until the loop ends.
        for (const rtf::Paragraph& p : rtf::ExtractDocument(*Editor()->document(), start, end, false, m_defaults)
                                           .paragraphs)
            for (const rtf::Run& r : p.runs)
                all.push_back(r.props);
        if (all.empty()) {
            // Only paragraph marks: the formats of those marks, which their blocks keep.
            const QTextDocument& doc = *Editor()->document();
            for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() < end; b = b.next())
                all.push_back(rtf::FromCharFormat(b.charFormat(), m_defaults));
        }
        // The list must not be empty for UniformMask; as a last resort it gets the format of the
        // character at start, read one position further on.
        if (all.empty())
            all.push_back(PropsAt(start + 1));
    }
    FillCharFormat(cf, all.front());
    cf.dwMask = UniformMask(all);
    return cf.dwMask;
}

// Gathers the affected text and paragraph marks first and changes them afterwards, because setting
// formats splits and joins fragments and would upset the iteration. The positions stay good, since
// formats move no text.
void CRichEditCtrl::ApplyChar(int start, int end, const CHARFORMAT2A& cf) {
    QTextDocument* doc = Editor()->document();
    struct Piece {
        int from, to;
        rtf::CharProps props;
    };
    std::vector<Piece> pieces;
    std::vector<QTextBlock> marks;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are cut to the selection: one from 10 to 20 under a selection from 15 to
            // 30 gives the piece 15 to 20. Each piece keeps its own properties, so the merge
            // changes just the masked ones.
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            if (from < to)
                pieces.push_back({from, to, rtf::FromCharFormat(f.charFormat(), m_defaults)});
        }
        // The mark is the block's last position. It is included when the selection runs over it,
        // and the document's last mark when m_pastEnd is set, as no cursor position lies beyond
        // that one.
        const int markPos = b.position() + b.length() - 1;
        if ((markPos >= start && markPos < end) || (m_pastEnd && !b.next().isValid()))
            marks.push_back(b);
    }
    QTextCursor c(doc);
    // One edit block makes the whole change a single undo step.
    c.beginEditBlock();
    for (const Piece& p : pieces) {
        c.setPosition(p.from);
        c.setPosition(p.to, QTextCursor::KeepAnchor);
        c.setCharFormat(rtf::ToCharFormat(Merge(p.props, cf)));
    }
    for (const QTextBlock& b : marks) {
        c.setPosition(b.position());
        c.setBlockCharFormat(rtf::ToCharFormat(Merge(rtf::FromCharFormat(b.charFormat(), m_defaults), cf)));
    }
    c.endEditBlock();
}

bool CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT2A& cf) {
    if (!m_editor)
        return false;
    const auto [start, end] = Selection();
    // With nothing selected, the format is kept for the next typed text and the document is not
    // changed. With m_pastEnd set the final mark is selected, so even an empty control goes on to
    // ApplyChar.
    if (start == end && !m_pastEnd) {
        const rtf::CharProps now = rtf::FromCharFormat(Editor()->currentCharFormat(), m_defaults);
        Editor()->setCurrentCharFormat(rtf::ToCharFormat(Merge(now, cf)));
        return true;
    }
    ApplyChar(start, end, cf);
    return true;
}

// Works on the word at the caret with a copy of the cursor, so the visible selection stays. Where
// there is no word it falls back to the selection's rule.
bool CRichEditCtrl::SetWordCharFormat(const CHARFORMAT2A& cf) {
    if (!m_editor)
        return false;
    QTextCursor c = Editor()->textCursor();
    c.select(QTextCursor::WordUnderCursor);
    if (!c.hasSelection())
        return SetSelectionCharFormat(cf);
    ApplyChar(c.selectionStart(), c.selectionEnd(), cf);
    return true;
}

uint32_t CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2A& cf) const {
    FillCharFormat(cf, m_defaults);
    cf.dwMask = CFM_ALL | CFM_PROTECTED;
    return cf.dwMask;
}

// Does not touch the text in the document. The new defaults count for the next load and wherever a
// format is read against them.
bool CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT2A& cf) {
    m_defaults = Merge(m_defaults, cf);
    return true;
}

// Gives the first paragraph's values and a mask of what the selected paragraphs share: a
// left-aligned and a centred paragraph with equal indents clear PFM_ALIGNMENT and keep the indent
// bits. The list has at least the paragraph holding the selection's start.
uint32_t CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const {
    if (!m_editor)
        return 0;
    const auto [start, end] = Selection();
    std::vector<rtf::ParaProps> all;
    for (const QTextBlock& b : SelectedBlocks(*Editor()->document(), start, end, m_pastEnd))
        all.push_back(rtf::FromBlockFormat(b.blockFormat()));
    const rtf::ParaProps& a = all.front();
    uint32_t mask = PFM_ALL;
    for (const rtf::ParaProps& b : all) {
        if (b.startIndent != a.startIndent)
            mask &= ~PFM_STARTINDENT;
        if (b.rightIndent != a.rightIndent)
            mask &= ~PFM_RIGHTINDENT;
        if (b.offset != a.offset)
            mask &= ~PFM_OFFSET;
        if (b.align != a.align)
            mask &= ~PFM_ALIGNMENT;
        if (b.numbering != a.numbering)
            mask &= ~PFM_NUMBERING;
        if (b.numberingStart != a.numberingStart)
            mask &= ~PFM_NUMBERINGSTART;
    }
    const uint32_t size = pf.cbSize;
    pf = PARAFORMAT2();
    pf.cbSize = size;
    pf.dwMask = mask;
    pf.wAlignment = static_cast<uint16_t>(a.align);
    pf.dxStartIndent = a.startIndent;
    pf.dxRightIndent = a.rightIndent;
    pf.dxOffset = a.offset;
    pf.wNumbering = static_cast<uint16_t>(a.numbering);
    pf.wNumberingStart = static_cast<uint16_t>(a.numberingStart);
    return mask;
}

// Changes the masked properties of each selected paragraph as one undo step. An alignment or
// numbering outside the known range is skipped while the other fields still apply.
bool CRichEditCtrl::SetParaFormat(const PARAFORMAT2& pf) {
    if (!m_editor)
        return false;
    const auto [start, end] = Selection();
    QTextDocument* doc = Editor()->document();
    const std::vector<QTextBlock> blocks = SelectedBlocks(*doc, start, end, m_pastEnd);
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const QTextBlock& b : blocks) {
        rtf::ParaProps p = rtf::FromBlockFormat(b.blockFormat());
        if (pf.dwMask & PFM_STARTINDENT)
            p.startIndent = pf.dxStartIndent;
        if (pf.dwMask & PFM_RIGHTINDENT)
            p.rightIndent = pf.dxRightIndent;
        if (pf.dwMask & PFM_OFFSET)
            p.offset = pf.dxOffset;
        if ((pf.dwMask & PFM_ALIGNMENT) && pf.wAlignment >= PFA_LEFT && pf.wAlignment <= PFA_JUSTIFY)
            p.align = pf.wAlignment;
        if ((pf.dwMask & PFM_NUMBERING) && pf.wNumbering <= PFN_UCROMAN)
            p.numbering = pf.wNumbering;
        if (pf.dwMask & PFM_NUMBERINGSTART)
            p.numberingStart = pf.wNumberingStart;
        c.setPosition(b.position());
        QTextBlockFormat f = b.blockFormat();
        rtf::ApplyParaProps(f, p);
        c.setBlockFormat(f);
        // Gets nothing but the cursor, so the new numbering has to be in the block's format before
        // this call.
        rtf::SyncList(c);
    }
    c.endEditBlock();
    return true;
}

// ---- lines ----

namespace {

// A paragraph without laid-out lines counts as one line, so the line functions below agree on the
// numbering.
int LinesOf(const QTextBlock& b) {
    return b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
}

} // namespace

int32_t CRichEditCtrl::GetLineCount() const {
    if (!m_editor)
        return 0;
    ContentHeight(); // lays the whole document out
    int32_t n = 0;
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next())
        n += LinesOf(b);
    return n;
}

int32_t CRichEditCtrl::LineFromChar(int32_t charIndex) const {
    if (!m_editor)
        return 0;
    ContentHeight();
    if (charIndex < 0)
        charIndex = Selection().first;
    charIndex = std::clamp(charIndex, 0, GetTextLength());
    int32_t line = 0;
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next()) {
        if (charIndex < b.position() + b.length()) {
            if (b.layout() && b.layout()->lineCount() > 0) {
                const QTextLine l = b.layout()->lineForTextPosition(charIndex - b.position());
                return line + (l.isValid() ? l.lineNumber() : b.layout()->lineCount() - 1);
            }
            return line;
        }
        line += LinesOf(b);
    }
    return std::max(0, line - 1);
}

// The inverse of LineFromChar: takes each paragraph's line count off until the rest falls inside
// one. A negative line means the one where the selection starts; a line beyond the last gives -1.
int32_t CRichEditCtrl::LineIndex(int32_t line) const {
    if (!m_editor)
        return -1;
    ContentHeight();
    if (line < 0)
        line = LineFromChar(-1);
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next()) {
        const int n = LinesOf(b);
        if (line < n)
            return b.position() + (b.layout() && b.layout()->lineCount() > 0
                                       ? b.layout()->lineAt(line).textStart()
                                       : 0);
        line -= n;
    }
    return -1;
}

// Takes any character of the line, not the line's number, and answers the length of that whole
// line.
int32_t CRichEditCtrl::LineLength(int32_t charIndex) const {
    if (!m_editor)
        return 0;
    const int32_t line = LineFromChar(charIndex);
    const QTextBlock b = Editor()->document()->findBlock(LineIndex(line));
    if (!b.isValid() || !b.layout() || b.layout()->lineCount() == 0)
        return 0;
    const QTextLine l = b.layout()->lineForTextPosition(LineIndex(line) - b.position());
    if (!l.isValid())
        return 0;
    int32_t length = l.textLength();
    const QString text = b.text();
    // A line that ends in a manual break holds the separator as its last character; it is not
    // counted, so "ab" before a break has length 2.
    const int last = l.textStart() + l.textLength() - 1;
    if (length > 0 && last < text.size() && text.at(last) == QChar(0x2028))
        --length;
    return length;
}

// Adds the paragraph's box, the line within it and the caret's x within the line, then takes the
// scroll offsets off. A box at y 40 with its line at 16, scrolled by 50, gives 6. Places scrolled
// out of view come out negative.
CPoint CRichEditCtrl::PosFromChar(int32_t charIndex) const {
    if (!m_editor)
        return CPoint(0, 0);
    ContentHeight();
    QTextDocument* doc = Editor()->document();
    charIndex = std::clamp(charIndex, 0, GetTextLength());
    const QTextBlock b = doc->findBlock(charIndex);
    if (!b.isValid())
        return CPoint(0, 0);
    const QRectF box = doc->documentLayout()->blockBoundingRect(b);
    double x = box.x(), y = box.y();
    const int inBlock = charIndex - b.position();
    if (b.layout() && b.layout()->lineCount() > 0) {
        const QTextLine l = b.layout()->lineForTextPosition(inBlock);
        if (l.isValid()) {
            x += l.cursorToX(inBlock);
            y += l.y();
        }
    }
    x -= Editor()->horizontalScrollBar()->value();
    y -= Editor()->verticalScrollBar()->value();
    // floor also rounds negative coordinates down, where a plain cast would pull them towards
    // zero.
    return CPoint(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
}

// Always answers a place in the text, also for points beside, above or below it; the end of the
// text is a possible answer, unlike in CharAtPoint.
int32_t CRichEditCtrl::CharFromPos(CPoint point) const {
    if (!m_editor)
        return 0;
    ContentHeight();
    // Above or below the text the nearest line counts, at the point's x.
    const double y = std::clamp<double>(point.y + Editor()->verticalScrollBar()->value(), 0,
                                        std::max(0, ContentHeight() - 1));
    const QPointF at(point.x + Editor()->horizontalScrollBar()->value(), y);
    int32_t pos = Editor()->document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
    pos = std::clamp(pos, 0, GetTextLength());
    // The layout answers the nearest caret place; the character is the one whose cell starts left of it.
    if (pos > 0 && LineFromChar(pos - 1) == LineFromChar(pos) && PosFromChar(pos).x > point.x)
        --pos;
    return pos;
}

// ---- state ----

bool CRichEditCtrl::CanUndo() const {
    return m_editor && Editor()->document()->isUndoAvailable();
}

bool CRichEditCtrl::Undo() {
    if (!CanUndo())
        return false;
    Editor()->undo();
    return true;
}

bool CRichEditCtrl::Redo() {
    if (!m_editor || !Editor()->document()->isRedoAvailable())
        return false;
    Editor()->redo();
    return true;
}

void CRichEditCtrl::EmptyUndoBuffer() {
    if (m_editor)
        Editor()->document()->clearUndoRedoStacks();
}

// An empty selection leaves the clipboard as it is.
void CRichEditCtrl::Copy() {
    const std::string text = GetSelText();
    if (!text.empty())
        UiServices::Clipboard().SetText(text);
}

// The user's edits; a read-only control copies only.
void CRichEditCtrl::Cut() {
    if (IsReadOnly())
        return;
    // The copy must come first, as Clear removes the selection it reads.
    Copy();
    Clear();
}

// Plain text is what comes in, and ReplaceSel gives it the format at the caret. It can be undone.
void CRichEditCtrl::Paste() {
    if (!IsReadOnly())
        ReplaceSel(UiServices::Clipboard().GetText(), true);
}

// Inserting nothing deletes the selection, as an undoable step; without a selection the text stays
// the same.
void CRichEditCtrl::Clear() {
    if (!IsReadOnly())
        ReplaceSel("", true);
}

} // namespace vexa::ui
