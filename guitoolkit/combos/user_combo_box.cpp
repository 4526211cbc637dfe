/*
 * Draws a button as a closed combo box and opens a separate drop window under it. Mouse and key
 * input ends in Drop, which hooks the parent, places and shows the drop window and gives it the
 * focus. Closing, whether asked for by the drop window, a focus loss or a parent message, goes
 * through HideActiveDropDown, which removes the hook, hides the window and has UpdateCaption fetch
 * the new caption. Combos open under one parent share a single hook through a static table, so
 * each registration has to be undone before its combo goes away.
 */
#include "guitoolkit/combos/user_combo_box.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/visual_style.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>

using namespace vexa::ui;

namespace {

// The combos with an open drop-down, by the parent they watch. One hook per parent, set by the first combo
// and removed with the last.
std::map<WndHandle, std::set<WndHandle>>& OpenByParent() {
    // Shared by all combos without a lock, so opening and closing belong on one thread.
    static std::map<WndHandle, std::set<WndHandle>> table;
    return table;
}


constexpr size_t kTipLimit = 1000;

// The text cut to kTipLimit - 3 bytes (at a character boundary) with "..." added, when longer than the limit.
std::string TipText(const std::string& text) {
    if (text.size() <= kTipLimit)
        return text;
    // The three bytes left free hold the dots: a 1200-byte text is cut at 997 and ends up 1000
    // bytes long. If byte 997 continues a UTF-8 character, the loop steps back to that character's
    // first byte, which drops the character whole.
    size_t cut = kTipLimit - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

struct Geometry {
    CRect inner;
    CRect button;
    CRect text;
};

// Splits the item into the area inside the frame, a button at most 16 wide at its right and the
// text field left of it. An item of (0,0)-(100,20) gives inner (2,2)-(98,18), button
// (82,2)-(98,18) and text (3,3)-(80,17). The max calls keep a very narrow item from getting a
// button or text edge left of the inner area.
Geometry Layout(const CRect& item) {
    Geometry g;
    g.inner = item;
    g.inner.DeflateRect(2, 2);
    g.button = g.inner;
    g.button.left = std::max(g.inner.left, g.inner.right - 16);
    g.text = g.inner;
    g.text.right = std::max(g.text.left, g.button.left - 1);
    g.text.DeflateRect(1, 1);
    return g;
}

// Sets every second pixel along the four sides. Right and bottom lie outside the rectangle, hence
// the - 1.
void DrawFocus(CDC& dc, const CRect& r) {
    for (int x = r.left; x < r.right; x += 2) {
        dc.SetPixel(x, r.top, RGB(0, 0, 0));
        dc.SetPixel(x, r.bottom - 1, RGB(0, 0, 0));
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dc.SetPixel(r.left, y, RGB(0, 0, 0));
        dc.SetPixel(r.right - 1, y, RGB(0, 0, 0));
    }
}

// DT_NOPREFIX shows an ampersand in an entry as it is instead of underlining the next letter.
constexpr uint32_t kCaptionFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// The caption in the box's own font when it has one.
void DrawCaption(CDC& dc, const std::string& caption, CRect text, CFont* font) {
    CFont old;
    if (font)
        old = dc.SelectObject(*font);
    dc.DrawText(caption, &text, kCaptionFormat);
    if (font)
        dc.SelectObject(old);
}

} // namespace

// Defined here because the header only forward-declares CFont, and the unique_ptr member needs the
// full type.
CUserComboBox::CUserComboBox() = default;

const void* CUserComboBox::ParentHookKey() {
    // Only the address matters: it is unique in the process, so it can't clash with another hook's
    // key.
    static const char key = 0;
    return &key;
}

CUserComboBox::~CUserComboBox() {
    // The table holds this combo's handle, so the entry has to go before the window does.
    UnInterceptParentWndProc();
    if (m_dropWnd)
        m_dropWnd->DestroyWindow();
    m_dropWnd.reset();
    ReleaseWindow();
}

bool CUserComboBox::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    // Tells PreSubclassWindow that OnCreate is still to come and will make the drop window. A
    // combo attached to an existing window doesn't pass through here, so PreSubclassWindow makes
    // the drop window itself.
    m_creating = true;
    const bool ok = CButton::Create("", (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
    m_creating = false;
    return ok;
}

void CUserComboBox::PreSubclassWindow() {
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    SetWindowText("");
    if (!m_creating)
        EnsureDropWnd();
}

int CUserComboBox::OnCreate() {
    const int result = CButton::OnCreate();
    EnsureDropWnd();
    return result;
}

void CUserComboBox::EnsureDropWnd() {
    if (!m_dropWnd)
        m_dropWnd = CreatePopupWnd();
}

void CUserComboBox::OnDestroy() {
    // Closing comes first, while both windows still exist: it takes the combo out of the parent's
    // hook and can still read the selection.
    HideActiveDropDown();
    if (m_dropWnd)
        m_dropWnd->DestroyWindow();
    m_dropWnd.reset();
    CButton::OnDestroy();
}

void CUserComboBox::OnLButtonDown(uint32_t, CPoint) {
    SetFocus();
    ShowDropWnd();
}

// The second press of a quick pair arrives as a double click, not as another button-down, so it
// has to toggle the drop-down as well.
void CUserComboBox::OnLButtonDblClk(uint32_t, CPoint) {
    SetFocus();
    ShowDropWnd();
}

LRESULT CUserComboBox::WindowProc(Message& msg) {
    const bool sysKey = msg.message == CWnd::WM_SYSKEYDOWN;
    if (msg.message == WM_KEYDOWN || sysKey) {
        // With Alt held the key arrives as WM_SYSKEYDOWN; for a plain WM_KEYDOWN the state of the
        // Alt key is asked, negative meaning down.
        const bool alt = sysKey || GetKeyState(VK_MENU) < 0;
        switch (msg.wParam) {
        case VK_F1 + 3: // F4
            ShowDropWnd();
            return 0;
        case VK_UP:
        case VK_DOWN:
            // Up and Down are swallowed even without Alt, so they neither change the caption nor
            // reach the button. Space is swallowed below for the same reason: it would press the
            // button.
            if (alt)
                ShowDropWnd();
            return 0;
        case VK_SPACE:
            return 0;
        default:
            break;
        }
    }
    // The drop window may have hidden itself already. Drop(false) is still needed, since m_opened
    // stays set until HideActiveDropDown has removed the hook and refreshed the caption.
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == kDropId && HIWORD(msg.wParam) == BN_DROPCHANGE) {
        Drop(false);
        return 0;
    }
    // Without these bits a dialog would use the arrow keys to move between its controls.
    if (msg.message == WM_GETDLGCODE)
        return CButton::WindowProc(msg) | 0x81; // arrows and characters
    if (msg.message == WM_MOUSELEAVE) {
        OnMouseLeave();
        return 0;
    }
    // The tip sees mouse messages only through this relay; the message then goes on to the button
    // as usual.
    if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK && m_toolTip.IsCreated())
        m_toolTip.RelayEvent(msg);
    return CButton::WindowProc(msg);
}

bool CUserComboBox::OnCommand(uint32_t id) {
    return CButton::OnCommand(id);
}

bool CUserComboBox::PreTranslateMessage(Message& msg) {
    // While the drop-down is open the keyboard belongs to the drop window. Returning true ends the
    // message here, so WindowProc doesn't act on the same key a second time.
    if (msg.message >= WM_KEYDOWN && msg.message <= 0x0108 && IsDropped()) {
        Message copy(msg.message, msg.wParam, msg.lParam);
        m_dropWnd->SendMessage(copy);
        return true;
    }
    InitToolTip();
    return CButton::PreTranslateMessage(msg);
}

void CUserComboBox::OnKillFocus(CWnd* next) {
    CButton::OnKillFocus(next);
    // The focus moving into the drop window (as opening it does) keeps it open.
    CWnd* now = next ? next : GetFocus();
    if (m_dropWnd && now == m_dropWnd.get())
        return;
    HideActiveDropDown();
}

void CUserComboBox::OnMouseMove(uint32_t, CPoint) {
    // One leave request per visit is enough. WM_MOUSELEAVE comes once per request, so OnMouseLeave
    // clears m_hot and the next move asks again.
    if (m_hot)
        return;
    TrackMouseEvent(TME_LEAVE);
    m_hot = true;
    Invalidate(true);
}

void CUserComboBox::OnMouseLeave() {
    TrackMouseEvent(TME_CANCEL | TME_LEAVE);
    m_hot = false;
    Invalidate(true);
}

// Reports what is on screen. m_opened differs: it says that a close still has work to do, even
// when the drop window is already hidden.
bool CUserComboBox::IsDropped() const {
    return m_dropWnd && m_dropWnd->IsWindow() && m_dropWnd->IsWindowVisible();
}

void CUserComboBox::Drop(bool open) {
    if (!open) {
        HideActiveDropDown();
        return;
    }
    if (!m_dropWnd || !m_dropWnd->IsWindow() || !IsWindow())
        return;
    // Returns at once if this combo is registered already, so a repeated open adds nothing.
    InterceptParentWndProc();
    const CRect rc = GetWindowRect();
    // Screen coordinates, left-aligned under the combo. A combo at (100,50)-(250,72) with the
    // default sizes opens (100,72)-(250,292).
    m_dropWnd->MoveWindow(CRect(rc.left, rc.bottom, rc.left + GetDroppedWidth(), rc.bottom + m_droppedHeight));
    m_dropWnd->ShowWindow(SW_SHOW);
    m_dropWnd->SetFocus();
    m_opened = true;
    // The tip gives up its text while the list is open; UpdateCaption sets it again after the
    // close.
    SetToolTipText(std::string(), true);
}

void CUserComboBox::HideActiveDropDown() {
    // Unhooking first keeps parent messages raised during the close from calling back into this
    // method.
    UnInterceptParentWndProc();
    if (!m_dropWnd)
        return;
    // Has to be read before hiding, because a hidden window loses the focus. Only a drop window
    // that had the focus hands it back to the combo; a close caused by a click elsewhere leaves
    // the focus there.
    const bool focused = m_dropWnd->IsWindow() && GetFocus() == m_dropWnd.get();
    if (IsDropped())
        m_dropWnd->ShowWindow(SW_HIDE);
    if (m_opened) {
        // Cleared before the calls below, as they can send messages that lead back here; a nested
        // call then skips this block.
        m_opened = false;
        if (focused && IsWindow())
            SetFocus();
        UpdateCaption();
    }
}

void CUserComboBox::UpdateCaption() {
    if (!m_dropWnd || !m_dropWnd->IsWindow())
        return;
    std::string text;
    // SendMessage returns only after the drop window has answered, so a pointer to the local
    // string is valid. The handler may also destroy the combo, hence the second IsWindow test.
    const LRESULT result = m_dropWnd->SendMessage(WM_GETSELECTTEXT, reinterpret_cast<WPARAM>(&text), 0);
    if (result < 0 || !IsWindow())
        return;
    SetWindowText(text);
    Invalidate(true);
    if (!m_toolTip.IsCreated()) {
        InitToolTip();
    } else {
        // A maximum width lets a long caption wrap over several lines; TipText limits its length.
        m_toolTip.SetMaxTipWidth(350);
        SetToolTipText(TipText(text), true);
    }
}

long CUserComboBox::GetDroppedWidth() {
    // -1 means not measured yet. The width isn't taken again when the combo is resized, unless
    // SetDroppedWidth(-1) resets it. Without a window the result stays -1.
    if (m_droppedWidth == -1 && IsWindow())
        m_droppedWidth = GetWindowRect().Width();
    return m_droppedWidth;
}

void CUserComboBox::SetEditFont(const CFont* font) {
    // Drops the old copy even when font is null. No repaint is requested, so the change shows at
    // the next one.
    m_font.reset();
    if (font)
        m_font = std::make_unique<CFont>(font->GetLogFont());
}

void CUserComboBox::InitToolTip() {
    // Can be called at any time: it does nothing before the window exists or once the tip is
    // there. The new tip stays inactive until SetToolTipText turns it on.
    if (m_toolTip.IsCreated() || !IsWindow())
        return;
    if (m_toolTip.Create(this))
        m_toolTip.Activate(false);
}

void CUserComboBox::SetToolTipText(uint32_t stringId, bool activate) {
    const std::string text = Resources::Instance().LoadString(stringId);
    // A string id that yields no text leaves the present tip unchanged.
    if (!text.empty())
        SetToolTipText(text, activate);
}

void CUserComboBox::SetToolTipText(const std::string& text, bool activate) {
    InitToolTip();
    if (!m_toolTip.IsCreated())
        return;
    // The combo is registered once, as tool 1; later calls replace only the text of that tool.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, text, GetClientRect(), 1);
    m_toolTip.UpdateTipText(text, this, 1);
    m_toolTip.Activate(activate);
}

// ---- parent hook

void CUserComboBox::InterceptParentWndProc() {
    CWnd* parent = GetParent();
    if (!parent || !parent->IsWindow() || m_interceptedParent != kNullWnd)
        return;
    // Indexing creates the entry if there is none, and an empty set marks the first open combo,
    // the one that has to set the hook.
    auto& entry = OpenByParent()[parent->GetSafeHwnd()];
    if (entry.empty())
        parent->SetMessageHook(ParentHookKey(), &CUserComboBox::ParentMessage);
    entry.insert(GetSafeHwnd());
    // Both handles are kept because the windows may be gone by the time the entry is removed.
    m_interceptedParent = parent->GetSafeHwnd();
    m_interceptedAs = GetSafeHwnd();
}

void CUserComboBox::UnInterceptParentWndProc() {
    const WndHandle parentHandle = m_interceptedParent;
    if (parentHandle == kNullWnd)
        return;
    // Cleared first, so that a second call finds nothing to do.
    m_interceptedParent = kNullWnd;
    auto it = OpenByParent().find(parentHandle);
    if (it == OpenByParent().end())
        return;
    it->second.erase(m_interceptedAs);
    if (it->second.empty()) {
        // The parent may already be gone; then there is no hook left to remove.
        if (CWnd* parent = CWnd::FromHandle(parentHandle))
            parent->RemoveMessageHook(ParentHookKey());
        // The entry goes with its last combo; the next one to open then starts with an empty set
        // and sets the hook again.
        OpenByParent().erase(it);
    }
}

void CUserComboBox::ParentMessage(CWnd* parent, const Message& msg) {
    switch (msg.message) {
    case CWnd::WM_WINDOWPOSCHANGING:
    case CWnd::WM_WINDOWPOSCHANGED:
    case WM_NCLBUTTONDOWN:
    case CWnd::WM_SYSKEYDOWN:
    case WM_COMMAND:
    case CWnd::WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
        break;
    default:
        return;
    }
    auto it = OpenByParent().find(parent->GetSafeHwnd());
    if (it == OpenByParent().end())
        return;
    // A copy, because HideActiveDropDown erases the combo from the set and may remove the whole
    // entry during the loop.
    const std::set<WndHandle> combos = it->second;
    // Each handle is looked up again, so a combo destroyed earlier in the loop is skipped.
    for (WndHandle h : combos)
        if (auto* combo = dynamic_cast<CUserComboBox*>(CWnd::FromHandle(h)); combo && !combo->IsMsgOK(msg.message))
            combo->HideActiveDropDown();
}

// Among the messages ParentMessage lets through, only a command can leave the drop-down open, and
// only with the cursor over the combo. The cursor position decides, not the sender; the right and
// bottom edges count as inside.
bool CUserComboBox::IsMsgOK(uint32_t message) const {
    if (message != WM_COMMAND || !IsWindow())
        return false;
    const CRect rc = GetWindowRect();
    const CPoint at = GetCursorPos();
    return at.x >= rc.left && at.x <= rc.right && at.y >= rc.top && at.y <= rc.bottom;
}

// ---- drawing

void CUserComboBox::DrawItem(DRAWITEMSTRUCT* dis) {
    // The themed version returns false only before it has drawn anything, so the classic one
    // starts on an untouched item.
    if (!DrawItemWithTheme(dis))
        DrawItemClassic(dis);
}

bool CUserComboBox::DrawItemWithTheme(DRAWITEMSTRUCT* dis) {
    if (!IsVisualStyleActive() || !IsWindow())
        return false;
    CDC& dc = *dis->hDC;
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    const bool focus = (dis->itemState & ODS_FOCUS) != 0;
    const CRect& r = dis->rcItem;
    if (r.IsRectEmpty())
        return true;
    // The style draws the frame and the drop-down button in one of four states: disabled, pressed, hot,
    // normal.
    QStyleOptionComboBox opt;
    opt.initFrom(GetWidget());
    opt.rect = QRect(0, 0, r.Width(), r.Height());
    opt.editable = false;
    opt.frame = true;
    // initFrom copies the widget's own state. These bits are cleared so that the item state and
    // m_hot alone choose the look, with disabled before pressed before hot.
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    if (disabled)
        opt.state &= ~QStyle::State_Enabled;
    else if (dis->itemState & ODS_SELECTED)
        opt.state |= QStyle::State_Sunken;
    else if (m_hot)
        opt.state |= QStyle::State_MouseOver;
    QImage themed(r.Width(), r.Height(), QImage::Format_ARGB32_Premultiplied);
    themed.fill(Qt::transparent);
    {
        QPainter painter(&themed);
        GetWidget()->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, GetWidget());
    }
    dc.DrawImage(themed, r);

    const Geometry g = Layout(r);
    // Paints over everything inside the frame, the themed button included; the button is copied
    // back at the end.
    dc.FillSolidRect(g.inner, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    if (focus)
        dc.FillSolidRect(g.text, GetSysColor(COLOR_HIGHLIGHT));
    CRect text = g.text;
    text.DeflateRect(2, 1);
    dc.SetBkColor(focus ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    if (focus)
        dc.SetTextColor(GetSysColor(COLOR_WINDOW));
    DrawCaption(dc, GetWindowText(), text, m_font.get());

    // One pixel larger at the top, right and bottom, to take in the button's themed edge:
    // (82,2)-(98,18) becomes (82,1)-(99,19). The clip to the item keeps the copy inside the image,
    // whose origin is the item's corner.
    CRect button(g.button.left, g.button.top - 1, g.button.right + 1, g.button.bottom + 1);
    button.IntersectRect(button, r);
    if (!button.IsRectEmpty())
        dc.DrawImage(themed.copy(button.left - r.left, button.top - r.top, button.Width(), button.Height()),
                     button);
    return true;
}

void CUserComboBox::DrawItemClassic(DRAWITEMSTRUCT* dis) {
    CDC& dc = *dis->hDC;
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    CRect item = dis->rcItem;
    dc.DrawEdge(&item, EDGE_SUNKEN, BF_RECT);
    Geometry g = Layout(dis->rcItem);
    dc.FillSolidRect(g.inner, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    if (dis->itemState & ODS_FOCUS)
        DrawFocus(dc, g.text);
    CRect text = g.text;
    text.DeflateRect(2, 1);
    dc.SetBkColor(GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    dc.SetTextColor(RGB(0, 0, 0));
    DrawCaption(dc, GetWindowText(), text, m_font.get());

    CRect b = g.button;
    if (dis->itemState & ODS_SELECTED) {
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(b, &shadow);
        b.DeflateRect(1, 1);
        dc.FillSolidRect(b, GetSysColor(COLOR_BTNFACE));
        // Together with the deflated frame these offsets move the arrow one pixel right and down.
        // For a button (82,2)-(98,18) its first row starts at (87,9) when pressed and at (86,8)
        // otherwise.
        b.left += 1;
        b.top += 3;
    } else {
        CBrush face(GetSysColor(COLOR_BTNFACE));
        dc.FrameRect(b, &face);
        b.left += 1;
        b.top += 1;
        dc.DrawFrameControl(b, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    const COLORREF ink = disabled ? GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, ink);
    CPen oldPen = dc.SelectObject(pen);
    const int h = b.Height();
    // LineTo leaves out its end point, so the rows are 7, 5, 3 and 1 pixels wide and form a
    // triangle pointing down. When disabled, a white pixel below and right of each row gives an
    // engraved look.
    for (int i = 0; i < 4; ++i) {
        const int y = b.top + h / 2 + i - 2;
        dc.MoveTo(b.left + 3 + i, y);
        dc.LineTo(b.left + 10 - i, y);
        if (disabled)
            dc.SetPixel(b.left + 10 - i, b.top + h / 2 + i - 1, RGB(255, 255, 255));
    }
    dc.SelectObject(oldPen);
}
