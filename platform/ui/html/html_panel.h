#pragma once
// A window that shows one of our own HTML pages. The page is kept as an element tree (html_document.h)
// that code reads and writes by id; the panel shows it in a text browser that runs no script and fetches
// nothing from the network. Loading is synchronous and runs the navigation cycle: before navigate (the old
// page goes, the address empties), navigate complete (page and address set), document complete.
//
// Addresses: a local file path (or file: URL), "about:blank", and "res://<program file>/<name or number>"
// for a page registered in Resources under type "HTML". http, https and mailto addresses go to OpenUrl and
// the page stays; anything else is refused.
//
// Input: a click on an anchor, a button, an image with an id or a form control reaches OnElementEvent with
// the clicked element; unless the handler takes it, a check box, radio button or option changes its state
// and a link is followed as an address. A left press reaches OnElementEvent as a mouse-down; a press inside
// the element "header" then starts moving the top-level window as a press on its caption would. A handler
// that closes the panel ends the click or press there.
//
// Text set through SetElementText is shown as text; markup set through SetElementHtml passes the allow-list
// of html_reader.h.

#include "platform/ui/wnd/wnd.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vexa::ui {

namespace html {
class HtmlDocument;
class HtmlElement;
} // namespace html

// Event ids of the page events the panel reports.
constexpr int32_t HTML_EVENT_CLICK = -600;
constexpr int32_t HTML_EVENT_MOUSEDOWN = -605;

// Host flags as the panel's owner sets them: no scroll bars, or flat ones.
constexpr uint32_t HTML_HOSTFLAG_NO3DBORDER = 0x4;
constexpr uint32_t HTML_HOSTFLAG_SCROLL_NO = 0x8;
constexpr uint32_t HTML_HOSTFLAG_FLAT_SCROLLBAR = 0x80;

// What the owner of a panel hears. Every call comes on the main thread from inside the panel.
class HtmlPanelHandler {
public:
    virtual ~HtmlPanelHandler() = default;
    virtual void OnBeforeNavigate(const std::string& /*url*/) {}
    virtual void OnNavigateComplete(const std::string& /*url*/) {}
    virtual void OnDocumentComplete(const std::string& /*url*/) {}
    // A click or mouse-down on element (the innermost one hit). True keeps the panel's default action.
    virtual bool OnElementEvent(int32_t /*eventId*/, html::HtmlElement& /*element*/) { return false; }
};

class CHtmlPanel : public CWnd {
public:
    CHtmlPanel();
    ~CHtmlPanel() override;

    // Borrowed; null stops the calls.
    void SetHandler(HtmlPanelHandler* handler) { m_handler = handler; }

    // ---- navigation ----
    // Loads the address through the cycle. False when it was refused or handed to OpenUrl (the page stays);
    // a missing file or resource loads an empty page.
    bool Navigate(const std::string& url);
    // Loads url unless it is the current address and force is off, and waits until its document completed
    // or 2000 ms passed on the timers' clock, logging "Begin MyNavigate" and "End MyNavigate" to "gui".
    void MyNavigate(const std::string& url, bool force);
    // True from MyNavigate until the document of its address completed.
    bool IsNavigating() const { return m_navigating; }
    // The address of the page shown; empty while a navigation runs and before the first.
    const std::string& GetLocationURL() const { return m_url; }
    // Whether two addresses name the same page: local paths as canonical paths, others ignoring case.
    static bool SameAddress(const std::string& a, const std::string& b);

    // ---- the page ----
    // Null before the first page and while a navigation runs.
    html::HtmlDocument* GetDocument() const { return m_document.get(); }
    // Shows the page again after changes made through GetDocument().
    void UpdateView();
    std::string GetTitle() const;
    // By id or name (the first match); false when no element matches.
    bool SetElementText(const std::string& id, const std::string& text);
    bool SetElementHtml(const std::string& id, const std::string& html);
    std::string GetElementText(const std::string& id) const;
    std::string GetElementHtml(const std::string& id) const;
    bool SetElementAttribute(const std::string& id, const std::string& name, const std::string& value);
    std::string GetElementAttribute(const std::string& id, const std::string& name) const;
    // The display of the element's style ("none" hides it; "" restores the default).
    bool SetElementDisplay(const std::string& id, const std::string& display);
    std::string GetBodyHtml() const;
    void SetBodyHtml(const std::string& html);
    // The height in pixels the body's content takes at the panel's width.
    int GetBodyScrollHeight() const;

    // ---- host ----
    void SetHostFlags(uint32_t flags);
    uint32_t GetHostFlags() const { return m_hostFlags; }

    // ---- input (what the view's clicks and presses run; tests call them too) ----
    void ClickElement(html::HtmlElement& element);
    void PressElement(html::HtmlElement& element);
    // The element under a client point (its innermost marked element), or null.
    html::HtmlElement* ElementAtPoint(CPoint pt) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // A press on "header": a caption press of the window the panel sits in (its nearest top-level window).
    virtual void OnHeaderMouseDown();

private:
    class Browser;
    void Complete(const std::string& url, std::unique_ptr<html::HtmlDocument> doc);
    void FollowLink(const std::string& href);
    html::HtmlElement* Lookup(const std::string& id) const;
    // Runs edit on the element of the id and shows the page again; false when there is none.
    bool Edit(const std::string& id, const std::function<void(html::HtmlElement&)>& edit);

    HtmlPanelHandler* m_handler = nullptr;
    // Null once the window is gone.
    QPointer<Browser> m_browser;
    std::unique_ptr<html::HtmlDocument> m_document;
    std::string m_url;
    std::string m_pendingUrl;
    bool m_navigating = false;
    uint32_t m_hostFlags = HTML_HOSTFLAG_NO3DBORDER | HTML_HOSTFLAG_SCROLL_NO;
};

} // namespace vexa::ui
