/*
 * Edits text in a QPlainTextEdit driven by window messages: the key, character and button handlers
 * work on its QTextCursor. Typing, clipboard, undo and replacing pass through Edit, which checks
 * CanEdit and sends SEN_EDITCHANGED if the document really changed; SetText goes round it. Rows
 * and columns count from 1 at this interface and from 0 in Qt, hence the many steps of one.
 * Configuration path and extension may be set before the window exists, since CreateWidget applies
 * them. Without a widget, calls on the text do nothing or answer empty, 0 or false.
 */
#include "platform/ui/toolkit/xtp_syntax_edit_ctrl.h"

#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/caret_keys.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <set>

namespace vexa::ui {

namespace {

constexpr int kMarginWidth = 16;

struct Scheme {
    QStringList commentStarts;
    QColor commentColor;
    QStringList keywords;
    QColor keywordColor;
    QColor numberColor;
};

// The marks of one row, kept with its block so they follow the row through edits.
class RowMarks : public QTextBlockUserData {
public:
    // The document owns this object once it is set on a block and deletes it with the block. The
    // casts of userData() to RowMarks hold only while no other kind of user data is put on the
    // blocks.
    std::set<std::string> kinds;
};

// An unreadable or missing colour comes back invalid, which the highlighter takes as "leave the
// text in its normal colour".
QColor ParseColor(const QString& text) {
    const QColor c(text.trimmed());
    return c.isValid() ? c : QColor();
}

// The scheme of ext in the configuration text; an empty scheme when there is none.
Scheme ReadScheme(const QString& config, const QString& ext) {
    // Section and key names are stored in lower case, so lookups must use lower case too; values
    // keep their case.
    std::map<QString, std::map<QString, QString>> sections;
    QString section;
    for (QString line : config.split(QRegularExpression("\r\n|\n|\r"))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Only the first equals sign splits, so "a=b=c" stores "b=c" under "a". A line without a
        // key before the sign is dropped.
        if (eq > 0)
            sections[section][line.left(eq).trimmed().toLower()] = line.mid(eq + 1).trimmed();
    }
    Scheme scheme;
    // Two lookups: the section "schemes" maps the extension to a scheme name, and the section of
    // that name holds the scheme. With "cpp=code" under [Schemes], the extension "CPP" leads to
    // the keys under [Code]. A section without any key was never stored and counts as missing.
    const QString name = sections["schemes"][ext.toLower()].toLower();
    if (name.isEmpty() || !sections.count(name))
        return scheme;
    auto& keys = sections[name];
    scheme.commentStarts = keys["commentstart"].split(';', Qt::SkipEmptyParts);
    scheme.commentColor = ParseColor(keys["commentcolor"]);
    scheme.keywords = keys["keywords"].split(' ', Qt::SkipEmptyParts);
    scheme.keywordColor = ParseColor(keys["keywordcolor"]);
    scheme.numberColor = ParseColor(keys["numbercolor"]);
    return scheme;
}

class SchemeHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;
    void SetScheme(Scheme scheme) {
        m_scheme = std::move(scheme);
        // Rows already in the document keep their old colours until they are highlighted again.
        rehighlight();
    }

protected:
    void highlightBlock(const QString& text) override {
        const QString trimmed = text.trimmed();
        // A comment is recognised only at the start of a row, after blanks; a start sign further
        // along is treated as ordinary text. The whole row takes the colour, and the return keeps
        // keywords and numbers inside it from being coloured, even when the scheme has no comment
        // colour.
        for (const QString& start : m_scheme.commentStarts)
            if (trimmed.startsWith(start)) {
                if (m_scheme.commentColor.isValid())
                    setFormat(0, static_cast<int>(text.size()), m_scheme.commentColor);
                return;
            }
        // Dots, colons, slashes and hyphens belong to a word, so "10:30" or "3.5-2" is one word
        // and is coloured as a number by its first digit.
        static const QRegularExpression word("[A-Za-z0-9_.:/-]+");
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QString w = m.captured();
            QColor colour;
            // Keywords are tested first: a keyword starting with a digit gets the keyword colour,
            // and no colour at all if that one is invalid.
            if (m_scheme.keywords.contains(w, Qt::CaseInsensitive))
                colour = m_scheme.keywordColor;
            else if (!w.isEmpty() && w.front().isDigit())
                colour = m_scheme.numberColor;
            if (colour.isValid())
                setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), colour);
        }
    }

private:
    Scheme m_scheme;
};

} // namespace

// The text widget with its margin: bookmarks at the left, then the row numbers. Keys arrive only as window
// messages, so the widget never edits on its own.
class SyntaxEditWidget : public QPlainTextEdit {
public:
    SyntaxEditWidget(CXTPSyntaxEditCtrl& owner, QWidget* parent)
        : QPlainTextEdit(parent), m_owner(owner), m_margin(new Margin(*this)),
          m_highlighter(new SchemeHighlighter(document())) {
        // One block stays one display line, which SetTopRow needs to use a row number as a scroll
        // position.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont mono(QStringLiteral("Courier New"));
        mono.setStyleHint(QFont::Monospace);
        setFont(mono);
        // The number column widens when the row count gains a digit, as from 99 to 100.
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargin(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
            // A scroll moves the pixels already painted and repaints just the uncovered strip; any
            // other update repaints the same height of the margin, so numbers and marks stay level
            // with the text.
            if (dy)
                m_margin->scroll(0, dy);
            else
                m_margin->update(0, r.y(), m_margin->width(), r.height());
        });
        UpdateMargin();
    }

    int MarginWidth() const {
        int width = m_owner.GetSelMargin() ? kMarginWidth : 0;
        if (m_owner.GetLineNumbers()) {
            // At least two digits are reserved, so the text does not shift when row 10 appears.
            // With 120 rows, digits 8 pixels wide and the bookmark strip shown, the width is 16 +
            // 6 + 3 * 8 = 46.
            const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
            width += 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
        }
        return width;
    }
    void UpdateMargin() {
        // The viewport margin frees the space that the margin widget then covers; both use
        // MarginWidth, so text is neither hidden nor left with a gap.
        setViewportMargins(MarginWidth(), 0, 0, 0);
        const QRect cr = contentsRect();
        m_margin->setGeometry(QRect(cr.left(), cr.top(), MarginWidth(), cr.height()));
        m_margin->update();
    }
    void SetScheme(Scheme scheme) { m_highlighter->SetScheme(std::move(scheme)); }
    void MarginClicked(int row) { m_owner.NotifyParent(SEN_MARGINCLICKED, row); }
    bool ShowsMarks() const { return m_owner.GetSelMargin(); }
    bool ShowsNumbers() const { return m_owner.GetLineNumbers(); }
    // The first block shown.
    QTextBlock TopBlock() const { return firstVisibleBlock(); }
    using QPlainTextEdit::cursorForPosition;

protected:
    // Accepting without calling the base class swallows the key: the text would otherwise change
    // without passing through Edit, and an ignored event would travel on to the parent widget.
    void keyPressEvent(QKeyEvent* ev) override { ev->accept(); }
    void keyReleaseEvent(QKeyEvent* ev) override { ev->accept(); }
    void inputMethodEvent(QInputMethodEvent* ev) override { ev->accept(); }
    void resizeEvent(QResizeEvent* ev) override {
        QPlainTextEdit::resizeEvent(ev);
        UpdateMargin();
    }

private:
    class Margin : public QWidget {
    public:
        explicit Margin(SyntaxEditWidget& edit) : QWidget(&edit), m_edit(edit) {}

    protected:
        void paintEvent(QPaintEvent* ev) override {
            QPainter p(this);
            p.fillRect(ev->rect(), palette().color(QPalette::Window));
            const bool marks = m_edit.ShowsMarks();
            QTextBlock block = m_edit.firstVisibleBlock();
            // Only the first block needs its geometry translated by the scroll offset; the
            // following tops come from adding up the heights.
            int top = qRound(m_edit.blockBoundingGeometry(block).translated(m_edit.contentOffset()).top());
            // The walk ends below the area to repaint or after the last block, so its cost depends
            // on the rows in view and not on the document's length.
            while (block.isValid() && top <= ev->rect().bottom()) {
                const int height = qRound(m_edit.blockBoundingRect(block).height());
                const auto* rowMarks = static_cast<const RowMarks*>(block.userData());
                if (marks && rowMarks && rowMarks->kinds.count(kMarkBookmark))
                    p.fillRect(QRect(3, top + 2, kMarginWidth - 6, height - 4), QColor(0, 0, 160));
                if (m_edit.ShowsNumbers()) {
                    p.setPen(Qt::darkGray);
                    p.drawText(QRect(marks ? kMarginWidth : 0, top, width() - (marks ? kMarginWidth : 0) - 3,
                                     height),
                               Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
                }
                block = block.next();
                top += height;
            }
        }
        void mousePressEvent(QMouseEvent* ev) override {
            const QPoint at = ev->position().toPoint();
            // The margin and the viewport start at the same height, so y can be used in the
            // viewport as it is; x is 0 because only the row matters.
            const QTextCursor c = m_edit.cursorForPosition(QPoint(0, at.y()));
            if (m_edit.ShowsMarks() && at.x() < kMarginWidth)
                m_edit.MarginClicked(c.blockNumber() + 1);
        }

    private:
        SyntaxEditWidget& m_edit;
    };

    CXTPSyntaxEditCtrl& m_owner;
    Margin* m_margin;
    SchemeHighlighter* m_highlighter;
};

CXTPSyntaxEditCtrl::CXTPSyntaxEditCtrl() = default;

CXTPSyntaxEditCtrl::~CXTPSyntaxEditCtrl() {
    // Done here and not left to the base class, while m_edit and the other members still exist:
    // the widget holds a reference to this control and its destroyed handler writes m_edit.
    ReleaseWindow();
}

bool CXTPSyntaxEditCtrl::Create(CWnd* parent, const CRect& rect, uint32_t id, uint32_t style) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CXTPSyntaxEditCtrl::CreateWidget(QWidget* parent) {
    m_edit = new SyntaxEditWidget(*this, parent);
    // The widget may also go with its Qt parent. Clearing m_edit then lets the null tests in the
    // methods catch later calls.
    QObject::connect(m_edit, &QObject::destroyed, m_edit, [this] { m_edit = nullptr; });
    ApplyScheme();
    return m_edit;
}

QPlainTextEdit* CXTPSyntaxEditCtrl::TextWidget() const {
    return m_edit;
}

// ---- look ----

bool CXTPSyntaxEditCtrl::SetConfigFile(const std::string& path) {
    // The path is kept even if no such file exists; the text is then shown without colours and the
    // caller learns it from the result.
    m_configPath = path;
    ApplyScheme();
    return QFile::exists(QString::fromStdString(path));
}

void CXTPSyntaxEditCtrl::SetFileExt(const std::string& ext) {
    m_ext = ext;
    ApplyScheme();
}

void CXTPSyntaxEditCtrl::ApplyScheme() {
    if (!m_edit)
        return;
    // The file is read again at each call, so setting the same path or extension once more picks
    // up changes made to it. A file that can't be opened leaves config empty, which gives an empty
    // scheme and removes the old colours.
    QFile file(QString::fromStdString(m_configPath));
    QString config;
    if (!m_configPath.empty() && file.open(QIODevice::ReadOnly))
        config = QString::fromUtf8(file.readAll());
    m_edit->SetScheme(ReadScheme(config, QString::fromStdString(m_ext)));
}

void CXTPSyntaxEditCtrl::SetLineNumbers(bool show) {
    m_lineNumbers = show;
    RecalcScrollBars();
}

void CXTPSyntaxEditCtrl::SetSelMargin(bool show) {
    m_selMargin = show;
    RecalcScrollBars();
}

void CXTPSyntaxEditCtrl::RecalcScrollBars() {
    if (m_edit)
        m_edit->UpdateMargin();
}

// ---- text ----

void CXTPSyntaxEditCtrl::SetText(const std::string& text) {
    if (!m_edit)
        return;
    QString t = QString::fromStdString(text);
    // The pair must be replaced before the single carriage return, or each "\r\n" would become two
    // row breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    m_edit->setPlainText(t);
    // Undo must not lead back to the text shown before. The owner gets no SEN_EDITCHANGED for this
    // change, and the row marks go with the old blocks.
    m_edit->document()->clearUndoRedoStacks();
    SetCurPos(1, 1);
}

std::string CXTPSyntaxEditCtrl::GetText() const {
    if (!m_edit)
        return {};
    // The raw text: the plain text would turn no-break spaces into spaces and line separators into breaks.
    return m_edit->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"))
        .toStdString();
}

int CXTPSyntaxEditCtrl::GetRowsCount() const {
    return m_edit ? m_edit->document()->blockCount() : 0;
}

std::string CXTPSyntaxEditCtrl::GetLineText(int row) const {
    if (!m_edit || row < 1 || row > GetRowsCount())
        return {};
    return m_edit->document()->findBlockByNumber(row - 1).text().toStdString();
}

// ---- caret and view ----

int CXTPSyntaxEditCtrl::GetCurrentDocumentRow() const {
    return m_edit ? m_edit->textCursor().blockNumber() + 1 : 0;
}

int CXTPSyntaxEditCtrl::GetCurrentCol() const {
    return m_edit ? m_edit->textCursor().positionInBlock() + 1 : 0;
}

void CXTPSyntaxEditCtrl::SetCurPos(int row, int col) {
    if (!m_edit)
        return;
    // A Qt document has at least one block, so the range 1 to GetRowsCount() is never empty.
    row = std::clamp(row, 1, GetRowsCount());
    const QTextBlock block = m_edit->document()->findBlockByNumber(row - 1);
    QTextCursor c(block);
    // A block's length counts its closing separator, so the last caret place is length - 1. In the
    // row "abc", of length 4, column 9 becomes offset 3, just behind the c, and column 0 becomes
    // offset 0.
    c.setPosition(block.position() + std::clamp(col - 1, 0, static_cast<int>(block.length()) - 1));
    m_edit->setTextCursor(c);
}

CPoint CXTPSyntaxEditCtrl::GetCaretScreenPoint() const {
    if (!m_edit)
        return {};
    // cursorRect is relative to the viewport and not to the widget, so the mapping has to start
    // from the viewport or it would be off by the margin's width.
    const QPoint p = m_edit->viewport()->mapToGlobal(m_edit->cursorRect().topLeft());
    return CPoint(p.x(), p.y());
}

int CXTPSyntaxEditCtrl::GetTopRow() const {
    return m_edit ? m_edit->TopBlock().blockNumber() + 1 : 0;
}

void CXTPSyntaxEditCtrl::SetTopRow(int row) {
    // The scroll bar of an unwrapped QPlainTextEdit counts rows from 0, and it limits a value
    // beyond its end by itself.
    if (m_edit)
        m_edit->verticalScrollBar()->setValue(std::max(row, 1) - 1);
}

// ---- selection and editing ----

bool CXTPSyntaxEditCtrl::IsSelectionExist() const {
    return m_edit && m_edit->textCursor().hasSelection();
}

std::string CXTPSyntaxEditCtrl::GetSelectionText() const {
    if (!m_edit)
        return {};
    QString t = m_edit->textCursor().selectedText();
    // Qt joins selected rows with paragraph separators; other programs reading the clipboard
    // expect "\r\n".
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return t.toStdString();
}

void CXTPSyntaxEditCtrl::Select(int row1, int col1, int row2, int col2) {
    if (!m_edit)
        return;
    auto position = [this](int row, int col) {
        const QTextBlock b = m_edit->document()->findBlockByNumber(std::clamp(row, 1, GetRowsCount()) - 1);
        return b.position() + std::clamp(col - 1, 0, static_cast<int>(b.length()) - 1);
    };
    QTextCursor c = m_edit->textCursor();
    // The first position becomes the anchor and the second the caret, so giving the later position
    // first makes a selection whose caret is at its start.
    c.setPosition(position(row1, col1));
    c.setPosition(position(row2, col2), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(c);
}

void CXTPSyntaxEditCtrl::SelectAll() {
    if (m_edit)
        m_edit->selectAll();
}

bool CXTPSyntaxEditCtrl::SelectWordAtCaret() {
    if (!m_edit)
        return false;
    QTextCursor c = m_edit->textCursor();
    c.select(QTextCursor::WordUnderCursor);
    // Between words there may be nothing or only blanks to select. Only the copy c has changed by
    // then, so the widget keeps its caret and selection.
    if (!c.hasSelection() || c.selectedText().trimmed().isEmpty())
        return false;
    m_edit->setTextCursor(c);
    return true;
}

// Runs change only if editing is allowed and tells by the document's revision whether it did
// anything. Backspace at the very start of the text leaves the revision as it was, so the owner
// hears nothing and the answer is false. A change made of many steps is reported once.
bool CXTPSyntaxEditCtrl::Edit(const std::function<void()>& change) {
    if (!m_edit || !CanEdit())
        return false;
    const int revision = m_edit->document()->revision();
    change();
    if (m_edit->document()->revision() == revision)
        return false;
    NotifyParent(SEN_EDITCHANGED);
    return true;
}

bool CXTPSyntaxEditCtrl::ReplaceSel(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // insertText first removes the selected text, so an empty text just deletes the selection. The
    // widget's own cursor follows the edit although a copy of it is used.
    return Edit([&] { m_edit->textCursor().insertText(t); });
}

bool CXTPSyntaxEditCtrl::DeleteSelection() {
    if (!IsSelectionExist())
        return false;
    return Edit([&] { m_edit->textCursor().removeSelectedText(); });
}

bool CXTPSyntaxEditCtrl::Cut() {
    if (!IsSelectionExist())
        return false;
    // The text is fetched before it is deleted, but reaches the clipboard only after the deletion
    // worked: a control that can't be edited leaves the clipboard as it was.
    const std::string text = GetSelectionText();
    if (!DeleteSelection())
        return false;
    UiServices::Clipboard().SetText(text);
    return true;
}

void CXTPSyntaxEditCtrl::Copy() {
    if (IsSelectionExist())
        UiServices::Clipboard().SetText(GetSelectionText());
}

bool CXTPSyntaxEditCtrl::Paste() {
    const std::string text = UiServices::Clipboard().GetText();
    // An empty clipboard must not reach ReplaceSel, which would delete the selection.
    return !text.empty() && ReplaceSel(text);
}

bool CXTPSyntaxEditCtrl::CanUndo() const {
    return m_edit && m_edit->document()->isUndoAvailable();
}

bool CXTPSyntaxEditCtrl::CanRedo() const {
    return m_edit && m_edit->document()->isRedoAvailable();
}

bool CXTPSyntaxEditCtrl::Undo() {
    // Undoing is an edit like the others: it is refused when CanEdit is false, and the owner is
    // told of it.
    return CanUndo() && Edit([&] { m_edit->undo(); });
}

bool CXTPSyntaxEditCtrl::Redo() {
    return CanRedo() && Edit([&] { m_edit->redo(); });
}

// ---- row marks ----

bool CXTPSyntaxEditCtrl::HasRowMark(int row, const std::string& kind) const {
    if (!m_edit || row < 1 || row > GetRowsCount())
        return false;
    const auto* marks =
        static_cast<const RowMarks*>(m_edit->document()->findBlockByNumber(row - 1).userData());
    return marks && marks->kinds.count(kind) != 0;
}

void CXTPSyntaxEditCtrl::AddRemoveRowMark(int row, const std::string& kind) {
    if (!m_edit || row < 1 || row > GetRowsCount())
        return;
    QTextBlock block = m_edit->document()->findBlockByNumber(row - 1);
    auto* marks = static_cast<RowMarks*>(block.userData());
    if (!marks) {
        marks = new RowMarks;
        block.setUserData(marks);
    }
    // erase answers how many it removed, so a mark that was there is now gone and one that was not
    // is added. The document's revision isn't touched, and no SEN_EDITCHANGED is sent.
    if (!marks->kinds.erase(kind))
        marks->kinds.insert(kind);
    m_edit->viewport()->update();
    m_edit->UpdateMargin();
}

void CXTPSyntaxEditCtrl::DeleteAllMarks(const std::string& kind) {
    if (!m_edit)
        return;
    // Only this kind is taken out; the RowMarks objects stay with their blocks and keep marks of
    // other kinds.
    for (QTextBlock b = m_edit->document()->begin(); b.isValid(); b = b.next())
        if (auto* marks = static_cast<RowMarks*>(b.userData()))
            marks->kinds.erase(kind);
    m_edit->UpdateMargin();
}

std::vector<int> CXTPSyntaxEditCtrl::GetMarkedRows(const std::string& kind) const {
    std::vector<int> rows;
    if (!m_edit)
        return rows;
    // Walking the blocks in order gives ascending rows, which the binary searches for the next and
    // previous bookmark rely on.
    for (QTextBlock b = m_edit->document()->begin(); b.isValid(); b = b.next())
        if (const auto* marks = static_cast<const RowMarks*>(b.userData()); marks && marks->kinds.count(kind))
            rows.push_back(b.blockNumber() + 1);
    return rows;
}

bool CXTPSyntaxEditCtrl::NextBookmark() {
    const std::vector<int> rows = GetMarkedRows(kMarkBookmark);
    if (rows.empty())
        return false;
    // upper_bound skips the caret's own row. With bookmarks at 3, 8 and 20, row 8 leads to 20, and
    // row 20 finds none after it and wraps to 3.
    auto it = std::upper_bound(rows.begin(), rows.end(), GetCurrentDocumentRow());
    SetCurPos(it == rows.end() ? rows.front() : *it, 1);
    return true;
}

bool CXTPSyntaxEditCtrl::PrevBookmark() {
    const std::vector<int> rows = GetMarkedRows(kMarkBookmark);
    if (rows.empty())
        return false;
    // lower_bound finds the first bookmark at or after the caret, so the one before it lies
    // strictly above. With bookmarks at 3, 8 and 20, row 10 leads to 8, and row 3 wraps to 20.
    auto it = std::lower_bound(rows.begin(), rows.end(), GetCurrentDocumentRow());
    SetCurPos(it == rows.begin() ? rows.back() : *std::prev(it), 1);
    return true;
}

// ---- search ----

namespace {

QTextDocument::FindFlags Flags(bool matchWord, bool matchCase, bool searchDown) {
    QTextDocument::FindFlags flags;
    if (matchWord)
        flags |= QTextDocument::FindWholeWords;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (!searchDown)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

bool CXTPSyntaxEditCtrl::Find(const std::string& text, bool matchWord, bool matchCase, bool searchDown) {
    if (!m_edit || text.empty())
        return false;
    // Qt starts behind a selection when searching down and before it when searching up, so
    // repeating the call moves from hit to hit. It does not wrap; at the end the caret and
    // selection stay.
    const QTextCursor hit = m_edit->document()->find(QString::fromStdString(text), m_edit->textCursor(),
                                                     Flags(matchWord, matchCase, searchDown));
    if (hit.isNull())
        return false;
    m_edit->setTextCursor(hit);
    return true;
}

bool CXTPSyntaxEditCtrl::FindFromEdge(const std::string& text, bool matchWord, bool matchCase,
                                      bool searchDown) {
    if (!m_edit || text.empty())
        return false;
    // The search starts at the document's start or end whatever the caret's place, so it can
    // continue a Find that reached the other end.
    QTextCursor from(m_edit->document());
    from.movePosition(searchDown ? QTextCursor::Start : QTextCursor::End);
    const QTextCursor hit =
        m_edit->document()->find(QString::fromStdString(text), from, Flags(matchWord, matchCase, searchDown));
    if (hit.isNull())
        return false;
    m_edit->setTextCursor(hit);
    return true;
}

int CXTPSyntaxEditCtrl::ReplaceAll(const std::string& text, const std::string& with, bool matchWord,
                                   bool matchCase) {
    if (!m_edit || text.empty())
        return 0;
    int count = 0;
    Edit([&] {
        QTextCursor edit(m_edit->document());
        // The edit block joins all replacements into one undo step.
        edit.beginEditBlock();
        QTextCursor from(m_edit->document());
        const QString what = QString::fromStdString(text), replacement = QString::fromStdString(with);
        for (;;) {
            QTextCursor hit = m_edit->document()->find(what, from, Flags(matchWord, matchCase, true));
            if (hit.isNull())
                break;
            hit.insertText(replacement);
            // The next search starts behind the inserted text. Replacing "a" by "aa" in "aba" thus
            // ends after two hits with "aabaa"; searching the inserted text again would never end.
            from = hit;
            ++count;
        }
        edit.endEditBlock();
    });
    // Stays 0 when Edit refuses to run the change.
    return count;
}

// ---- input ----

void CXTPSyntaxEditCtrl::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    if (!m_edit)
        return;
    // GetKeyState is negative while a key is down. Keeping the anchor makes a movement with Shift
    // extend the selection; otherwise the movement drops it.
    const auto mode = GetKeyState(VK_SHIFT) < 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    QTextCursor c = m_edit->textCursor();
    if (MoveCaretForKey(c, vk, ctrl, mode, true)) {
        m_edit->setTextCursor(c);
        return;
    }
    // Delete removes the selection if there is one, else the character after the caret; at the end
    // of the text nothing changes and no notice goes out.
    if (vk == VK_DELETE)
        Edit([&] {
            QTextCursor del = m_edit->textCursor();
            del.deleteChar();
        });
}

void CXTPSyntaxEditCtrl::OnChar(uint32_t ch, uint32_t, uint32_t) {
    if (!m_edit)
        return;
    // Backspace and Return are control characters below 0x20, so they have to be handled before
    // the filter further down discards them.
    if (ch == VK_BACK) {
        Edit([&] {
            QTextCursor del = m_edit->textCursor();
            del.deletePreviousChar();
        });
        return;
    }
    if (ch == VK_RETURN) {
        ReplaceSel("\n");
        return;
    }
    // Other control characters, such as those from Ctrl with a letter, and DEL are not text; Tab
    // is let through and inserted.
    if ((ch < 0x20 && ch != VK_TAB) || ch == 0x7F)
        return;
    const char32_t cp = ch;
    ReplaceSel(QString::fromUcs4(&cp, 1).toStdString());
}

int CXTPSyntaxEditCtrl::RowAt(CPoint pt) const {
    if (!m_edit)
        return 0;
    // pt counts from the widget's corner, while cursorForPosition expects viewport coordinates,
    // which begin to the right of the margin.
    const QPoint at = m_edit->viewport()->mapFrom(m_edit, QPoint(pt.x, pt.y));
    return m_edit->cursorForPosition(QPoint(0, at.y())).blockNumber() + 1;
}

bool CXTPSyntaxEditCtrl::InMargin(CPoint pt) const {
    return m_edit && pt.x < m_edit->contentsRect().left() + m_edit->MarginWidth();
}

void CXTPSyntaxEditCtrl::OnLButtonDown(uint32_t, CPoint pt) {
    if (!m_edit)
        return;
    if (InMargin(pt)) {
        // Only the bookmark strip reports a click. One on the row numbers is swallowed, so the
        // caret and selection stay.
        if (m_selMargin && pt.x < m_edit->contentsRect().left() + kMarginWidth)
            NotifyParent(SEN_MARGINCLICKED, RowAt(pt));
        return;
    }
    const QPoint at = m_edit->viewport()->mapFrom(m_edit, QPoint(pt.x, pt.y));
    m_edit->setTextCursor(m_edit->cursorForPosition(at));
}

void CXTPSyntaxEditCtrl::OnRButtonDown(uint32_t, CPoint) {
    // The caret is not moved by the right button, so the selection is still there to be dragged.
    if (m_rightDrag && IsSelectionExist())
        NotifyParent(SEN_RDRAGSTART);
}

void CXTPSyntaxEditCtrl::OnRButtonUp(uint32_t, CPoint) {
    NotifyParent(SEN_RCLICK);
}

// Sends the notice synchronously and hands back the parent's answer, or 0 without a parent. The
// control's id goes both in the message and in the payload, so the parent can tell its controls
// apart from either.
LRESULT CXTPSyntaxEditCtrl::NotifyParent(int32_t code, int row) {
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    Message msg(WM_NOTIFY, GetDlgCtrlID(), 0, SyntaxEditNotify{GetDlgCtrlID(), code, row});
    return parent->SendMessage(msg);
}

} // namespace vexa::ui
