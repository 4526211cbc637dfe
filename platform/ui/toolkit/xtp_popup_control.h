#pragma once
// A pop-up notification window: a small top-level window that fades in, stays for its show delay and fades
// out, on the window timers (so the layer's clock drives it). It holds items (texts, rich texts, icons and
// images) that its paint manager draws; button items track the mouse and report a click to the owner as
// WM_COMMAND with the item's id.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTextDocument;

namespace vexa::ui {

class CDC;
class CXTPPopupControl;

// The phases of a pop-up's life.
enum XTPPopupState {
    xtpPopupStateClosed = 0,
    xtpPopupStateExpanding = 1,
    xtpPopupStateShow = 2,
    xtpPopupStateCollapsing = 3,
};

// Image slots of an item, combinable.
constexpr int xtpPopupItemIconNormal = 1;
constexpr int xtpPopupItemIconSelected = 2;
constexpr int xtpPopupItemIconPressed = 4;

// The timers of the phases.
constexpr uint32_t TID_EXPANDING = 296;
constexpr uint32_t TID_SHOWDELAY = 297;
constexpr uint32_t TID_COLLAPSING = 298;

constexpr COLORREF XTP_POPUP_NO_COLOR = 0xFFFFFFFF;

class CXTPPopupItem {
public:
    // An item at rc showing text; background and border colours, XTP_POPUP_NO_COLOR for none.
    CXTPPopupItem(const CRect& rc, const std::string& text, COLORREF background = XTP_POPUP_NO_COLOR,
                  COLORREF border = XTP_POPUP_NO_COLOR);
    virtual ~CXTPPopupItem();
    CXTPPopupItem(const CXTPPopupItem&) = delete;
    CXTPPopupItem& operator=(const CXTPPopupItem&) = delete;

    // Draws the item: the control's paint manager does, an item of no control draws nothing.
    virtual void Draw(CDC* dc);

    CXTPPopupControl* GetPopupControl() const { return m_control; }
    void SetID(uint32_t id) { m_id = id; }
    uint32_t GetID() const { return m_id; }
    // A button item is hot under the mouse and clickable.
    void SetButton(bool button) { m_button = button; }
    bool IsButton() const { return m_button; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rc) { m_rect = rc; }
    const std::string& GetCaption() const { return m_caption; }
    COLORREF GetBackgroundColor() const { return m_background; }
    COLORREF GetBorderColor() const { return m_border; }

    // Rich text (RTF, or plain text) shown in place of the caption.
    void SetRTFText(const std::string& rtf);
    bool HasRTFText() const { return m_document != nullptr; }
    const QTextDocument* GetRTFDocument() const { return m_document.get(); }
    // Sizes the item to what its rich text, image or caption needs, keeping its top-left corner.
    void FitToContent();

    // The image of each slot in states (xtpPopupItemIcon* flags); transparent marks the key colour.
    void SetIcon(const QImage& image, int states);
    void SetIcons(const QImage& image, COLORREF transparent, int states);
    // The image of one slot, falling back to the normal one; null when none.
    QImage GetImage(int state) const;

    bool IsSelected() const;
    bool IsPressed() const;

private:
    friend class CXTPPopupControl;
    CXTPPopupControl* m_control = nullptr;
    CRect m_rect;
    std::string m_caption;
    COLORREF m_background;
    COLORREF m_border;
    uint32_t m_id = 0;
    bool m_button = false;
    std::unique_ptr<QTextDocument> m_document;
    QImage m_images[3];
};

// How pop-up items draw.
class CXTPPopupPaintManager {
public:
    virtual ~CXTPPopupPaintManager() = default;
    // Background and border colours, then the image of the item's state, its rich text or its caption.
    virtual void DrawItem(CDC* dc, CXTPPopupItem* item);
};

class CXTPPopupControl : public CWnd {
public:
    explicit CXTPPopupControl(bool autoDelete = false);
    ~CXTPPopupControl() override;

    // Makes the pop-up window (a tool window owned by parent) at its position and size; false when it
    // exists already or cannot be made.
    virtual bool Create(CWnd* parent);
    // Makes the window when needed and starts expanding; false unless the pop-up was closed.
    virtual bool Show(CWnd* parent);
    // Closes at once.
    void Close();

    // ---- items ----
    // Adds item (the control owns it) and answers it.
    CXTPPopupItem* AddItem(CXTPPopupItem* item);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CXTPPopupItem* GetItem(int index) const;
    void RemoveAllItems();
    CXTPPopupItem* GetSelectedItem() const { return m_selected; }
    CXTPPopupItem* GetPressedItem() const { return m_pressed; }
    void SetPressedItem(CXTPPopupItem* item) { m_pressed = item; }
    // The topmost button item under the point (client coordinates), or null.
    virtual CXTPPopupItem* HitTest(CPoint pt) const;
    // Repaints the window when there is one.
    void RedrawControl();

    // ---- look and placement ----
    CXTPPopupPaintManager* GetPaintManager() const { return m_paintManager.get(); }
    void SetPaintManager(std::unique_ptr<CXTPPopupPaintManager> manager);
    void SetPopupSize(CSize size) { m_size = size; }
    CSize GetPopupSize() const { return m_size; }
    // Screen position of the top-left corner.
    void SetPopupPos(CPoint pt) { m_pos = pt; }
    CPoint GetPopupPos() const { return m_pos; }
    // The window that hears the button items' clicks (borrowed), set by Create.
    CWnd* GetOwnerWindow() const { return m_owner; }
    void AllowMove(bool allow) { m_allowMove = allow; }
    bool IsAllowMove() const { return m_allowMove; }

    // ---- life ----
    // Whether the owner asked for the object to go with its window (kept for the owner).
    bool GetAutoDelete() const { return m_autoDelete; }
    XTPPopupState GetPopupState() const { return m_state; }
    void SetShowDelay(uint32_t ms) { m_showDelay = ms; }
    uint32_t GetShowDelay() const { return m_showDelay; }
    void SetAnimateDelay(uint32_t ms) { m_animateDelay = ms; }
    // Steps of a fade; the opacity now runs from 0 to 255.
    int GetTransparency() const { return m_transparency; }
    // Whether a timer drives a phase now.
    bool IsAnimating() const { return m_animating; }
    // Enters the expanding phase (updateCurrent keeps the reached opacity).
    virtual void OnExpanding(bool updateCurrent);
    virtual void OnShow();
    virtual void OnCollapsing();
    // One step of the running phase; step 0 ends it at its final look.
    virtual void Animate(int step);
    // The user drags the window until the button is released.
    void TrackMove(CPoint start = CPoint());
    bool IsTrackingMove() const { return m_tracking; }
    // A press: a button item under the point is pressed (mouse captured); elsewhere on a movable pop-up the
    // drag starts. The window's own presses always come here (PressAt), whatever a subclass overrides.
    void OnLButtonDown(uint32_t /*flags*/, CPoint pt) override { PressAt(pt); }

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnTimer(uint32_t id) override;
    void OnMouseMove(uint32_t flags, CPoint pt) override;
    void OnLButtonUp(uint32_t flags, CPoint pt) override;
    void OnDestroy() override;
    void PressAt(CPoint pt);
    // Draws the items in insertion order; the background is left as it is.
    void DrawItems(CDC* dc);
    void SetPopupState(XTPPopupState state) { m_state = state; }
    void SetAnimating(bool on) { m_animating = on; }

private:
    std::vector<std::unique_ptr<CXTPPopupItem>> m_items;
    std::unique_ptr<CXTPPopupPaintManager> m_paintManager;
    CXTPPopupItem* m_selected = nullptr;
    CXTPPopupItem* m_pressed = nullptr;
    CWnd* m_owner = nullptr;
    XTPPopupState m_state = xtpPopupStateClosed;
    bool m_autoDelete;
    bool m_allowMove = false;
    bool m_animating = false;
    bool m_tracking = false;
    CPoint m_trackStart;
    CSize m_size{170, 130};
    CPoint m_pos;
    uint32_t m_showDelay = 5000;
    uint32_t m_animateDelay = 256;
    int m_transparency = 0;
};

} // namespace vexa::ui
