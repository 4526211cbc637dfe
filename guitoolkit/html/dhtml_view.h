#pragma once
// A document view filled by an HTML panel (platform/ui/html) whose page code reaches by element id: text,
// markup and named properties of elements, form state, and data exchange between member variables and page
// elements with the prompts of the integer and number scanners. A derived view declares an event map that
// routes clicks and presses on elements (by id), classes or tags to its handlers.
//
// Each navigation runs the cycle: before navigate (events disconnected, document dropped, address empty),
// navigate complete (document and address kept, document events connected), document complete (element
// events connected, members loaded into the page). No script runs and there are no embedded controls: the
// control operations answer as for a missing control. Post data is never sent.

#include "core/db/com_error.h"
#include "platform/ui/app/view.h"
#include "platform/ui/html/html_panel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexa::ui::html {
class HtmlDocument;
class HtmlElement;
} // namespace vexa::ui::html

// Result codes of the view's operations beyond those of com_error.h.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

// Dispatch ids of the page properties the view reads and writes (DhtmlPropertyName maps them).
constexpr int32_t DISPID_VALUE = 0;
constexpr int32_t DISPID_IHTMLELEMENT_CLASSNAME = static_cast<int32_t>(0x800103E9u);
constexpr int32_t DISPID_IHTMLELEMENT_ID = static_cast<int32_t>(0x800103EAu);
constexpr int32_t DISPID_IHTMLELEMENT_TITLE = static_cast<int32_t>(0x80010045u);
constexpr int32_t DISPID_IHTMLELEMENT_INNERHTML = static_cast<int32_t>(0x800103FAu);
constexpr int32_t DISPID_IHTMLELEMENT_INNERTEXT = static_cast<int32_t>(0x800103FBu);
constexpr int32_t DISPID_IHTMLINPUTELEMENT_CHECKED = static_cast<int32_t>(0x800113F1u);
constexpr int32_t DISPID_IHTMLINPUTELEMENT_INDETERMINATE = static_cast<int32_t>(0x800113F9u);
constexpr int32_t DISPID_IHTMLSELECTELEMENT_SELECTEDINDEX = static_cast<int32_t>(0x800103F2u);
// The property name of a dispatch id; null for an id the table does not know.
const char* DhtmlPropertyName(int32_t dispId);

// Event ids of the map entries.
constexpr int32_t DISPID_HTMLELEMENTEVENTS_ONCLICK = vexa::ui::HTML_EVENT_CLICK;
constexpr int32_t DISPID_HTMLELEMENTEVENTS_ONMOUSEDOWN = vexa::ui::HTML_EVENT_MOUSEDOWN;

// Prompts of refused exchange values.
constexpr uint32_t AFX_IDP_PARSE_INT = 61712;
constexpr uint32_t AFX_IDP_PARSE_REAL = 61713;
constexpr uint32_t AFX_IDP_PARSE_UINT = 61719;

enum class DHtmlEventKind { Element, Control, Class, Tag };

// One row of a view's event map: the event, what it is matched by and the handler it runs.
struct DHtmlEventMapEntry {
    DHtmlEventKind kind = DHtmlEventKind::Element;
    int32_t dispId = 0;
    std::string name;
    std::function<HRESULT(vexa::ui::html::HtmlElement*)> handler;
};

class CDHTMLView : public vexa::ui::CView, protected vexa::ui::HtmlPanelHandler {
public:
    static constexpr uint32_t kBrowserId = 102;

    CDHTMLView();
    ~CDHTMLView() override;

    void OnInitialUpdate() override;

    // ---- navigation and state ----
    // Loads the address; post data and the other arguments are kept for the caller's sake and not sent.
    void Navigate(const std::string& url, uint32_t flags = 0, const char* targetFrame = nullptr,
                  const char* headers = nullptr, const void* postData = nullptr, uint32_t postDataLen = 0);
    // "res://<program file>/<name>" and "res://<program file>/<number>"; false when the program's path
    // cannot be had.
    bool LoadFromResource(const std::string& name);
    bool LoadFromResource(uint32_t id);
    void GetCurrentUrl(std::string& url) const { url = m_strCurrentUrl; }
    HRESULT GetDHtmlDocument(vexa::ui::html::HtmlDocument** doc) const;
    virtual std::string GetDefaultURL() const { return "about:blank"; }
    // Null before the initial update.
    vexa::ui::CHtmlPanel* GetBrowser() const { return m_browser.get(); }
    void SetUseHtmlTitle(bool use) { m_bUseHtmlTitle = use; }
    void SetAttachedControl(bool attached) { m_bAttachedControl = attached; }

    // ---- elements (by id or name) ----
    // The first element; isCollection set when several share the id. E_NOINTERFACE when none matches.
    HRESULT GetElement(const std::string& id, vexa::ui::html::HtmlElement** element,
                       bool* isCollection = nullptr) const;
    // Every element of the id or name, in page order.
    std::vector<vexa::ui::html::HtmlElement*> GetElements(const std::string& id) const;
    std::string GetElementText(const std::string& id) const;
    void SetElementText(const std::string& id, const std::string& text);
    void SetElementText(vexa::ui::html::HtmlElement* element, const std::string& text);
    std::string GetElementHtml(const std::string& id) const;
    void SetElementHtml(const std::string& id, const std::string& html);
    void SetElementHtml(vexa::ui::html::HtmlElement* element, const std::string& html);
    // Nothing when the element, the property or the id's name is missing.
    std::optional<std::string> GetElementProperty(const std::string& id, int32_t dispId) const;
    void SetElementProperty(const std::string& id, int32_t dispId, const std::string& value);
    // Embedded controls have no counterpart: not found, nothing read, nothing written.
    HRESULT GetControlDispatch(const std::string& id, void** dispatch) const;
    std::optional<std::string> GetControlProperty(const std::string& id, const std::string& name) const;
    void SetControlProperty(const std::string& id, const std::string& name, const std::string& value);
    void SetFocusToElement(const std::string& id);
    // The index of the first option whose text equals text exactly; -1 when none.
    long Select_FindString(vexa::ui::html::HtmlElement* select, const std::string& text) const;

    // ---- data exchange (save true: page to member) ----
    // Runs DoDataExchange; false when a value was refused (its prompt shown, its element focused).
    bool UpdateData(bool save = true);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, std::string& value);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, int16_t& value);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, int32_t& value);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, uint32_t& value);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, float& value);
    void DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, double& value);
    // 0 unchecked, 1 checked, 2 indeterminate (bits).
    void DDX_DHtml_CheckBox(bool save, const std::string& id, int& value);
    // The index of the checked button among the elements of the id; -1 when none.
    void DDX_DHtml_Radio(bool save, const std::string& id, long& value);
    void DDX_DHtml_SelectValue(bool save, const std::string& id, std::string& value);
    void DDX_DHtml_SelectString(bool save, const std::string& id, std::string& value);
    void DDX_DHtml_SelectIndex(bool save, const std::string& id, long& value);
    void DDX_DHtml_AxControl(bool save, const std::string& id, const std::string& name,
                             std::optional<std::string>& value);

    // ---- events ----
    HRESULT ConnectDHtmlEvents();
    void DisconnectDHtmlEvents();
    HRESULT ConnectDHtmlElementEvents();
    void DisconnectDHtmlElementEvents();
    bool IsSinkedElement(const vexa::ui::html::HtmlElement* element) const;
    std::size_t ElementSinkCount() const { return m_elementSinks.size(); }
    std::size_t ControlSinkCount() const { return m_controlSinks.size(); }
    bool IsDocumentConnected() const { return m_documentConnected; }

    // ---- external object and host ----
    void SetHostFlags(uint32_t flags);
    uint32_t GetHostFlags() const { return m_dwHostFlags; }
    void SetExternalDispatch(void* external) { m_external = external; }
    virtual bool IsExternalDispatchSafe() { return false; }
    // With no security manager only IsExternalDispatchSafe decides.
    virtual bool CanAccessExternal() { return IsExternalDispatchSafe(); }
    HRESULT GetExternal(void** external);

protected:
    // The derived view's event map; null or empty: none.
    virtual const std::vector<DHtmlEventMapEntry>* GetDHtmlEventMap() const { return nullptr; }
    // Asked before the map; true when the event was handled.
    virtual bool DHtmlEventHook(int32_t /*dispId*/, vexa::ui::html::HtmlElement* /*element*/) {
        return false;
    }
    virtual void DoDataExchange(bool /*save*/) {}
    // Shows the prompt, focuses the element and fails the running exchange.
    void OnDDXError(const std::string& id, uint32_t prompt);

    void OnBeforeNavigate(const std::string& url) override;
    void OnNavigateComplete(const std::string& url) override;
    void OnDocumentComplete(const std::string& url) override;
    bool OnElementEvent(int32_t eventId, vexa::ui::html::HtmlElement& element) override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnDestroy() override;

private:
    vexa::ui::html::HtmlDocument* Document() const;
    vexa::ui::html::HtmlElement* Find(const std::string& id) const;
    // Reads the element's dispatch property as text; nothing when there is none.
    std::optional<std::string> ReadText(const std::string& id, int32_t dispId) const;
    void WriteText(const std::string& id, int32_t dispId, const std::string& text);
    // The number forms of DDX_DHtml_ElementText: loaded is the value as the page shows it.
    template <class T>
    void ExchangeNumber(bool save, const std::string& id, int32_t dispId, T& value,
                        const std::string& loaded);
    void Refresh();

    std::string m_strCurrentUrl;
    std::unique_ptr<vexa::ui::CHtmlPanel> m_browser;
    bool m_bUseHtmlTitle = false;
    bool m_bAttachedControl = false;
    bool m_documentConnected = false;
    std::vector<vexa::ui::html::HtmlElement*> m_elementSinks;
    std::vector<std::string> m_controlSinks;
    uint32_t m_dwHostFlags = vexa::ui::HTML_HOSTFLAG_NO3DBORDER | vexa::ui::HTML_HOSTFLAG_SCROLL_NO;
    void* m_external = nullptr;
    bool m_exchanging = false;
    bool m_exchangeFailed = false;
};
