/*
 * Runs a fading pop-up from opening to closing, and draws and clicks its items. Show makes the
 * window and starts the expanding timer; OnTimer raises the opacity until OnShow starts the
 * display delay, whose end starts the collapse that finishes in Close. Painting goes from
 * DrawItems through the items to the paint manager, which asks the control which item is selected
 * or pressed. The mouse handlers set those two pointers; they point into the owned item list and
 * must be cleared with it.
 */
#include "platform/ui/toolkit/xtp_popup_control.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_text_document.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/messages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vexa::ui {

namespace {

// One animation tick.
constexpr uint32_t kTickMs = 16;

// The flags are 1, 2 and 4 while the slots are 0, 1 and 2. A value that is not exactly the
// selected or pressed flag, such as the combination 3, lands in the normal slot.
int SlotIndex(int state) {
    switch (state) {
    case xtpPopupItemIconSelected:
        return 1;
    case xtpPopupItemIconPressed:
        return 2;
    default:
        return 0;
    }
}

// Works on a 32-bit copy, where a pixel is one QRgb that can be compared and cleared in place.
// Alpha is masked out of the comparison, and a match becomes 0, which is fully transparent.
QImage WithTransparentKey(const QImage& image, COLORREF key) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // COLORREF keeps red in the low byte while QRgb keeps blue there, so the channels are moved
    // one by one: RGB(255, 0, 0) is 0x0000FF as a COLORREF and 0xFFFF0000 as a QRgb.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (keyRgb & 0xFFFFFF))
                line[x] = 0;
    }
    return out;
}

} // namespace

// ---- items ----

CXTPPopupItem::CXTPPopupItem(const CRect& rc, const std::string& text, COLORREF background, COLORREF border)
    : m_rect(rc), m_caption(text), m_background(background), m_border(border) {}

// Defined here because the header only forward-declares QTextDocument, and unique_ptr needs the
// full type to delete it.
CXTPPopupItem::~CXTPPopupItem() = default;

void CXTPPopupItem::Draw(CDC* dc) {
    if (m_control && m_control->GetPaintManager())
        m_control->GetPaintManager()->DrawItem(dc, this);
}

void CXTPPopupItem::SetRTFText(const std::string& rtf) {
    m_document = std::make_unique<QTextDocument>();
    // Qt's default margin would shift the text from the item's corner and add to the size
    // FitToContent measures.
    m_document->setDocumentMargin(0);
    rtf::LoadDocument(*m_document, rtf::ReadRtf(rtf));
}

void CXTPPopupItem::FitToContent() {
    CSize size(m_rect.Width(), m_rect.Height());
    if (m_document) {
        // Width -1 turns wrapping off. The sizes are rounded up, 41.2 to 42, so that DrawItem,
        // which renders into an image of the item's size, does not cut the last column or row.
        m_document->setTextWidth(-1);
        const QSizeF needed = m_document->documentLayout()->documentSize();
        size = CSize(static_cast<int>(std::ceil(m_document->idealWidth())),
                     static_cast<int>(std::ceil(needed.height())));
    } else if (!m_images[0].isNull()) {
        size = CSize(m_images[0].width(), m_images[0].height());
    } else if (!m_caption.empty()) {
        auto dc = CDC::CreateRecording();
        size = dc->GetTextExtent(m_caption);
    }
    // Without rich text, normal image or caption, size still holds the old extent and the
    // rectangle stays as it was.
    m_rect.right = m_rect.left + size.cx;
    m_rect.bottom = m_rect.top + size.cy;
}

// states is a bit mask: 3 fills slots 0 and 1 and leaves the pressed slot alone. A null image
// empties a slot, so GetImage falls back to the normal one.
void CXTPPopupItem::SetIcon(const QImage& image, int states) {
    for (int slot : {xtpPopupItemIconNormal, xtpPopupItemIconSelected, xtpPopupItemIconPressed})
        if (states & slot)
            m_images[SlotIndex(slot)] = image;
}

void CXTPPopupItem::SetIcons(const QImage& image, COLORREF transparent, int states) {
    SetIcon(image.isNull() ? image : WithTransparentKey(image, transparent), states);
}

QImage CXTPPopupItem::GetImage(int state) const {
    const QImage& own = m_images[SlotIndex(state)];
    return own.isNull() ? m_images[0] : own;
}

bool CXTPPopupItem::IsSelected() const {
    return m_control && m_control->GetSelectedItem() == this;
}

bool CXTPPopupItem::IsPressed() const {
    return m_control && m_control->GetPressedItem() == this;
}

void CXTPPopupPaintManager::DrawItem(CDC* dc, CXTPPopupItem* item) {
    if (!dc || !item)
        return;
    const CRect rc = item->GetRect();
    if (item->GetBackgroundColor() != XTP_POPUP_NO_COLOR)
        dc->FillSolidRect(rc, item->GetBackgroundColor());
    if (item->GetBorderColor() != XTP_POPUP_NO_COLOR)
        dc->Draw3dRect(rc, item->GetBorderColor(), item->GetBorderColor());

    // Pressed wins over selected. A pressed item without a pressed image shows the normal one even
    // if it has a selected image, because GetImage falls back straight to slot 0.
    const int state = item->IsPressed()    ? xtpPopupItemIconPressed
                      : item->IsSelected() ? xtpPopupItemIconSelected
                                           : xtpPopupItemIconNormal;
    const QImage image = item->GetImage(state);
    if (!image.isNull()) {
        dc->DrawImage(image, CRect(rc.left, rc.top, rc.left + image.width(), rc.top + image.height()));
        return;
    }
    if (const QTextDocument* doc = item->GetRTFDocument()) {
        // A QImage without area is null and cannot be painted on.
        if (rc.Width() <= 0 || rc.Height() <= 0)
            return;
        QImage text(rc.Width(), rc.Height(), QImage::Format_ARGB32);
        text.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is handed on. drawContents is not
            // const, hence the cast.
            QPainter painter(&text);
            const_cast<QTextDocument*>(doc)->drawContents(&painter);
        }
        dc->DrawImage(text, rc);
        return;
    }
    if (!item->GetCaption().empty()) {
        CRect textRect = rc;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(item->IsSelected() && item->IsButton() ? RGB(0, 0, 255)
                                                                                          : RGB(0, 0, 0));
        dc->DrawText(item->GetCaption(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
    }
}

// ---- the control ----

CXTPPopupControl::CXTPPopupControl(bool autoDelete)
    : m_paintManager(std::make_unique<CXTPPopupPaintManager>()), m_autoDelete(autoDelete) {
    // Bound ahead of the virtual handler, so a subclass's OnLButtonDown runs only when called.
    OnMessage(WM_LBUTTONDOWN, [this](Message& msg) -> LRESULT {
        PressAt(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
        return 0;
    });
}

CXTPPopupControl::~CXTPPopupControl() {
    // The window goes while this class's members still exist, since OnDestroy writes to them.
    if (IsWindow())
        DestroyWindow();
}

bool CXTPPopupControl::Create(CWnd* parent) {
    if (IsWindow())
        return false;
    // The parent is kept as the receiver of WM_COMMAND; the window itself is created without one.
    // Position and size are taken at this moment, so a later SetPopupPos or SetPopupSize shows at
    // the next Create.
    m_owner = parent;
    const CRect rc(m_pos.x, m_pos.y, m_pos.x + m_size.cx, m_pos.y + m_size.cy);
    if (!CWnd::Create(nullptr, rc, 0, WS_POPUP))
        return false;
    // Changing a window flag hides a Qt window, so this comes before OnExpanding shows it.
    if (QWidget* w = GetWidget())
        w->setWindowFlag(Qt::Tool, true);
    return true;
}

bool CXTPPopupControl::Show(CWnd* parent) {
    if (m_state != xtpPopupStateClosed)
        return false;
    // A window that already exists is reused, and parent is then ignored in favour of the owner
    // given to Create.
    if (!IsWindow() && !Create(parent))
        return false;
    OnExpanding(false);
    return true;
}

void CXTPPopupControl::Close() {
    KillTimer(TID_EXPANDING);
    KillTimer(TID_SHOWDELAY);
    KillTimer(TID_COLLAPSING);
    m_animating = false;
    m_state = xtpPopupStateClosed;
    m_selected = nullptr;
    m_pressed = nullptr;
    if (IsWindow())
        DestroyWindow();
}

CXTPPopupItem* CXTPPopupControl::AddItem(CXTPPopupItem* item) {
    // The list deletes the item, so it must be heap-allocated and added once.
    if (!item)
        return nullptr;
    item->m_control = this;
    m_items.emplace_back(item);
    return item;
}

CXTPPopupItem* CXTPPopupControl::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

void CXTPPopupControl::RemoveAllItems() {
    // Both pointers are borrowed from m_items and would dangle once the list is emptied.
    m_selected = nullptr;
    m_pressed = nullptr;
    m_items.clear();
}

CXTPPopupItem* CXTPPopupControl::HitTest(CPoint pt) const {
    // Items are drawn in insertion order, so searching from the back finds the one painted on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->IsButton() && (*it)->GetRect().PtInRect(pt))
            return it->get();
    return nullptr;
}

void CXTPPopupControl::RedrawControl() {
    if (IsWindow())
        Invalidate(false);
}

void CXTPPopupControl::SetPaintManager(std::unique_ptr<CXTPPopupPaintManager> manager) {
    if (manager)
        m_paintManager = std::move(manager);
}

void CXTPPopupControl::OnExpanding(bool updateCurrent) {
    KillTimer(TID_SHOWDELAY);
    KillTimer(TID_COLLAPSING);
    m_state = xtpPopupStateExpanding;
    // A fresh fade starts at 0; a fade-out turned round by the mouse continues from the opacity it
    // had reached.
    if (!updateCurrent)
        m_transparency = 0;
    m_animating = true;
    if (IsWindow()) {
        ShowWindow(SW_SHOW);
        SetWindowOpacity(static_cast<uint8_t>(m_transparency));
        SetTimer(TID_EXPANDING, kTickMs);
    }
}

void CXTPPopupControl::OnShow() {
    KillTimer(TID_EXPANDING);
    m_state = xtpPopupStateShow;
    m_animating = false;
    m_transparency = 255;
    if (IsWindow()) {
        SetWindowOpacity(255);
        SetTimer(TID_SHOWDELAY, m_showDelay);
    }
}

void CXTPPopupControl::OnCollapsing() {
    KillTimer(TID_SHOWDELAY);
    m_state = xtpPopupStateCollapsing;
    m_animating = true;
    if (IsWindow())
        SetTimer(TID_COLLAPSING, kTickMs);
}

// Step is the new opacity, not a difference. Zero is reserved for the end of a phase, which is why
// the timer passes values of at least 1 while a fade is under way.
void CXTPPopupControl::Animate(int step) {
    if (step == 0)
        m_transparency = m_state == xtpPopupStateCollapsing ? 0 : 255;
    else
        m_transparency = std::clamp(step, 0, 255);
    SetWindowOpacity(static_cast<uint8_t>(m_transparency));
}

void CXTPPopupControl::TrackMove(CPoint start) {
    m_tracking = true;
    m_trackStart = start;
    SetCapture();
}

void CXTPPopupControl::OnTimer(uint32_t id) {
    // Opacity change per tick, for a fade of about m_animateDelay: 255 * 16 / 256 gives 15, and
    // the 17th tick ends the fade. The inner max prevents division by zero; the outer one keeps a
    // delay above 4080 from giving step 0, which would never finish.
    const int step = std::max(1, static_cast<int>(255 * kTickMs / std::max<uint32_t>(m_animateDelay, 1)));
    switch (id) {
    case TID_EXPANDING:
        if (m_transparency + step >= 255) {
            KillTimer(TID_EXPANDING);
            Animate(0);
            OnShow();
        } else {
            Animate(m_transparency + step);
        }
        break;
    case TID_SHOWDELAY:
        OnCollapsing();
        break;
    case TID_COLLAPSING:
        if (m_transparency - step <= 0)
            Close();
        else
            Animate(m_transparency - step);
        break;
    default:
        break;
    }
}

void CXTPPopupControl::OnMouseMove(uint32_t, CPoint pt) {
    if (m_tracking) {
        CRect rc = GetWindowRect();
        // The start point stays fixed because client coordinates move with the window: pressed at
        // (10, 10) and now at (14, 12), the window shifts by (4, 2) and the pointer is at (10, 10)
        // again.
        rc.OffsetRect(pt.x - m_trackStart.x, pt.y - m_trackStart.y);
        MoveWindow(rc);
        m_pos = CPoint(rc.left, rc.top);
        return;
    }
    if (m_state == xtpPopupStateCollapsing)
        OnExpanding(true);
    CXTPPopupItem* hot = HitTest(pt);
    if (hot != m_selected) {
        m_selected = hot;
        RedrawControl();
    }
}

void CXTPPopupControl::PressAt(CPoint pt) {
    CXTPPopupItem* hit = HitTest(pt);
    // A button item takes the press even on a movable pop-up, so dragging starts beside the
    // buttons.
    if (m_allowMove && !hit) {
        TrackMove(pt);
        return;
    }
    if (hit) {
        m_pressed = hit;
        SetCapture();
        RedrawControl();
    }
}

void CXTPPopupControl::OnLButtonUp(uint32_t, CPoint pt) {
    if (m_tracking) {
        m_tracking = false;
        ReleaseCapture();
        return;
    }
    CXTPPopupItem* pressed = m_pressed;
    if (!pressed)
        return;
    m_pressed = nullptr;
    ReleaseCapture();
    RedrawControl();
    // Releasing elsewhere cancels the click. The message goes last, after the pressed state is
    // cleared, so the owner's handler sees the control at rest.
    if (HitTest(pt) == pressed && m_owner)
        m_owner->SendMessage(WM_COMMAND, pressed->GetID(), 0);
}

void CXTPPopupControl::OnDestroy() {
    m_tracking = false;
    // Show requires the closed state, so a window destroyed by other means than Close can be shown
    // again.
    m_state = xtpPopupStateClosed;
    m_animating = false;
}

void CXTPPopupControl::OnPaint() {
    CDC dc(GetWidget());
    DrawItems(&dc);
}

void CXTPPopupControl::DrawItems(CDC* dc) {
    for (const auto& item : m_items)
        item->Draw(dc);
}

} // namespace vexa::ui
