#pragma once
// The speech-bubble pop-up the viewer shows its path log and device tips in: a borderless window whose
// shape is a rectangle with a pointer below it, the pointer tip at a fixed distance from the left edge and
// on the window's bottom edge, an HTML panel filling the body inside a one-pixel frame drawn along the
// shape, and a background colour picked per body height from column 0 of a gradient image.
//
// Pages load synchronously with a bounded wait (MyNavigate); PlaceWindow caps the height and switches the
// page between no scroll bars and flat ones, reloading it and keeping its body; FitToContent grows or
// shrinks the bubble upward so the tip stays put. Before the panel sees them, function keys, Escape,
// Ctrl+N/P/D, Alt+Left/Right and right clicks are swallowed; plain Left and Right go to OnArrowKey. Drops
// are refused. A click on an element of a class reaches OnLinkClick with the class and the element's
// "data" attribute; a press on the page's "header" drags the bubble.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/html/html_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBubbleHtmlDlg : public vexa::ui::CDialog, protected vexa::ui::HtmlPanelHandler {
public:
    static constexpr uint32_t IDC_BROWSER = 1000;
    // The background colour when the gradient image gives none.
    static constexpr vexa::ui::COLORREF kDefaultBackColor = vexa::ui::RGB(200, 224, 247);

    // templateId names a caption-less pop-up layout (made here when the resources have none); the
    // gradient image is read now, a missing one leaves the default colour.
    CBubbleHtmlDlg(uint32_t templateId, const std::string& gradientImage, vexa::ui::CWnd* parent);
    ~CBubbleHtmlDlg() override;

    // Makes the window, hidden, owned by the parent given at construction.
    bool Create();

    // Null before Create.
    vexa::ui::CHtmlPanel* GetBrowser() const { return m_browser.get(); }
    // The gradient colour of a body row; the last one at or past the end.
    vexa::ui::COLORREF GetBackColor(int row) const;
    // The colour the body is filled with: the row of the body's height.
    vexa::ui::COLORREF GetBodyColor() const;
    // The bubble shape for a window rectangle: the body above the pointer, with the pointer.
    vexa::ui::CRgn GetShowRange(const vexa::ui::CRect& rect) const;
    const vexa::ui::CRgn& GetWindowShape() const { return m_rgn; }
    const std::vector<vexa::ui::COLORREF>& GetGradient() const { return m_arrGradient; }

    // Loads the page unless it is shown already (force loads it again), waiting at most 2000 ms.
    void MyNavigate(const std::string& url, bool force);
    // Moves the window there, the height capped with the page switched to scroll bars (and back).
    void PlaceWindow(vexa::ui::CRect rect);
    // Fits the height to the page's content, keeping left, right and bottom.
    void FitToContent();
    // Hides the bubble and places it 100 pixels tall with the pointer tip on the anchor (screen), the body
    // bodyWidth wide right of the tip's offset.
    void PlaceBeside(vexa::ui::CPoint anchor, int bodyWidth);
    // Shows the bubble in front.
    void ShowBubble();
    // Moves the window there as it is, shown or hidden, and lays its panel and shape out for the size.
    void MoveBubble(const vexa::ui::CRect& rect);

    int GetTailHeight() const { return m_nTailHeight; }
    int GetTailOffset() const { return m_nTailOffset; }
    int GetMaxHeight() const { return m_nMaxHeight; }

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    bool OnEraseBkgnd(vexa::ui::CDC* dc) override;
    void OnPaint() override;
    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    bool OnElementEvent(int32_t eventId, vexa::ui::html::HtmlElement& element) override;

    // Left or right arrow pressed (without Alt); true swallows it. Nothing here.
    virtual bool OnArrowKey(uint32_t /*vk*/) { return false; }
    // A click on an element of the class (or inside one); true when handled.
    virtual bool OnLinkClick(const std::string& /*cls*/, const std::string& /*data*/) { return false; }
    // The height of the page's content.
    virtual int ContentHeight() const;

    int m_nBorder = 1;
    int m_nTailHeight = 25;
    int m_nTailOffset = 50;
    int m_nMaxHeight = 300;
    vexa::ui::COLORREF m_crFrame = vexa::ui::RGB(143, 174, 204);
    std::vector<vexa::ui::COLORREF> m_arrGradient;
    vexa::ui::CRgn m_rgn;

private:
    void Relayout();

    std::unique_ptr<vexa::ui::CHtmlPanel> m_browser;
};
