/*
 * Builds and runs a pop-up window made of button items holding text, rich text, icons or bitmaps.
 * The Add methods create an item, hand it to the control and answer its final rectangle through
 * rc, so a caller can place the next one by it. Show creates the window and starts its expansion;
 * a left click then either presses the item HitTest finds or drags the window. OnPaint composes
 * the frame and the items in memory.
 */
#include "guitoolkit/controls/xtp_popup_control_ex.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/messages.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

using namespace vexa::ui;

namespace {

// The style bit the pop-up window gives up.
constexpr uint32_t kDroppedStyleBit = 0x80;
constexpr COLORREF kRtfBackground = 0xFFC0C0;

} // namespace

CXTPPopupItemEx::CXTPPopupItemEx(const CRect& rc, const std::string& text, COLORREF background, COLORREF border)
    : CXTPPopupItem(rc, text, background, border) {}

void CXTPPopupItemEx::Draw(CDC* dc) {
    if (GetPopupControl() && GetPopupControl()->GetPaintManager())
        GetPopupControl()->GetPaintManager()->DrawItem(dc, this);
}

CXTPPopupControlEx::CXTPPopupControlEx() : CXTPPopupControl(false) {}

CXTPPopupControlEx::CXTPPopupControlEx(CDialog* dialog) : CXTPPopupControl(false), m_dialog(dialog) {}

bool CXTPPopupControlEx::Create(CWnd* parent) {
    CXTPPopupControl::Create(parent);
    // The window itself is checked, since the base call's result is not used.
    if (!IsWindow())
        return false;
    ModifyStyle(kDroppedStyleBit, WS_CHILD);
    return true;
}

bool CXTPPopupControlEx::Show(CWnd* parent) {
    // Only a closed pop-up can be shown, so a second Show while it is open or moving answers false
    // and changes nothing.
    if (GetPopupState() != xtpPopupStateClosed)
        return false;
    if (!Create(parent))
        return false;
    OnExpanding(true);
    return true;
}

CXTPPopupItem* CXTPPopupControlEx::HitTest(CPoint pt) const {
    // The search runs from the last item back, so where buttons overlap the one added later is
    // hit. Items that are not buttons are passed over.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CXTPPopupItem* item = GetItem(i);
        if (item->IsButton() && item->GetRect().PtInRect(pt))
            return item;
    }
    return nullptr;
}

void CXTPPopupControlEx::OnLButtonDown(uint32_t flags, CPoint pt) {
    // A click during the expansion ends it at once: the animation is finished, its timer killed
    // and the shown state entered, so the hit test below works on the pop-up as shown.
    if (GetPopupState() == xtpPopupStateExpanding) {
        SetAnimating(false);
        Animate(0);
        KillTimer(TID_EXPANDING);
        OnShow();
    }
    CXTPPopupItem* hit = HitTest(pt);
    if (IsAllowMove() && !hit) {
        TrackMove(pt);
        return;
    }
    if (hit) {
        SetPressedItem(hit);
        SetCapture();
        RedrawControl();
    }
    CWnd::OnLButtonDown(flags, pt);
}

void CXTPPopupControlEx::OnPaint() {
    const CSize size = GetPopupSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Everything is drawn into this image and copied in one go, so no half-drawn state appears.
    // The inner block ends the buffer's drawing before the image is used.
    QImage face(size.cx, size.cy, QImage::Format_RGB32);
    {
        CDC buffer(&face);
        const CRect rc(0, 0, size.cx, size.cy);
        buffer.FillSolidRect(rc, RGB(255, 255, 255));
        buffer.Draw3dRect(rc, RGB(0, 0, 0), RGB(0, 0, 0));
        DrawItems(&buffer);
    }
    CDC dc(GetWidget());
    dc.DrawImage(face, CRect(0, 0, size.cx, size.cy));
}

CXTPPopupItem* CXTPPopupControlEx::AddButtonItem(CXTPPopupItemEx* item, uint32_t id, CRect& rc) {
    AddItem(item);
    item->SetID(id);
    item->SetButton(true);
    rc = item->GetRect();
    return item;
}

CXTPPopupItem* CXTPPopupControlEx::AddRTFItem(uint32_t id, CRect& rc, const std::string& rtf) {
    auto* item = new CXTPPopupItemEx(rc, rtf, kRtfBackground, RGB(0, 0, 0));
    AddItem(item);
    item->SetID(id);
    item->SetButton(true);
    item->SetRTFText(rtf);
    // The item is fitted after its rich text is set, as the text decides the size, and only then
    // is rc read back.
    item->FitToContent();
    rc = item->GetRect();
    return item;
}

CXTPPopupItem* CXTPPopupControlEx::AddIconItem(uint32_t id, uint32_t iconId, CRect& rc, const std::string& text) {
    auto* item = new CXTPPopupItemEx(rc, text, XTP_POPUP_NO_COLOR, XTP_POPUP_NO_COLOR);
    const QIcon icon = Resources::Instance().LoadIcon(iconId);
    if (!icon.isNull()) {
        const QList<QSize> sizes = icon.availableSizes();
        // The first size the icon offers is used; an icon that lists none is rendered at the size
        // of rc.
        const QSize size = sizes.isEmpty() ? QSize(rc.Width(), rc.Height()) : sizes.front();
        item->SetIcon(icon.pixmap(size).toImage(),
                      xtpPopupItemIconNormal | xtpPopupItemIconSelected | xtpPopupItemIconPressed);
    }
    return AddButtonItem(item, id, rc);
}

CXTPPopupItem* CXTPPopupControlEx::AddBitmapItem(uint32_t id, uint32_t normalId, uint32_t hotId, CRect& rc,
                                                 const std::string& text) {
    const QPixmap normal = Resources::Instance().LoadBitmap(normalId);
    // Without the normal bitmap no item is made and rc stays as it was. A missing hot bitmap is
    // tolerated further down.
    if (normal.isNull())
        return nullptr;
    CRect sized = rc;
    // The item takes the bitmap's size: at left 10 and top 5, a 24 by 16 bitmap gives right 34 and
    // bottom 21.
    sized.right = sized.left + normal.width();
    sized.bottom = sized.top + normal.height();
    auto* item = new CXTPPopupItemEx(sized, text, XTP_POPUP_NO_COLOR, GetSysColor(COLOR_BTNSHADOW));
    item->SetIcons(normal.toImage(), RGB(255, 255, 255), xtpPopupItemIconNormal);
    const QPixmap hot = Resources::Instance().LoadBitmap(hotId);
    if (!hot.isNull())
        item->SetIcons(hot.toImage(), RGB(255, 255, 255), xtpPopupItemIconSelected | xtpPopupItemIconPressed);
    return AddButtonItem(item, id, rc);
}
