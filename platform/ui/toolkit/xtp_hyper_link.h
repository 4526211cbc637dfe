#pragma once
// A static text that acts as a link: its text underlined in the link colour, the hover colour under the
// mouse and the visited colour once clicked, over its own background. A click marks it visited, opens its
// address through the URL service when shell execution is on (web and mail addresses only), then runs the
// reflected click (OnClicked) and, with SS_NOTIFY, tells the parent by WM_COMMAND with the control's id.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

namespace vexa::ui {

constexpr uint32_t SS_NOTIFY = 0x0100;
constexpr uint32_t STN_CLICKED = 0;

class CXTPHyperLink : public CWnd {
public:
    CXTPHyperLink();

    // Makes the link window with text as its caption.
    bool Create(const std::string& text, uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    void SetURL(const std::string& url) { m_url = url; }
    const std::string& GetURL() const { return m_url; }
    void EnableShellExecute(bool enable) { m_shellExecute = enable; }
    bool IsShellExecuteEnabled() const { return m_shellExecute; }
    void SetColors(COLORREF link, COLORREF visited, COLORREF hover);
    COLORREF GetLinkColor() const { return m_link; }
    COLORREF GetVisitedColor() const { return m_visited; }
    COLORREF GetHoverColor() const { return m_hover; }
    void SetBackColor(COLORREF color) { m_back = color; }
    COLORREF GetBackColor() const { return m_back; }
    void SetVisited(bool visited) { m_isVisited = visited; }
    bool IsVisited() const { return m_isVisited; }
    bool IsHot() const { return m_hot; }

    // A click as the mouse gives it.
    void Click();

protected:
    // The reflected click: true keeps it from the parent.
    virtual bool OnClicked() { return false; }
    void OnPaint() override;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnMouseMove(uint32_t flags, CPoint pt) override;
    void OnLButtonUp(uint32_t flags, CPoint pt) override;
    bool OnSetCursor(CWnd* wnd, uint32_t hitTest, uint32_t message) override;
    LRESULT DefWindowProc(Message& msg) override;

private:
    std::string m_url;
    bool m_shellExecute = true;
    COLORREF m_link = RGB(0, 0, 255);
    COLORREF m_visited = RGB(128, 0, 128);
    COLORREF m_hover = RGB(255, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    bool m_isVisited = false;
    bool m_hot = false;
};

} // namespace vexa::ui
