/*
 * Keeps ticks in the entries' item data and a caption derived from them. ListWatch sees the list's
 * mouse and key events first and passes toggles to ToggleFromList, which goes through SetCheck and
 * then tells the parent. SetCheck and the model's change signals only mark the caption stale;
 * RecalcText rebuilds it when the text is next read, measured or painted. The list is watched once
 * Create has made the window, and the watch is dropped before the window is released.
 */
#include "guitoolkit/combos/check_combo_box.h"

#include "core/text/utf8.h"
#include "guitoolkit/combos/list_separator.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace ui = vexa::ui;

// Watches the combo's drop-down list: a click on an entry toggles it and keeps the list open, Space toggles
// the current entry, and Enter closes the list without selecting.
class CCheckComboBox::ListWatch : public QObject {
public:
    ListWatch(CCheckComboBox& owner, QAbstractItemView* view) : m_owner(owner), m_view(view) { Rehook(); }
    // Puts this watch ahead of the stock list's own filters, which the drop-down may have added since.
    void Rehook() {
        if (!m_view)
            return;
        // Qt runs the filter installed last first, so removing and installing again moves this one
        // to the front.
        m_view->removeEventFilter(this);
        m_view->viewport()->removeEventFilter(this);
        m_view->installEventFilter(this);
        m_view->viewport()->installEventFilter(this);
    }
    ~ListWatch() override {
        if (m_view) {
            m_view->removeEventFilter(this);
            m_view->viewport()->removeEventFilter(this);
        }
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (!m_view)
            return false;
        if (obj == m_view->viewport()) {
            if (ev->type() == QEvent::MouseButtonPress) {
                auto* me = static_cast<QMouseEvent*>(ev);
                const QPoint p = me->position().toPoint();
                if (me->button() == Qt::LeftButton && m_view->viewport()->rect().contains(p)) {
                    const QModelIndex index = m_view->indexAt(p);
                    if (index.isValid()) {
                        // This only schedules a repaint, which comes after the toggle and so shows
                        // the new tick. Nothing of the view is touched once the parent has been
                        // told.
                        m_view->viewport()->update(m_view->visualRect(index));
                        m_owner.ToggleFromList(index.row());
                    }
                }
                return false;
            }
            // The release would pick the entry and close the list.
            if (ev->type() == QEvent::MouseButtonRelease || ev->type() == QEvent::MouseButtonDblClick)
                return true;
        }
        if (obj == m_view && ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (ke->key() == Qt::Key_Space) {
                const QModelIndex index = m_view->currentIndex();
                if (index.isValid()) {
                    m_view->viewport()->update(m_view->visualRect(index));
                    m_owner.ToggleFromList(index.row());
                }
                return true;
            }
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                m_owner.ShowDropDown(false);
                return true;
            }
        }
        return false;
    }

private:
    CCheckComboBox& m_owner;
    // Turns null when Qt destroys the view, so it is tested before use; the owner is a plain
    // reference and must outlive the watch.
    QPointer<QAbstractItemView> m_view;
};

CCheckComboBox::CCheckComboBox() : m_strSeparator(UserListSeparator()) {
    OnMessage(ui::WM_GETTEXT, [this](ui::Message& msg) { return OnGetText(msg); });
    OnMessage(WM_GETTEXTLENGTH, [this](ui::Message&) {
        RecalcText();
        return static_cast<ui::LRESULT>(m_strText.size());
    });
}

CCheckComboBox::~CCheckComboBox() {
    // The filters come off while the list still exists, so this goes before ReleaseWindow.
    m_listWatch.reset();
    ReleaseWindow();
}

bool CCheckComboBox::Create(uint32_t style, const ui::CRect& rect, ui::CWnd* parent, uint32_t id) {
    // The low four bits hold the combo type, so they are cleared before CBS_DROPDOWNLIST goes in;
    // the caller's other bits stay.
    style = (style & ~0xFu) | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWVARIABLE | ui::CBS_HASSTRINGS;
    if (!CComboBox::Create(style, rect, parent, id))
        return false;
    auto* box = qobject_cast<QComboBox*>(GetWidget());
    if (box && box->view())
        m_listWatch = std::make_unique<ListWatch>(*this, box->view());
    // Whatever the stock list does on closing, the selection stays where it was.
    if (box)
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [this, box](int index) {
            if (index == m_nSel)
                return;
            // Blocked signals keep the restoring call from coming back into this handler. With
            // m_nSel at -1, a pick of entry 2 is at once put back to -1.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(m_nSel);
        });
    // Entries removed, emptied or changed other than through SetCheck change the caption as well.
    if (box && box->model()) {
        auto stale = [this] {
            m_bTextUpdated = false;
            Invalidate(false);
        };
        QAbstractItemModel* model = box->model();
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, stale);
        QObject::connect(model, &QAbstractItemModel::modelReset, box, stale);
        QObject::connect(model, &QAbstractItemModel::dataChanged, box, stale);
    }
    m_nSel = GetCurSel();
    return true;
}

bool CCheckComboBox::OnNotifyReflect(uint32_t code) {
    // The selection never changes, so the list's picks are no change to tell.
    return code == ui::CBN_SELCHANGE;
}

void CCheckComboBox::OnDropDown() {
    if (m_listWatch)
        m_listWatch->Rehook();
}

int CCheckComboBox::SetCheck(int index, bool check) {
    const int result = SetItemData(index, check ? 1 : 0);
    if (result >= 0) {
        m_bTextUpdated = false;
        Invalidate(false);
    }
    return result;
}

int CCheckComboBox::GetCheck(int index) const {
    // Answers the stored number itself, which is 1 for a tick made by SetCheck but may be another
    // non-zero value; rule out CB_ERR, then compare with 0.
    return static_cast<int>(GetItemData(index));
}

void CCheckComboBox::SelectAll(bool check) {
    // Unlike a click in the list, this goes straight to SetCheck and so skips the notice that
    // ToggleFromList sends to the parent.
    for (int i = 0; i < GetCount(); ++i)
        SetCheck(i, check);
}

void CCheckComboBox::SetSeparator(const char* separator) {
    if (separator && *separator)
        m_strSeparator = separator;
}

std::string CCheckComboBox::GetWindowText() {
    RecalcText();
    return m_strText;
}

void CCheckComboBox::RecalcText() {
    if (m_bTextUpdated)
        return;
    if (m_strSeparator.empty())
        m_strSeparator = ";";
    // Trailing blanks are trimmed and one space added, so "," becomes ", " and a repeated run
    // leaves it unchanged. The result is stored back, so GetSeparator answers this form from then
    // on.
    const size_t end = m_strSeparator.find_last_not_of(" \t\r\n");
    m_strSeparator = (end == std::string::npos ? std::string() : m_strSeparator.substr(0, end + 1)) + " ";
    std::string text;
    bool first = true;
    // With A and C ticked out of A, B and C, the caption is "A, C"; with no tick it is empty.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemData(i) == 0)
            continue;
        if (!first)
            text += m_strSeparator;
        text += GetLBText(i);
        first = false;
    }
    m_strText = text;
    m_bTextUpdated = true;
}

// The text goes into the payload (the caller's buffer) cut to wParam - 1 bytes at a character boundary; the
// result is the whole caption's length even when cut. Without a buffer the result is 0.
ui::LRESULT CCheckComboBox::OnGetText(ui::Message& msg) {
    RecalcText();
    auto* buffer = msg.Payload<std::string>();
    if (!buffer)
        return 0;
    // wParam counts the terminator too, hence the 1; the test for 0 keeps the unsigned subtraction
    // from wrapping. With "A, C" and wParam 4, room is 3: the buffer gets "A, " and the result is
    // 4.
    const size_t room = msg.wParam > 0 ? static_cast<size_t>(msg.wParam) - 1 : 0;
    *buffer = m_strText.substr(0, vexa::text::Utf8CutLength(m_strText, room));
    return static_cast<ui::LRESULT>(m_strText.size());
}

void CCheckComboBox::ToggleFromList(int index) {
    const int check = GetCheck(index);
    if (check == ui::CB_ERR)
        return;
    // Any non-zero data counts as ticked, so 5 would be cleared to 0. The check is stored before
    // the parent is told, so its handler already reads the new state and caption.
    SetCheck(index, check == 0);
    if (CWnd* parent = GetParent())
        parent->SendMessage(ui::WM_COMMAND, GetDlgCtrlID() | (ui::WPARAM(ui::CBN_SELCHANGE) << 16),
                            static_cast<ui::LPARAM>(GetSafeHwnd()));
}

// The height follows the font: a text height of 16 with no external leading gives 18. Without a
// device context the structure is left untouched.
void CCheckComboBox::MeasureItem(ui::MEASUREITEMSTRUCT* mis) {
    ui::CDC* dc = GetDC();
    if (!dc)
        return;
    ui::TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    ReleaseDC(dc);
    mis->itemHeight = static_cast<uint32_t>(tm.tmHeight + tm.tmExternalLeading + 2);
    if (!m_bItemHeightSet) {
        // The selection field (-1) takes its height from the first measure only. The flag goes up
        // before SetItemHeight, so a measure raised by that call would not set it again.
        m_bItemHeightSet = true;
        SetItemHeight(-1, static_cast<int>(mis->itemHeight));
    }
}

void CCheckComboBox::DrawItem(ui::DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    ui::CDC& dc = *dis->hDC;
    const int index = static_cast<int>(dis->itemID);
    // The selection field shows the caption and no box: an entry is never selected.
    const bool field = index < 0;
    ui::CRect text = dis->rcItem;
    std::string str;
    if (field) {
        RecalcText();
        str = m_strText;
    } else {
        str = GetLBText(index);
        ui::TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        // The box column is 6 wider than the line is high: with a text height of 16 and no leading
        // it spans 0 to 22. The text begins there, so the highlight leaves the box uncovered.
        const ui::CRect box(0, dis->rcItem.top + 1, tm.tmHeight + tm.tmExternalLeading + 6,
                            dis->rcItem.bottom - 1);
        text.left = box.right;
        dc.SetBkColor(ui::GetSysColor(ui::COLOR_WINDOW));
        dc.SetTextColor(ui::GetSysColor(ui::COLOR_WINDOWTEXT));
        uint32_t state = ui::DFCS_BUTTONCHECK;
        if (GetItemData(index) != 0)
            state |= ui::DFCS_CHECKED;
        dc.DrawFrameControl(box, ui::DFC_BUTTON, state);
    }
    ui::COLORREF back, fore;
    // ODS_SELECTED marks the highlighted entry and says nothing about its tick.
    if (dis->itemState & ui::ODS_SELECTED) {
        back = ui::GetSysColor(ui::COLOR_HIGHLIGHT);
        fore = ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT);
    } else {
        back = ui::GetSysColor(ui::COLOR_WINDOW);
        fore = ui::GetSysColor(ui::COLOR_WINDOWTEXT);
    }
    dc.SetBkColor(back);
    dc.SetTextColor(fore);
    dc.FillSolidRect(text, back);
    ui::CRect textRect = text;
    dc.DrawText(" " + str, &textRect,
                ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS | ui::DT_NOPREFIX);
    if ((dis->itemState & ui::ODS_FOCUS) && (dis->itemState & ui::ODS_SELECTED)) {
        const ui::CPen oldPen = dc.SelectObject(ui::CPen(ui::PS_DOT, 1, fore));
        // With a null brush Rectangle draws only the outline; a filled one would cover the text
        // just drawn.
        const ui::GdiObject oldBrush = dc.SelectStockObject(ui::NULL_BRUSH);
        dc.Rectangle(text);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
}
