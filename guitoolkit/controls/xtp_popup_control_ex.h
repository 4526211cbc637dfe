#pragma once
// The pop-up notification window with a white, black-framed face, clickable items made from rich text, an
// icon resource or a pair of bitmap resources, and a Show that refuses to start while the pop-up is not
// closed.

#include "platform/ui/gdi/types.h"
#include "platform/ui/toolkit/xtp_popup_control.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CDC;
class CDialog;
} // namespace vexa::ui

// An item drawn by its control's paint manager; an item of no control draws nothing.
class CXTPPopupItemEx : public vexa::ui::CXTPPopupItem {
public:
    CXTPPopupItemEx(const vexa::ui::CRect& rc, const std::string& text, vexa::ui::COLORREF background,
                    vexa::ui::COLORREF border);
    void Draw(vexa::ui::CDC* dc) override;
};

class CXTPPopupControlEx : public vexa::ui::CXTPPopupControl {
public:
    CXTPPopupControlEx();
    // The dialog the pop-up was made for (borrowed, kept for the owner).
    explicit CXTPPopupControlEx(vexa::ui::CDialog* dialog);

    vexa::ui::CDialog* GetDialog() const { return m_dialog; }
    void Init(vexa::ui::CWnd* /*wnd*/) {}

    // The toolkit window with WS_CHILD added and style bit 0x80 removed; true when the window exists.
    bool Create(vexa::ui::CWnd* parent) override;
    // Starts expanding; false when the window cannot be made or the pop-up is not closed.
    bool Show(vexa::ui::CWnd* parent) override;
    // The last-added button item containing the point, or null.
    vexa::ui::CXTPPopupItem* HitTest(vexa::ui::CPoint pt) const override;
    // A press ends a running expansion at once, then presses the button item hit or, on a movable pop-up,
    // drags the window when none is hit. The window's own presses do not come here: a caller or a derived
    // class hands them on.
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

    // Each adds a button item with the id and writes its final rectangle into rc.
    // Rich text (0xFFC0C0 background, black border) sized to what the text needs.
    vexa::ui::CXTPPopupItem* AddRTFItem(uint32_t id, vexa::ui::CRect& rc, const std::string& rtf);
    // The application's icon resource for every state.
    vexa::ui::CXTPPopupItem* AddIconItem(uint32_t id, uint32_t iconId, vexa::ui::CRect& rc, const std::string& text);
    // The normal bitmap resource, and the hot one for the hot and pressed states, white transparent, the
    // rectangle sized to the normal bitmap. Null, rc unchanged, when the normal bitmap is missing.
    vexa::ui::CXTPPopupItem* AddBitmapItem(uint32_t id, uint32_t normalId, uint32_t hotId, vexa::ui::CRect& rc,
                                           const std::string& text);

protected:
    // White, framed in black, then the items in the order they were added; through an off-screen image.
    void OnPaint() override;

private:
    vexa::ui::CXTPPopupItem* AddButtonItem(CXTPPopupItemEx* item, uint32_t id, vexa::ui::CRect& rc);

    vexa::ui::CDialog* m_dialog = nullptr;
};
