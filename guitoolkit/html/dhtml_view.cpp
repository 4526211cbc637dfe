/*
 * Hosts an HTML panel in a view, lets C++ code read and change the loaded page by element id,
 * exchanges member values with it and routes page events to handlers. The panel's navigation
 * callbacks drive the state: the old document is dropped, the new one connected, then the watched
 * elements are collected from the event map and the members loaded into the page. Page access goes
 * through Document(), which is null while disconnected, so element calls made between pages do
 * nothing or return empty results. During UpdateData two shared flags hold back repaints and stop
 * the exchange after the first refused value.
 */
#include "guitoolkit/html/dhtml_view.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

using vexa::ui::html::HtmlDocument;
using vexa::ui::html::HtmlElement;

namespace {

struct DispName {
    int32_t dispId;
    const char* name;
};

// These spellings are passed unchanged to HtmlDocument::GetProperty and SetProperty. An id without
// a row reads as nothing and is not written.
constexpr DispName kDispNames[] = {
    {DISPID_VALUE, "value"},
    {DISPID_IHTMLELEMENT_CLASSNAME, "className"},
    {DISPID_IHTMLELEMENT_ID, "id"},
    {DISPID_IHTMLELEMENT_TITLE, "title"},
    {DISPID_IHTMLELEMENT_INNERHTML, "innerHTML"},
    {DISPID_IHTMLELEMENT_INNERTEXT, "innerText"},
    {DISPID_IHTMLINPUTELEMENT_CHECKED, "checked"},
    {DISPID_IHTMLINPUTELEMENT_INDETERMINATE, "indeterminate"},
    {DISPID_IHTMLSELECTELEMENT_SELECTEDINDEX, "selectedIndex"},
};

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// The integer scanner of the exchange: leading blanks and tabs skipped, base 10, an unsigned form refusing
// '-', a 0 whose text does not start with '0' refused, only blanks and tabs after the number, and the value
// within [min, max].
bool ScanInteger(const std::string& text, bool isUnsigned, int64_t min, int64_t max, int64_t& out) {
    const char* p = text.c_str();
    while (IsBlankOrTab(*p))
        ++p;
    if (isUnsigned && *p == '-')
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a leftover ERANGE would refuse a good
    // number.
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    // No digits leave end at p, so an empty field is refused rather than read as 0.
    if (end == p || errno == ERANGE)
        return false;
    // A zero must begin with the digit itself: "0" and "00" pass, "+0" and "-0" do not.
    if (value == 0 && *p != '0')
        return false;
    // "12 " passes, while "12a", "12 3" and a number followed by a line break leave a character
    // over and are refused.
    while (IsBlankOrTab(*end))
        ++end;
    // The caller passes the limits of its own type, so "40000" scans well but is refused for an
    // int16_t, whose maximum is 32767.
    if (*end != '\0' || value < min || value > max)
        return false;
    // Written only on success, so a refused text leaves the caller's variable as it was.
    out = value;
    return true;
}

// The number scanner: the same rules, decimal notation only.
bool ScanReal(const std::string& text, double& out) {
    const char* p = text.c_str();
    while (IsBlankOrTab(*p))
        ++p;
    const char first = *p;
    // strtod would also take words such as "inf" and "nan", so the text has to start like a
    // decimal number.
    if (!(first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9')))
        return false;
    // Catches what the first character lets through: "-inf", "+nan" and hexadecimal such as
    // "0x1A". An exponent is still allowed, so "1.5e3" reads as 1500.
    for (const char* q = p; *q && !IsBlankOrTab(*q); ++q)
        if (*q == 'x' || *q == 'X' || *q == 'n' || *q == 'N' || *q == 'i' || *q == 'I')
            return false;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    // As with integers, a zero must start with '0': "0.0" passes, ".0" and "-0.0" are refused. A
    // nonzero text so small that it scans to 0 is refused too.
    if (end == p || (value == 0 && first != '0'))
        return false;
    while (IsBlankOrTab(*end))
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

// The separate declaration carries the printf attribute, which lets the compiler check the
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the text at 63 characters. The numbers formatted in this unit stay well below
    // that; a double at 15 digits needs about 22, as in "-1.23456789012345e-308".
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

} // namespace

// Searches the table row by row; the returned text is a string literal, so callers may keep the
// pointer.
const char* DhtmlPropertyName(int32_t dispId) {
    for (const DispName& d : kDispNames)
        if (d.dispId == dispId)
            return d.name;
    return nullptr;
}

CDHTMLView::CDHTMLView() = default;

CDHTMLView::~CDHTMLView() {
    if (m_browser) {
        // The handler is detached first so that closing the panel cannot call back into a view
        // that is being destroyed.
        m_browser->SetHandler(nullptr);
        m_browser->DestroyWindow();
    }
}

// ---- life and navigation ----

void CDHTMLView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    const vexa::ui::CRect client = GetClientRect();
    // The panel is made once; a repeated initial update keeps it and only loads the default
    // address again.
    if (!m_browser) {
        auto browser = std::make_unique<vexa::ui::CHtmlPanel>();
        // Applies flags that SetHostFlags stored before there was a panel.
        browser->SetHostFlags(m_dwHostFlags);
        // On failure m_browser stays null, the local pointer frees the panel, and the view closes
        // its own window without navigating.
        if (!browser->Create(this, client, kBrowserId, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE)) {
            DestroyWindow();
            return;
        }
        // The handler and m_browser must both be in place before Navigate, because
        // OnNavigateComplete ignores a page while m_browser is null.
        browser->SetHandler(this);
        m_browser = std::move(browser);
    }
    Navigate(GetDefaultURL());
}

void CDHTMLView::OnSize(uint32_t type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    // A size can arrive before the panel exists. With an attached control the panel keeps its
    // place, and sizing is left to others.
    if (!m_bAttachedControl && m_browser && m_browser->IsWindow())
        m_browser->MoveWindow(vexa::ui::CRect(0, 0, cx, cy), true);
}

void CDHTMLView::OnDestroy() {
    // Comes first because disconnecting needs Document(), which depends on a live panel.
    DisconnectDHtmlEvents();
    if (m_browser) {
        m_browser->SetHandler(nullptr);
        m_browser->DestroyWindow();
    }
    CView::OnDestroy();
}

// Only the address is used. Before the initial update there is no panel, and the request is
// dropped, not queued.
void CDHTMLView::Navigate(const std::string& url, uint32_t, const char*, const char*, const void*, uint32_t) {
    if (m_browser)
        m_browser->Navigate(url);
}

bool CDHTMLView::LoadFromResource(const std::string& name) {
    const std::string module = QCoreApplication::applicationFilePath().toStdString();
    // The length is counted in UTF-8 bytes. A true result means only that the path could be used,
    // not that the page was found.
    if (module.empty() || module.size() >= 260)
        return false;
    Navigate("res://" + module + "/" + name);
    return true;
}

bool CDHTMLView::LoadFromResource(uint32_t id) {
    return LoadFromResource(std::to_string(id));
}

// Past the null check *doc is written in either case, so it is null whenever E_NOINTERFACE is
// returned.
HRESULT CDHTMLView::GetDHtmlDocument(HtmlDocument** doc) const {
    if (!doc)
        return E_POINTER;
    *doc = Document();
    return *doc ? S_OK : E_NOINTERFACE;
}

// Requires the connected flag as well as the panel's document, so a page is out of reach from
// before-navigate until navigate-complete even if the panel still holds one.
HtmlDocument* CDHTMLView::Document() const {
    return m_documentConnected && m_browser ? m_browser->GetDocument() : nullptr;
}

void CDHTMLView::OnBeforeNavigate(const std::string&) {
    // Must run before the flag is cleared: it returns early when Document() is null, which would
    // leave the old page's elements in the watch list.
    DisconnectDHtmlEvents();
    m_documentConnected = false;
    m_strCurrentUrl.clear();
}

void CDHTMLView::OnNavigateComplete(const std::string& url) {
    // Without a document the view stays disconnected and its address stays empty, as
    // OnBeforeNavigate left them.
    if (!m_browser || !m_browser->GetDocument())
        return;
    if (m_bUseHtmlTitle)
        SetWindowText(m_browser->GetTitle());
    m_strCurrentUrl = url;
    ConnectDHtmlEvents();
}

void CDHTMLView::OnDocumentComplete(const std::string&) {
    // Elements are looked up only now that the page is complete; the members are then written into
    // it, ending with a single repaint.
    ConnectDHtmlElementEvents();
    UpdateData(false);
}

// ---- elements ----

HtmlElement* CDHTMLView::Find(const std::string& id) const {
    HtmlDocument* doc = Document();
    return doc ? doc->Find(id) : nullptr;
}

void CDHTMLView::Refresh() {
    // Held back during an exchange, so that loading ten fields repaints once at the end of
    // UpdateData and not ten times.
    if (m_browser && !m_exchanging)
        m_browser->UpdateView();
}

// *element is cleared before the search, but *isCollection is written only on success, so a caller
// should set it beforehand.
HRESULT CDHTMLView::GetElement(const std::string& id, HtmlElement** element, bool* isCollection) const {
    if (!element)
        return E_POINTER;
    *element = nullptr;
    const std::vector<HtmlElement*> all = GetElements(id);
    if (all.empty())
        return E_NOINTERFACE;
    *element = all.front();
    if (isCollection)
        *isCollection = all.size() > 1;
    return S_OK;
}

std::vector<HtmlElement*> CDHTMLView::GetElements(const std::string& id) const {
    HtmlDocument* doc = Document();
    return doc ? doc->FindAll(id) : std::vector<HtmlElement*>();
}

// An empty result means either an empty element or a missing one; GetElement tells them apart.
std::string CDHTMLView::GetElementText(const std::string& id) const {
    const HtmlElement* e = Find(id);
    return e ? e->InnerText() : std::string();
}

void CDHTMLView::SetElementText(const std::string& id, const std::string& text) {
    SetElementText(Find(id), text);
}

void CDHTMLView::SetElementText(HtmlElement* element, const std::string& text) {
    if (!element)
        return;
    element->SetInnerText(text);
    Refresh();
}

std::string CDHTMLView::GetElementHtml(const std::string& id) const {
    const HtmlElement* e = Find(id);
    return e ? e->InnerHtml() : std::string();
}

void CDHTMLView::SetElementHtml(const std::string& id, const std::string& html) {
    SetElementHtml(Find(id), html);
}

void CDHTMLView::SetElementHtml(HtmlElement* element, const std::string& html) {
    if (!element)
        return;
    element->SetInnerHtml(html);
    Refresh();
}

std::optional<std::string> CDHTMLView::GetElementProperty(const std::string& id, int32_t dispId) const {
    const HtmlElement* e = Find(id);
    const char* name = DhtmlPropertyName(dispId);
    if (!e || !name)
        return std::nullopt;
    // Document() cannot be null here, since Find returned an element and does so only through a
    // connected document.
    return Document()->GetProperty(*e, name);
}

void CDHTMLView::SetElementProperty(const std::string& id, int32_t dispId, const std::string& value) {
    HtmlElement* e = Find(id);
    const char* name = DhtmlPropertyName(dispId);
    if (!e || !name)
        return;
    // Repaints only when the document reports that it took the value.
    if (Document()->SetProperty(*e, name, value))
        Refresh();
}

HRESULT CDHTMLView::GetControlDispatch(const std::string&, void** dispatch) const {
    if (dispatch)
        *dispatch = nullptr;
    return E_NOINTERFACE;
}

std::optional<std::string> CDHTMLView::GetControlProperty(const std::string&, const std::string&) const {
    return std::nullopt;
}

void CDHTMLView::SetControlProperty(const std::string&, const std::string&, const std::string&) {}

void CDHTMLView::SetFocusToElement(const std::string& id) {
    HtmlElement* e = Find(id);
    if (!e)
        return;
    // Two steps: the document picks the element, then the panel's window takes the keyboard focus.
    // A found element implies that m_browser is set.
    Document()->SetFocusedElement(e);
    m_browser->SetFocus();
}

// The comparison is case-sensitive and does not trim. A null select or a missing document also
// gives -1.
long CDHTMLView::Select_FindString(HtmlElement* select, const std::string& text) const {
    HtmlDocument* doc = Document();
    if (!select || !doc)
        return -1;
    const std::vector<HtmlElement*> options = doc->Options(*select);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->InnerText() == text)
            return static_cast<long>(i);
    return -1;
}

// ---- data exchange ----

bool CDHTMLView::UpdateData(bool save) {
    m_exchanging = true;
    // Cleared for each run, otherwise one refused value would block every later exchange.
    m_exchangeFailed = false;
    DoDataExchange(save);
    m_exchanging = false;
    if (!save)
        Refresh();
    return !m_exchangeFailed;
}

// Prompt ids other than the two integer ones get the number text. The box is shown before the
// focus is set, so the focus ends on the refused element. With two bad fields only the first
// prompts, as the flag makes the later DDX calls return at once.
void CDHTMLView::OnDDXError(const std::string& id, uint32_t prompt) {
    const char* text = prompt == AFX_IDP_PARSE_INT    ? "Please enter an integer."
                       : prompt == AFX_IDP_PARSE_UINT ? "Please enter a positive integer."
                                                      : "Please enter a number.";
    vexa::ui::MessageBox(text, {}, vexa::ui::MB_OK | vexa::ui::MB_ICONEXCLAMATION, this);
    SetFocusToElement(id);
    m_exchangeFailed = true;
}

std::optional<std::string> CDHTMLView::ReadText(const std::string& id, int32_t dispId) const {
    return GetElementProperty(id, dispId);
}

void CDHTMLView::WriteText(const std::string& id, int32_t dispId, const std::string& text) {
    SetElementProperty(id, dispId, text);
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, std::string& value) {
    if (m_exchangeFailed || !Document())
        return;
    if (save) {
        // A missing element or property leaves the member unchanged, unlike in the number forms.
        if (const auto text = ReadText(id, dispId))
            value = *text;
    } else {
        WriteText(id, dispId, value);
    }
}

// Shared body of the numeric overloads. The caller formats the current value into loaded before
// each call; saving ignores that text and scans the page's instead.
template <class T>
void CDHTMLView::ExchangeNumber(bool save, const std::string& id, int32_t dispId, T& value,
                                const std::string& loaded) {
    if (m_exchangeFailed || !Document())
        return;
    if (!save) {
        WriteText(id, dispId, loaded);
        return;
    }
    // A missing element reads as empty text, which both scanners refuse, so saving a number from
    // an absent field prompts and fails the exchange.
    const std::string text = ReadText(id, dispId).value_or("");
    if constexpr (std::is_floating_point_v<T>) {
        double scanned = 0;
        if (!ScanReal(text, scanned))
            return OnDDXError(id, AFX_IDP_PARSE_REAL);
        value = static_cast<T>(scanned);
    } else {
        int64_t scanned = 0;
        // The limits of T fit in int64_t for the types used here, up to 4294967295 for uint32_t,
        // so the later cast loses nothing. On refusal the member keeps its old value.
        if (!ScanInteger(text, std::is_unsigned_v<T>, std::numeric_limits<T>::min(),
                         std::numeric_limits<T>::max(), scanned))
            return OnDDXError(id, std::is_unsigned_v<T> ? AFX_IDP_PARSE_UINT : AFX_IDP_PARSE_INT);
        value = static_cast<T>(scanned);
    }
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, int16_t& value) {
    ExchangeNumber(save, id, dispId, value, Format("%hd", value));
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, int32_t& value) {
    ExchangeNumber(save, id, dispId, value, Format("%d", value));
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, uint32_t& value) {
    ExchangeNumber(save, id, dispId, value, Format("%" PRIu32, value));
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, float& value) {
    // Six significant digits hide float noise: 0.1f shows as "0.1", not 0.10000000149. 1234567
    // becomes "1.23457e+06", a form ScanReal accepts.
    ExchangeNumber(save, id, dispId, value, Format("%.*g", 6, static_cast<double>(value)));
}

void CDHTMLView::DDX_DHtml_ElementText(bool save, const std::string& id, int32_t dispId, double& value) {
    // Fifteen digits drop binary rounding: 0.1 + 0.2 shows as "0.3".
    ExchangeNumber(save, id, dispId, value, Format("%.*g", 15, value));
}

// This and the radio and select forms call the document directly without asking for a repaint;
// UpdateData(false) does that after the last field.
void CDHTMLView::DDX_DHtml_CheckBox(bool save, const std::string& id, int& value) {
    HtmlDocument* doc = Document();
    HtmlElement* e = Find(id);
    if (m_exchangeFailed || !doc || !e)
        return;
    if (save) {
        // The bits are independent, so a box both checked and indeterminate saves as 1 | 2 = 3.
        value = (doc->IsChecked(*e) ? 1 : 0) | (doc->IsIndeterminate(*e) ? 2 : 0);
    } else {
        doc->SetChecked(*e, (value & 1) != 0);
        doc->SetIndeterminate(*e, (value & 2) != 0);
    }
}

void CDHTMLView::DDX_DHtml_Radio(bool save, const std::string& id, long& value) {
    HtmlDocument* doc = Document();
    if (m_exchangeFailed || !doc)
        return;
    const std::vector<HtmlElement*> buttons = doc->FindAll(id);
    if (buttons.size() < 2)
        return; // the id must name a collection
    if (save) {
        // Stays -1 when no button is checked; otherwise the first checked one in page order wins.
        value = -1;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (doc->IsChecked(*buttons[i])) {
                value = static_cast<long>(i);
                break;
            }
    } else if (value >= 0 && static_cast<std::size_t>(value) < buttons.size()) {
        // An index outside the group, -1 included, changes nothing, so a button already checked on
        // the page stays so.
        doc->SetChecked(*buttons[static_cast<std::size_t>(value)], true);
    }
}

void CDHTMLView::DDX_DHtml_SelectValue(bool save, const std::string& id, std::string& value) {
    HtmlDocument* doc = Document();
    HtmlElement* e = Find(id);
    if (m_exchangeFailed || !doc || !e)
        return;
    if (save)
        value = doc->Value(*e);
    else
        doc->SetProperty(*e, "value", value);
}

void CDHTMLView::DDX_DHtml_SelectString(bool save, const std::string& id, std::string& value) {
    HtmlDocument* doc = Document();
    HtmlElement* e = Find(id);
    if (m_exchangeFailed || !doc || !e)
        return;
    if (save) {
        // With nothing selected the member becomes empty instead of keeping its old text.
        value.clear();
        const int index = doc->SelectedIndex(*e);
        if (index >= 0)
            value = doc->Options(*e)[static_cast<std::size_t>(index)]->InnerText();
    } else {
        // The text is turned into an index first; when no option matches, -1 is passed on.
        doc->SetSelectedIndex(*e, static_cast<int>(Select_FindString(e, value)));
    }
}

void CDHTMLView::DDX_DHtml_SelectIndex(bool save, const std::string& id, long& value) {
    HtmlDocument* doc = Document();
    HtmlElement* e = Find(id);
    if (m_exchangeFailed || !doc || !e)
        return;
    if (save)
        value = doc->SelectedIndex(*e);
    else
        doc->SetSelectedIndex(*e, static_cast<int>(value));
}

void CDHTMLView::DDX_DHtml_AxControl(bool save, const std::string& id, const std::string& name,
                                     std::optional<std::string>& value) {
    if (m_exchangeFailed || !Document())
        return;
    // Saving empties value, because GetControlProperty returns nothing for any control.
    if (save)
        value = GetControlProperty(id, name);
    else if (value)
        SetControlProperty(id, name, *value);
}

// ---- events ----

HRESULT CDHTMLView::ConnectDHtmlEvents() {
    // Asks the panel directly, since Document() stays null until the flag below is set.
    if (!m_browser || !m_browser->GetDocument())
        return E_NOINTERFACE;
    m_documentConnected = true;
    return S_OK;
}

// Does nothing when already disconnected, so navigation and window destruction can both call it.
void CDHTMLView::DisconnectDHtmlEvents() {
    if (!Document())
        return;
    DisconnectDHtmlElementEvents();
    m_documentConnected = false;
}

HRESULT CDHTMLView::ConnectDHtmlElementEvents() {
    const std::vector<DHtmlEventMapEntry>* map = GetDHtmlEventMap();
    HtmlDocument* doc = Document();
    if (!map || map->empty() || !doc)
        return S_OK;
    // Only Element rows need a watch list. Class and Tag rows are tested when an event arrives, so
    // they also match elements added to the page later.
    for (const DHtmlEventMapEntry& entry : *map) {
        if (entry.kind == DHtmlEventKind::Element) {
            HtmlElement* e = doc->Find(entry.name);
            // Rows for a click and a press on the same element share one entry. A name not on the
            // page is skipped without an error.
            if (e && !IsSinkedElement(e))
                m_elementSinks.push_back(e);
        } else if (entry.kind == DHtmlEventKind::Control) {
            // An embedded control has no counterpart here, so no control sink is ever made.
            if (std::find(m_controlSinks.begin(), m_controlSinks.end(), entry.name) != m_controlSinks.end())
                continue;
            void* object = nullptr;
            if (GetControlDispatch(entry.name, &object) == S_OK && object)
                m_controlSinks.push_back(entry.name);
        }
    }
    return S_OK;
}

void CDHTMLView::DisconnectDHtmlElementEvents() {
    const std::vector<DHtmlEventMapEntry>* map = GetDHtmlEventMap();
    if (!map || map->empty())
        return;
    m_elementSinks.clear();
    m_controlSinks.clear();
}

bool CDHTMLView::IsSinkedElement(const HtmlElement* element) const {
    return std::find(m_elementSinks.begin(), m_elementSinks.end(), element) != m_elementSinks.end();
}

// The hook comes first, then the rows in map order; the first matching row with a handler ends the
// search. Only the hook can make this return true, and a handler's own result is ignored.
bool CDHTMLView::OnElementEvent(int32_t eventId, HtmlElement& element) {
    if (!m_documentConnected)
        return false;
    if (DHtmlEventHook(eventId, &element))
        return true;
    const std::vector<DHtmlEventMapEntry>* map = GetDHtmlEventMap();
    if (!map)
        return false;
    // Copies: a handler may load another page, which ends the elements of this one.
    const std::vector<DHtmlEventMapEntry> entries = *map;
    for (const DHtmlEventMapEntry& entry : entries) {
        if (entry.dispId != eventId || !entry.handler)
            continue;
        // For an Element row, a click on a span inside a watched link climbs from the span to the
        // link, and the handler gets the link. Class and Tag rows test only the element the event
        // was raised in.
        HtmlElement* target = nullptr;
        switch (entry.kind) {
        case DHtmlEventKind::Element:
            // The event reaches the watched element it was raised in or bubbled up to.
            for (HtmlElement* e = &element; e && !target; e = e->Parent())
                if (IsSinkedElement(e) && (e->Id() == entry.name || e->GetAttribute("name") == entry.name))
                    target = e;
            break;
        case DHtmlEventKind::Class:
            if (element.HasClass(entry.name))
                target = &element;
            break;
        case DHtmlEventKind::Tag:
            // The row's name is lowered before comparing, so "A" and "a" both match an element
            // whose tag is "a".
            if (vexa::ui::html::ToLowerAscii(entry.name) == element.Tag())
                target = &element;
            break;
        case DHtmlEventKind::Control:
            break;
        }
        if (target) {
            // Returns straight after the handler without touching element again, as it may be gone
            // by then.
            entry.handler(target);
            return false;
        }
    }
    return false;
}

// ---- external object and host ----

void CDHTMLView::SetHostFlags(uint32_t flags) {
    // Kept even without a panel; OnInitialUpdate hands the flags over when it makes one.
    m_dwHostFlags = flags;
    if (m_browser)
        m_browser->SetHostFlags(flags);
}

HRESULT CDHTMLView::GetExternal(void** external) {
    if (!external)
        return E_POINTER;
    *external = nullptr;
    // With the default overrides access is refused, so a pointer that has been set still yields
    // E_NOTIMPL. The pointer is handed out raw, with no reference added.
    if (m_external && CanAccessExternal()) {
        *external = m_external;
        return S_OK;
    }
    return E_NOTIMPL;
}
