/*
 * Mouse, timer and check messages change a few flags (pressed, hovered, checked, menu open) and
 * ask for a repaint; DrawItem boils the flags down to one state number. That number selects both
 * the colour pair and the image, so images must be added to the list in the order of the states.
 * The setters store a look, resize the window if the auto-size style is on and the change can
 * affect the size, and then repaint. An optional menu opens from an arrow strip at the right edge,
 * which bypasses the normal press and click.
 */
#include "guitoolkit/controls/button_ssl.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/message.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>

using namespace vexa::ui;

namespace {

constexpr uint32_t kOverTimer = 1;
constexpr int kArrowWidth = 16;
constexpr uint32_t kToolId = 1;
constexpr uint32_t TPM_RIGHTALIGN = 0x0008;
constexpr size_t kMaxUrl = 259;

QImage LoadBitmapImage(uint32_t id) {
    return Resources::Instance().LoadBitmap(id).toImage();
}

CSize IconSize(const QIcon& icon) {
    // The first size the icon lists is used, or 32 by 32 when it lists none.
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.front();
    return CSize(size.width(), size.height());
}

} // namespace

CButtonSSL::CButtonSSL() {
    SetSSLDefaultColors(false);
}

// Invalidates without erasing, because DrawItem fills the whole item rectangle itself. The window
// test lets the setters run before the window exists.
void CButtonSSL::Redraw() {
    if (IsWindow())
        Invalidate(false);
}

void CButtonSSL::AutoSize() {
    if (m_nStyle & SSL_BS_AUTOSIZE)
        SetSize();
}

void CButtonSSL::SetSSLButtonStyle(uint32_t flags) {
    // Replaces all flags at once, including the menu flag that SetSSLButtonMenu turns on, so a
    // menu button must pass that flag again.
    m_nStyle = flags;
    AutoSize();
    // Repaints in the present default state: the dialog manager's own style for it.
    if (IsWindow())
        PostMessage(BM_SETSTYLE, m_bDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

bool CButtonSSL::SetSSLButtonBitmap(uint32_t bitmapId, COLORREF mask) {
    const QImage bitmap = LoadBitmapImage(bitmapId);
    // Returns before anything is changed, so the present images stay in use.
    if (bitmap.isNull())
        return false;
    m_nImageWidth = bitmap.width();
    m_nImageHeight = bitmap.height();
    m_imageList = CImageList();
    m_bHasImages = m_imageList.Create(m_nImageWidth, m_nImageHeight, ILC_COLOR32 | ILC_MASK, 1, 1) &&
                   m_imageList.Add(bitmap, mask) >= 0 && m_imageList.Add(bitmap, mask) >= 0;
    AutoSize();
    Redraw();
    return true;
}

// The up bitmap is required and sets the image size of the list. A missing over bitmap is replaced
// by up, and a missing down by over, each with the key colour that belongs to the bitmap really
// used: ids 10, 0, 0 add bitmap 10 three times with upMask. Without a disabled bitmap the list
// ends after three images.
bool CButtonSSL::SetSSLButtonBitmaps(uint32_t upId, COLORREF upMask, uint32_t overId, COLORREF overMask,
                                     uint32_t downId, COLORREF downMask, uint32_t disabledId,
                                     COLORREF disabledMask) {
    const QImage up = LoadBitmapImage(upId);
    if (up.isNull())
        return false;
    m_nImageWidth = up.width();
    m_nImageHeight = up.height();
    m_imageList = CImageList();
    m_imageList.Create(m_nImageWidth, m_nImageHeight, ILC_COLOR32 | ILC_MASK, 4, 0);
    m_imageList.Add(up, upMask);
    const uint32_t over = overId ? overId : upId;
    const COLORREF overKey = overId ? overMask : upMask;
    m_imageList.Add(LoadBitmapImage(over), overKey);
    const uint32_t down = downId ? downId : over;
    m_imageList.Add(LoadBitmapImage(down), downId ? downMask : overKey);
    if (disabledId != 0)
        m_imageList.Add(LoadBitmapImage(disabledId), disabledMask);
    m_bHasImages = m_imageList.GetImageCount() > 0;
    AutoSize();
    Redraw();
    return true;
}

bool CButtonSSL::SetSSLButtonIcon(uint32_t iconId) {
    const QIcon icon = Resources::Instance().LoadIcon(iconId);
    if (icon.isNull())
        return false;
    const CSize size = IconSize(icon);
    m_nImageWidth = size.cx;
    m_nImageHeight = size.cy;
    m_imageList = CImageList();
    m_imageList.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 1);
    m_bHasImages = m_imageList.Add(icon) >= 0;
    AutoSize();
    Redraw();
    return true;
}

// Follows the same fallbacks as SetSSLButtonBitmaps, but needs no key colours, since an icon
// carries its own transparency.
bool CButtonSSL::SetSSLButtonIcons(uint32_t upId, uint32_t overId, uint32_t downId, uint32_t disabledId) {
    const QIcon up = Resources::Instance().LoadIcon(upId);
    if (up.isNull())
        return false;
    const CSize size = IconSize(up);
    m_nImageWidth = size.cx;
    m_nImageHeight = size.cy;
    m_imageList = CImageList();
    m_imageList.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 4, 0);
    m_imageList.Add(up);
    const uint32_t over = overId ? overId : upId;
    m_imageList.Add(Resources::Instance().LoadIcon(over));
    m_imageList.Add(Resources::Instance().LoadIcon(downId ? downId : over));
    if (disabledId != 0)
        m_imageList.Add(Resources::Instance().LoadIcon(disabledId));
    m_bHasImages = m_imageList.GetImageCount() > 0;
    AutoSize();
    Redraw();
    return true;
}

void CButtonSSL::SetSSLImageAlign(uint32_t align) {
    m_nImageAlign = align;
    Redraw();
}

void CButtonSSL::SetSSLTextAlign(uint32_t align) {
    m_nTextAlign = align;
    Redraw();
}

bool CButtonSSL::SetSSLButtonFont(const char* faceName, int points, bool underline, bool bold, bool strikeOut,
                                  bool italic) {
    LOGFONT lf;
    // Converts points to pixels at 96 dpi; the 36 is half of 72 and rounds to the nearest: 11
    // points give 1092 / 72 = 15. A negative height asks for the character height rather than the
    // cell height.
    lf.lfHeight = -(points * 96 + 36) / 72;
    lf.lfWeight = bold ? FW_BOLD : 0;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfItalic = italic;
    lf.SetFaceName(faceName ? faceName : "");
    m_font = CFont(lf);
    AutoSize();
    Redraw();
    return true;
}

bool CButtonSSL::SetSSLButtonFont(const CFont& font) {
    // Builds a font of its own from the description, so the button does not depend on the caller's
    // object.
    m_font = CFont(font.GetLogFont());
    AutoSize();
    Redraw();
    return true;
}

void CButtonSSL::SetSSLDefaultColors(bool redraw) {
    // The six entries are three pairs, background at even and text at odd indices; DrawItem reads
    // pair m_state * 2. The disabled state has no pair and uses system colours.
    for (int i = 0; i < 6; ++i)
        m_colors[i] = GetSysColor(i % 2 == 0 ? COLOR_BTNFACE : COLOR_BTNTEXT);
    if (redraw)
        Redraw();
}

bool CButtonSSL::SetSSLColor(uint8_t index, COLORREF color, bool redraw) {
    if (index > 5)
        return false;
    m_colors[index] = color;
    if (redraw)
        Redraw();
    return true;
}

bool CButtonSSL::GetSSLColor(uint8_t index, COLORREF* color) const {
    if (index > 5 || !color)
        return false;
    *color = m_colors[index];
    return true;
}

void CButtonSSL::SetSSLCheck(bool check, bool redraw) {
    if (!IsCheckKind() && !IsRadioKind())
        return;
    // The pressed flag follows the check, because the drawing looks at the pressed flag: a checked
    // button stays sunken.
    m_bCheck = m_bDown = check;
    if (redraw)
        Redraw();
}

bool CButtonSSL::SetSSLButtonMenu(uint32_t menuId) {
    m_nStyle |= SSL_BS_MENU_BTN;
    m_menu = Resources::Instance().LoadMenu(menuId);
    // Stays true once a load has succeeded, even if a later one fails and leaves m_menu empty;
    // OnLButtonDown therefore tests both. The menu style is set either way, so the arrow is drawn
    // even without a menu.
    m_bMenuLoaded = m_bMenuLoaded || m_menu.has_value();
    AutoSize();
    Redraw();
    return m_menu.has_value();
}

bool CButtonSSL::SetSSLButtonMenu(const char* menuName) {
    m_nStyle |= SSL_BS_MENU_BTN;
    m_menu = menuName ? Resources::Instance().LoadMenu(std::string(menuName)) : std::nullopt;
    m_bMenuLoaded = m_bMenuLoaded || m_menu.has_value();
    AutoSize();
    Redraw();
    return m_menu.has_value();
}

// This and the following menu calls pass through to the loaded menu. Without one, those returning
// bool answer false, the numeric ones uint32_t(-1) and GetSSLMenuString an empty string.
bool CButtonSSL::CheckSSLMenuRadioItem(uint32_t first, uint32_t last, uint32_t check, uint32_t flags) {
    return m_menu && m_menu->CheckMenuRadioItem(first, last, check, flags);
}

uint32_t CButtonSSL::GetSSLMenuState(uint32_t id, uint32_t flags) const {
    return m_menu ? m_menu->GetMenuState(id, flags) : uint32_t(-1);
}

bool CButtonSSL::GetSSLMenuItemInfo(uint32_t item, MENUITEMINFO* info, bool byPosition) const {
    return m_menu && m_menu->GetMenuItemInfo(item, info, byPosition);
}

bool CButtonSSL::ModifySSLMenu(uint32_t position, uint32_t flags, uint32_t newId, const char* text) {
    return m_menu && m_menu->ModifyMenu(position, flags, newId, std::string(text ? text : ""));
}

bool CButtonSSL::ModifySSLMenu(uint32_t position, uint32_t flags, uint32_t newId, const CBitmap* bitmap) {
    // The bitmap flag is added here, so callers need not pass it. A null bitmap is handed on as an
    // empty pointer.
    return m_menu && m_menu->ModifyMenu(position, flags | MF_BITMAP, newId,
                                        bitmap ? bitmap->Shared() : std::shared_ptr<QImage>());
}

bool CButtonSSL::RemoveSSLMenu(uint32_t position, uint32_t flags) {
    return m_menu && m_menu->RemoveMenu(position, flags);
}

bool CButtonSSL::SetSSLMenuItemBitmaps(uint32_t position, uint32_t flags, const CBitmap* unchecked,
                                       const CBitmap* checked) {
    return m_menu && m_menu->SetMenuItemBitmaps(position, flags,
                                                unchecked ? unchecked->Shared() : std::shared_ptr<QImage>(),
                                                checked ? checked->Shared() : std::shared_ptr<QImage>());
}

uint32_t CButtonSSL::CheckSSLMenuItem(uint32_t id, uint32_t flags) {
    return m_menu ? m_menu->CheckMenuItem(id, flags) : uint32_t(-1);
}

uint32_t CButtonSSL::EnableSSLMenuItem(uint32_t id, uint32_t flags) {
    return m_menu ? m_menu->EnableMenuItem(id, flags) : uint32_t(-1);
}

uint32_t CButtonSSL::GetSSLMenuItemCount() const {
    // The count is unsigned, so the answer without a menu is 4294967295; test for it before using
    // the count as a loop limit.
    return m_menu ? uint32_t(m_menu->GetMenuItemCount()) : uint32_t(-1);
}

uint32_t CButtonSSL::GetSSLMenuItemID(int pos) const {
    return m_menu ? m_menu->GetMenuItemID(pos) : uint32_t(-1);
}

std::string CButtonSSL::GetSSLMenuString(uint32_t position, uint32_t flags) const {
    return m_menu ? m_menu->GetMenuString(position, flags) : std::string();
}

bool CButtonSSL::SetSSLButtonCursor(uint32_t cursorId) {
    // The old cursor goes first, so id 0 and an unknown id both leave the button without its own
    // cursor, and OnSetCursor then answers false.
    m_cursor.reset();
    if (cursorId == 0)
        return true;
    if (!Resources::Instance().HasImage(ResourceKind::Cursor, cursorId))
        return false;
    m_cursor = Resources::Instance().LoadCursor(cursorId);
    return true;
}

void CButtonSSL::SetSSLButtonToolTip(const char* text, bool activate) {
    if (!text || !IsWindow())
        return;
    if (!m_toolTip.IsCreated()) {
        m_toolTip.Create(this);
        // The tip stays inactive while it is being set up; the last call of this method applies
        // the caller's choice.
        m_toolTip.Activate(false);
        m_toolTip.SetMaxTipWidth(300);
    }
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, text, GetClientRect(), kToolId);
    m_toolTip.UpdateTipText(text, this, kToolId);
    m_toolTip.Activate(activate);
}

void CButtonSSL::GetSSLButtonToolTip(std::string& text) const {
    text = m_toolTip.GetText(const_cast<CButtonSSL*>(this), kToolId);
}

// Null removes the link but not the hand cursor that came with it; SetSSLButtonCursor(0) does
// that. A cursor chosen earlier is kept, and a longer link is cut to 259 bytes.
void CButtonSSL::SetSSLButtonURL(const char* link) {
    if (!link) {
        m_strURL.clear();
        return;
    }
    m_strURL = std::string(link).substr(0, kMaxUrl);
    if (!m_cursor)
        m_cursor = QCursor(Qt::PointingHandCursor);
}

void CButtonSSL::PreSubclassWindow() {
    COddButton::PreSubclassWindow();
    if (!m_font)
        m_font = CFont();
}

LRESULT CButtonSSL::WindowProc(Message& msg) {
    if (m_toolTip.IsCreated())
        m_toolTip.RelayEvent(msg);
    switch (msg.message) {
    case BM_GETCHECK:
        return (IsCheckKind() || IsRadioKind()) && m_bCheck ? 1 : 0;
    // Handled here without the base class. A value other than 0 or 1 leaves the state alone and
    // only repaints.
    case BM_SETCHECK:
        if (msg.wParam == 1)
            m_bCheck = m_bDown = true;
        else if (msg.wParam == 0)
            m_bCheck = m_bDown = false;
        Redraw();
        return 0;
    default:
        return COddButton::WindowProc(msg);
    }
}

bool CButtonSSL::OnClicked() {
    if (IsCheckKind()) {
        m_bCheck = !m_bCheck;
        m_bDown = !m_bDown;
    } else if (IsRadioKind()) {
        // A radio button checks itself, then clears the rest of its group, walking it once in each
        // direction. A walk ends at a null item or on coming back to this button, so it works
        // whether or not the group order wraps round. Clearing a button twice does no harm.
        SendMessage(BM_SETCHECK, 1);
        if (CWnd* parent = GetParent()) {
            for (bool previous : {false, true}) {
                for (CWnd* other = parent->GetNextDlgGroupItem(this, previous); other && other != this;
                     other = parent->GetNextDlgGroupItem(other, previous))
                    other->SendMessage(BM_SETCHECK, 0);
            }
        }
    } else if (!m_strURL.empty()) {
        OpenUrl(m_strURL);
    }
    Redraw();
    return false;
}

// The null brush paints nothing; DrawBackground supplies the background.
const CBrush* CButtonSSL::CtlColor(CDC* /*dc*/, uint32_t /*ctlColor*/) {
    static const CBrush nullBrush = [] {
        CBrush brush;
        brush.CreateStockObject(NULL_BRUSH);
        return brush;
    }();
    return &nullBrush;
}

void CButtonSSL::OnMouseMove(uint32_t flags, CPoint pt) {
    COddButton::OnMouseMove(flags, pt);
    // A press that began elsewhere, or was dragged off the button, must not light it up when the
    // mouse passes over.
    if ((flags & MK_LBUTTON) && !m_bOver)
        return;
    if (GetCapture() != this) {
        m_bOver = true;
        // Without capture no move message arrives once the mouse has left, so OnTimer checks every
        // 100 ms whether it is still inside.
        SetTimer(kOverTimer, 100);
        Redraw();
    } else if (!GetClientRect().PtInRect(pt)) {
        if (m_bOver) {
            m_bOver = false;
            Redraw();
        }
        if (!(flags & MK_LBUTTON))
            ReleaseCapture();
    }
}

void CButtonSSL::OnTimer(uint32_t id) {
    if (id == kOverTimer) {
        CPoint pt = GetMessagePos();
        // The message position is in screen coordinates and must be converted before it is
        // compared with the client rectangle.
        ScreenToClient(pt);
        if (!GetClientRect().PtInRect(pt)) {
            m_bOver = false;
            KillTimer(kOverTimer);
            Redraw();
        }
    }
    COddButton::OnTimer(id);
}

void CButtonSSL::OnLButtonDown(uint32_t flags, CPoint pt) {
    if (m_bMenuOpen) {
        m_bMenuOpen = false;
        Redraw();
        return;
    }
    const CRect client = GetClientRect();
    // The rightmost 16 pixels open the menu: in a client area 100 wide, from x = 84 on. This path
    // returns without the base handler and without setting the pressed flag, so it does not count
    // as a press of the button.
    if (m_bMenuLoaded && m_menu && (m_nStyle & SSL_BS_MENU_BTN) && pt.x >= client.right - kArrowWidth) {
        // Set before the menu is shown, because DrawItem reads it to draw the arrow strip sunken
        // and to leave out the focus rectangle.
        m_bMenuOpen = true;
        Redraw();
        // The items are taken from the first submenu, as the top level of a loaded menu is a bar.
        // Right alignment puts the menu's right edge at the button's bottom-right corner.
        if (const CMenu* sub = m_menu->GetSubMenu(0)) {
            CPoint corner = client.BottomRight();
            ClientToScreen(corner);
            TrackPopupMenu(*sub, TPM_RIGHTALIGN, corner, GetParent());
        }
        m_bMenuOpen = false;
        Redraw();
        return;
    }
    m_bDown = true;
    Redraw();
    COddButton::OnLButtonDown(flags, pt);
}

void CButtonSSL::OnLButtonUp(uint32_t flags, CPoint pt) {
    COddButton::OnLButtonUp(flags, pt);
    // Check and radio buttons keep the pressed flag after the release, since it shows their check.
    if (!IsCheckKind() && !IsRadioKind() && m_bDown) {
        m_bDown = false;
        if (GetCapture() == this)
            ReleaseCapture();
        Redraw();
    }
}

bool CButtonSSL::OnSetCursor(CWnd* /*wnd*/, uint32_t /*hitTest*/, uint32_t /*message*/) {
    if (!m_cursor)
        return false;
    SetCursor(*m_cursor);
    return true;
}

// Fits the window to the larger of text and image, not to both side by side, plus 3 pixels on each
// side and 19 for the arrow strip. Text 40 by 13 with an image 16 by 16 and a menu gives 65 by 22.
// The top-left corner stays where it is.
void CButtonSSL::SetSize() {
    if (!IsWindow())
        return;
    // Only the text measurement is needed, so a surface of one pixel is enough to carry the font.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    CDC dc(&surface);
    dc.SelectObject(m_font ? *m_font : CFont());
    const CSize text = dc.GetTextExtent(GetWindowText());
    int width = std::max(text.cx, m_nImageWidth) + 6;
    if (m_nStyle & SSL_BS_MENU_BTN)
        width += 19;
    const int height = std::max(text.cy, m_nImageHeight) + 6;
    CRect rect = GetWindowRect();
    // MoveWindow places a child in its parent's client coordinates, while the window rectangle is
    // in screen coordinates.
    if (GetParent())
        GetParent()->ScreenToClient(rect);
    MoveWindow(CRect(rect.TopLeft(), CSize(width, height)));
}

// Left and top are the defaults, with a margin of 3. In an item 100 wide at the origin, an image
// 16 wide with a menu strip lands at (100 - 16 - 16) / 2 = 34 when centred and at 65 when
// right-aligned. A pressed button shifts it by one pixel each way.
CPoint CButtonSSL::ImagePoint(const CRect& item) const {
    const bool menu = (m_nStyle & SSL_BS_MENU_BTN) != 0;
    int x = 3, y = 3;
    if (m_nImageAlign & SSL_IMAGE_CENTER)
        x = (item.Width() - m_nImageWidth - (menu ? kArrowWidth : 0)) / 2;
    else if (m_nImageAlign & SSL_IMAGE_RIGHT)
        x = item.right - m_nImageWidth - (menu ? 19 : 3);
    if (m_nImageAlign & SSL_IMAGE_VCENTER)
        y = (item.Height() - m_nImageHeight) / 2;
    else if (m_nImageAlign & SSL_IMAGE_BOTTOM)
        y = item.bottom - m_nImageHeight - 3;
    if (m_bDown)
        ++x, ++y;
    return CPoint(x, y);
}

void CButtonSSL::DrawBackground(CDC* dc, const CRect* rect) {
    // DrawItem must set m_state before this call. The disabled state is tested first because the
    // colour table has no pair for it.
    const COLORREF colour =
        m_state == SSL_STATE_DISABLED ? GetSysColor(COLOR_BTNFACE) : m_colors[m_state * 2];
    dc->FillSolidRect(*rect, colour);
}

void CButtonSSL::DrawBorder(CDC* dc, CRect* rect) {
    if (m_bDown)
        dc->Draw3dRect(*rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (m_nStyle & SSL_BS_FLAT) {
        if (m_bOver)
            dc->Draw3dRect(*rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc->DrawFrameControl(*rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

void CButtonSSL::DrawArrow(CDC* dc, CPoint c) {
    dc->SetPixel(c.x, c.y, RGB(0, 0, 0));
    // Three rows above the tip, 3, 5 and 7 pixels wide, form a triangle pointing down; the + 1 is
    // there because LineTo leaves out its end point. The caller selects the pen.
    for (int k = 1; k <= 3; ++k) {
        dc->MoveTo(c.x - k, c.y - k);
        dc->LineTo(c.x + k + 1, c.y - k);
    }
}

void CButtonSSL::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    CDC* dc = dis->hDC;
    const bool flat = (m_nStyle & SSL_BS_FLAT) != 0;
    const bool menuButton = (m_nStyle & SSL_BS_MENU_BTN) != 0;
    // A mouse press has already set the pressed flag when OnClicked toggles it, so a box that has
    // just been checked arrives here checked but not pressed. Taking the flag from the check
    // restores the sunken look.
    if ((IsCheckKind() || IsRadioKind()) && !m_bDown)
        m_bDown = m_bCheck;
    m_bDisabled = (dis->itemState & ODS_DISABLED) != 0;
    // The order decides which flag wins: disabled hides pressed, and pressed hides hovered.
    m_state = m_bDisabled ? SSL_STATE_DISABLED
              : m_bDown   ? SSL_STATE_DOWN
              : m_bOver   ? SSL_STATE_OVER
                          : SSL_STATE_UP;

    const CRect item = dis->rcItem;
    CRect work = item;
    // Leaves a ring one pixel wide for the black default frame drawn further down.
    if (m_bDefault)
        work.DeflateRect(1, 1);
    DrawBackground(dc, &item);
    DrawBorder(dc, &work);

    CRect text = work;
    text.DeflateRect(3, 3);
    if (menuButton)
        text.right -= kArrowWidth;

    if (m_bDefault && !m_bDisabled && !flat) {
        CBrush black;
        black.CreateStockObject(BLACK_BRUSH);
        dc->FrameRect(item, &black);
        if (m_bDown && !m_bMenuOpen) {
            const CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
            dc->FrameRect(work, &shadow);
        }
    }

    // Focus rectangles invert, so drawing one twice takes it away again.
    if (((dis->itemState & ODS_FOCUS) || m_bDown) && !flat && !IsCheckKind() && !m_bMenuOpen) {
        dc->DrawDragRect(&text, CSize(1, 1), nullptr, CSize());
        if (dis->itemAction & ODA_FOCUS)
            dc->DrawDragRect(&text, CSize(1, 1), nullptr, CSize());
    }

    if (m_bHasImages && m_imageList.GetImageCount() > 0) {
        const CSize size(m_nImageWidth, m_nImageHeight);
        // A state with its own image uses it. When the list has none for the disabled state, the
        // first image is drawn greyed instead.
        if (m_state < m_imageList.GetImageCount())
            dc->DrawState(ImagePoint(item), size, m_imageList.GetImage(m_state), DST_ICON | DSS_NORMAL);
        else if (m_state == SSL_STATE_DISABLED)
            dc->DrawState(ImagePoint(item), size, m_imageList.GetImage(0), DST_ICON | DSS_DISABLED);
    }

    const CFont oldFont = dc->SelectObject(m_font ? *m_font : CFont());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const std::string caption = GetWindowText();
    const uint32_t format = m_nTextAlign | DT_SINGLELINE;
    if (m_bDisabled) {
        // Disabled text looks engraved: a copy in the window colour one pixel down and right, then
        // the grey text over it.
        CRect shifted = text;
        shifted.OffsetRect(1, 1);
        dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
        dc->SetTextColor(GetSysColor(COLOR_WINDOW));
        dc->DrawText(caption, &shifted, format);
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc->DrawText(caption, &text, format);
    } else {
        dc->SetBkColor(m_colors[m_state * 2]);
        dc->SetTextColor(m_colors[m_state * 2 + 1]);
        dc->DrawText(caption, &text, format);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);

    if (menuButton) {
        CRect arrow = work;
        arrow.DeflateRect(2, 2);
        arrow.left = arrow.right - kArrowWidth;
        // A dark line beside a light one makes an etched groove between the button and its arrow;
        // a flat button shows it only while hovered.
        if (!flat || m_bOver) {
            const CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            const CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            const CPen old = dc->SelectObject(shadow);
            dc->MoveTo(arrow.left, arrow.top);
            dc->LineTo(arrow.left, arrow.bottom);
            dc->SelectObject(light);
            dc->MoveTo(arrow.left + 1, arrow.top);
            dc->LineTo(arrow.left + 1, arrow.bottom);
            dc->SelectObject(old);
        }
        CPoint centre = arrow.CenterPoint();
        // Moves the arrow with the pressed button, as ImagePoint does with the image.
        if (m_bDown)
            centre.x += 1, centre.y += 1;
        const CPen pen(PS_SOLID, 1, GetSysColor(m_bDisabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        const CPen old = dc->SelectObject(pen);
        DrawArrow(dc, centre);
        dc->SelectObject(old);
        if (m_bMenuOpen && !m_bDisabled) {
            arrow.InflateRect(1, 1);
            dc->DrawEdge(&arrow, BDR_SUNKENOUTER, BF_RECT);
        }
    }
}
