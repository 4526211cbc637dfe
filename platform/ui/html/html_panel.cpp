/*
 * Shows an HTML page in a text browser and lets the program read, change and react to it. Navigate
 * loads the markup, Complete installs the new document and tells the handler, and UpdateView
 * renders the document again. The document is the master copy: edits go to the tree first and the
 * view is rebuilt from it. Clicks and presses come back from the view as element numbers, are
 * turned into elements and go to the handler before the built-in action. Handlers may close the
 * panel or replace the page, so state is checked again after they return.
 */
#include "platform/ui/html/html_panel.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_view_markup.h"
#include "platform/ui/wnd/event_bridge.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/timer_manager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <log4cpp/Category.hh>

#include <algorithm>

namespace vexa::ui {

using html::HtmlDocument;
using html::HtmlElement;

namespace {

// Upper limit, in milliseconds, for the wait in MyNavigate.
constexpr int64_t kNavigateWaitMs = 2000;

// The scheme of an address ("http" ...); empty for a local path, a drive letter included.
std::string SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    // A colon at position 1 is a drive letter, so "C:/a.htm" has no scheme, while "http:" has its
    // colon at 4. A slash before the colon also rules a scheme out, through the character test
    // below.
    if (colon == std::string::npos || colon < 2)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '-' || c == '.'))
            return {};
    }
    return html::ToLowerAscii(url.substr(0, colon));
}

// The local path an address names; empty when it names none.
std::string LocalPath(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme == "file")
        return QUrl(QString::fromStdString(url)).toLocalFile().toStdString();
    if (!scheme.empty())
        return {};
    // Without a scheme the address is taken as a path, with backslashes turned round because Qt
    // uses forward slashes.
    std::string path = url;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string CanonicalPath(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // canonicalFilePath is empty for a file that does not exist; the absolute path then stands in,
    // so missing files can still be compared.
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdString();
}

std::optional<std::string> ReadLocalFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

// "res://<module>/<name or number>": the page registered under type HTML.
std::optional<std::string> ReadResourcePage(const std::string& url) {
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole text is the
    // name.
    const std::size_t slash = url.find_last_of('/');
    std::string name = url.substr(slash + 1);
    if (name.empty())
        return std::nullopt;
    // A name made of digits is a resource number and is looked up with a leading #: 104 becomes
    // "#104".
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        name = "#" + name;
    const auto data = Resources::Instance().LoadData("HTML", name);
    if (!data)
        return std::nullopt;
    return std::string(data->begin(), data->end());
}

} // namespace

// The view: shows the page's view markup, reports clicks on element links and presses on marked text, and
// loads no image from outside the local disk.
class CHtmlPanel::Browser : public QTextBrowser {
public:
    // The browser must not follow links itself: links carry element numbers for the panel, not
    // addresses to open. The click still arrives through anchorClicked.
    Browser(CHtmlPanel& owner, QWidget* parent) : QTextBrowser(parent), m_owner(owner) {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setFrameShape(QFrame::NoFrame);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Clicked(url); });
    }

    QVariant loadResource(int type, const QUrl& name) override {
        // Relative names are resolved against the base address that Complete sets. A page without
        // a local path has an empty base, so its relative names do not become local files and load
        // nothing.
        const QUrl resolved = document()->baseUrl().resolved(name);
        if (!resolved.isLocalFile())
            return {};
        return QTextBrowser::loadResource(type, resolved);
    }

    // Tries the link under the point first, then the anchor names on the text there, which mark
    // elements that are not links. A negative number means the link or name does not stand for an
    // element. The result is null when neither does.
    HtmlElement* ElementAt(const QPoint& viewportPos) const {
        HtmlDocument* doc = m_owner.GetDocument();
        if (!doc)
            return nullptr;
        const int link = html::ElementIndexFromLink(anchorAt(viewportPos).toStdString());
        if (link >= 0)
            return doc->ElementAt(link);
        const QTextCursor cursor = cursorForPosition(viewportPos);
        for (const QString& name : cursor.charFormat().anchorNames()) {
            const int index = html::ElementIndexFromAnchorName(name.toStdString());
            if (index >= 0)
                return doc->ElementAt(index);
        }
        return nullptr;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            if (HtmlElement* element = ElementAt(event->position().toPoint())) {
                const WndEventBridge::Delivery delivery; // the handler may close the window
                m_owner.PressElement(*element);
                // The panel has been closed by the handler, so the press must not go on into the
                // browser widget.
                if (!m_owner.IsWindow())
                    return;
            }
        }
        QTextBrowser::mousePressEvent(event);
    }

private:
    void Clicked(const QUrl& url) {
        HtmlDocument* doc = m_owner.GetDocument();
        const int index = html::ElementIndexFromLink(url.toString().toStdString());
        // ElementAt answers null for a negative number, so a link that names no element is ignored
        // here.
        if (HtmlElement* element = doc ? doc->ElementAt(index) : nullptr) {
            // Qt goes on with this widget after the signal: a handler that closes the window must not
            // delete it now.
            const WndEventBridge::Delivery delivery;
            m_owner.ClickElement(*element);
        }
    }

    CHtmlPanel& m_owner;
};

CHtmlPanel::CHtmlPanel() = default;

// Uses of the handler in this code test it first, so once it is cleared a late call during
// teardown notifies nobody.
CHtmlPanel::~CHtmlPanel() {
    m_handler = nullptr;
}

// m_browser has to be set first, since SetHostFlags and UpdateView do nothing to the view without
// it. Flags and a page given before the widget existed take effect here.
QWidget* CHtmlPanel::CreateWidget(QWidget* parent) {
    m_browser = new Browser(*this, parent);
    SetHostFlags(m_hostFlags);
    if (m_document)
        UpdateView();
    return m_browser;
}

bool CHtmlPanel::SameAddress(const std::string& a, const std::string& b) {
    const std::string pa = LocalPath(a);
    const std::string pb = LocalPath(b);
    if (!pa.empty() && !pb.empty())
        return CanonicalPath(pa) == CanonicalPath(pb);
    return html::ToLowerAscii(a) == html::ToLowerAscii(b);
}

// Returns true when a page was installed, even a blank one because the file or resource could not
// be read or was empty. On false the current page is untouched. The url must not be a reference to
// m_url, which is cleared before url is last used.
bool CHtmlPanel::Navigate(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        OpenUrl(url);
        return false;
    }
    std::optional<std::string> markup;
    if (html::ToLowerAscii(url) == "about:blank")
        markup = std::string();
    else if (scheme == "res")
        markup = ReadResourcePage(url);
    else if (const std::string path = LocalPath(url); !path.empty())
        markup = ReadLocalFile(path);
    else
        return false;

    // The old page stays until the handler let go of it; its address is gone already.
    m_url.clear();
    if (m_handler)
        m_handler->OnBeforeNavigate(url);
    m_document.reset();
    auto doc = markup && !markup->empty() ? std::make_unique<HtmlDocument>(*markup)
                                          : std::make_unique<HtmlDocument>();
    Complete(url, std::move(doc));
    return true;
}

// Document and address are stored before the handler is called, so it sees the new page. The base
// address is set before UpdateView because relative names are resolved against it.
void CHtmlPanel::Complete(const std::string& url, std::unique_ptr<HtmlDocument> doc) {
    m_document = std::move(doc);
    m_url = url;
    if (m_browser) {
        const std::string path = LocalPath(url);
        m_browser->document()->setBaseUrl(
            path.empty() ? QUrl()
                         : QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
    }
    UpdateView();
    if (m_handler)
        m_handler->OnNavigateComplete(url);
    // The handler may have navigated elsewhere in OnNavigateComplete. m_url then holds the other
    // address, and this outer call must not report its own page as complete.
    if (m_handler && m_url == url)
        m_handler->OnDocumentComplete(url);
    if (m_navigating && m_url == url && SameAddress(m_pendingUrl, url))
        m_navigating = false;
}

// Does nothing when the same address is already shown, unless forced. The pending address is set
// before Navigate because Complete, which runs inside it, compares against it and clears
// m_navigating.
void CHtmlPanel::MyNavigate(const std::string& url, bool force) {
    if (!force && !m_url.empty() && SameAddress(m_url, url))
        return;
    m_navigating = true;
    m_pendingUrl = url;
    Navigate(url);
    const Clock& clock = TimerManager::Instance().GetClock();
    // The clock is read after Navigate, so the time spent loading does not count against the
    // limit.
    const int64_t start = clock.NowMs();
    log4cpp::Category& log = log4cpp::Category::getInstance("gui");
    log.info("Begin MyNavigate");
    // Loading is synchronous, so the wait normally ends at once; a manual clock never moves on its own,
    // so one turn of the event loop is all it gets.
    while (m_navigating && clock.NowMs() - start <= kNavigateWaitMs) {
        QCoreApplication::processEvents();
        if (clock.IsManual())
            break;
    }
    log.info("End MyNavigate");
}

void CHtmlPanel::UpdateView() {
    if (!m_browser)
        return;
    // setHtml starts again at the top, so the position is saved and put back; the scroll bar
    // clamps it if the page became shorter.
    const int scroll = m_browser->verticalScrollBar()->value();
    m_browser->setHtml(m_document ? QString::fromStdString(html::MarkupForView(*m_document)) : QString());
    m_browser->verticalScrollBar()->setValue(scroll);
}

HtmlElement* CHtmlPanel::Lookup(const std::string& id) const {
    return m_document ? m_document->Find(id) : nullptr;
}

std::string CHtmlPanel::GetTitle() const {
    return m_document ? m_document->Title() : std::string();
}

// The shared path of the element setters: find by id or name, change the tree, render again.
// Returns false, with nothing rendered, when there is no page or no such element. Each call
// renders the whole page.
bool CHtmlPanel::Edit(const std::string& id, const std::function<void(HtmlElement&)>& edit) {
    HtmlElement* e = Lookup(id);
    if (!e)
        return false;
    edit(*e);
    UpdateView();
    return true;
}

bool CHtmlPanel::SetElementText(const std::string& id, const std::string& text) {
    return Edit(id, [&](HtmlElement& e) { e.SetInnerText(text); });
}

bool CHtmlPanel::SetElementHtml(const std::string& id, const std::string& markup) {
    return Edit(id, [&](HtmlElement& e) { e.SetInnerHtml(markup); });
}

std::string CHtmlPanel::GetElementText(const std::string& id) const {
    const HtmlElement* e = Lookup(id);
    return e ? e->InnerText() : std::string();
}

// An empty result can mean no page, no such element or an element without content.
std::string CHtmlPanel::GetElementHtml(const std::string& id) const {
    const HtmlElement* e = Lookup(id);
    return e ? e->InnerHtml() : std::string();
}

bool CHtmlPanel::SetElementAttribute(const std::string& id, const std::string& name,
                                     const std::string& value) {
    return Edit(id, [&](HtmlElement& e) { e.SetAttribute(name, value); });
}

std::string CHtmlPanel::GetElementAttribute(const std::string& id, const std::string& name) const {
    const HtmlElement* e = Lookup(id);
    return e ? e->GetAttribute(name) : std::string();
}

bool CHtmlPanel::SetElementDisplay(const std::string& id, const std::string& display) {
    return Edit(id, [&](HtmlElement& e) { e.SetDisplay(display); });
}

// Body falls back to the root, so a loaded page needs no null test here.
std::string CHtmlPanel::GetBodyHtml() const {
    return m_document ? m_document->Body()->InnerHtml() : std::string();
}

void CHtmlPanel::SetBodyHtml(const std::string& markup) {
    if (!m_document)
        return;
    m_document->Body()->SetInnerHtml(markup);
    UpdateView();
}

int CHtmlPanel::GetBodyScrollHeight() const {
    if (!m_browser)
        return 0;
    QTextDocument* doc = m_browser->document();
    // The panel's own width: a hidden viewport learns its size only when shown.
    doc->setTextWidth(m_browser->contentsRect().width());
    // The cast drops the fraction: a height of 240.6 is reported as 240.
    return static_cast<int>(doc->size().height());
}

// The flags are kept even without a widget, and CreateWidget passes them in again. The scroll bit
// is the one acted on here, for both bars.
void CHtmlPanel::SetHostFlags(uint32_t flags) {
    m_hostFlags = flags;
    if (!m_browser)
        return;
    const Qt::ScrollBarPolicy policy =
        (flags & HTML_HOSTFLAG_SCROLL_NO) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    m_browser->setVerticalScrollBarPolicy(policy);
    m_browser->setHorizontalScrollBarPolicy(policy);
}

// The handler comes first, and its true ends the click. After that a form control changes its
// state, and failing that the nearest enclosing link is followed.
void CHtmlPanel::ClickElement(HtmlElement& element) {
    // Remembered because code can click a panel that has no window; without this, such a panel
    // would be taken for one the handler had closed.
    const bool shown = IsWindow();
    if (m_handler && m_handler->OnElementEvent(HTML_EVENT_CLICK, element))
        return;
    if (shown && !IsWindow())
        return; // the handler closed the panel
    // The element may be freed by now. IndexOf compares addresses without following them, so it
    // can be asked before the element is used again.
    if (!m_document || m_document->IndexOf(&element) < 0)
        return; // the handler replaced the page
    if (m_document->Click(element)) {
        UpdateView();
        return;
    }
    for (HtmlElement* e = &element; e; e = e->Parent())
        if (e->Tag() == "a" && e->HasAttribute("href")) {
            // Navigation can destroy the page and this element with it. GetAttribute returns a
            // copy, so the address survives, and the return keeps the loop from reading the parent
            // of a freed node.
            FollowLink(e->GetAttribute("href"));
            return;
        }
}

void CHtmlPanel::PressElement(HtmlElement& element) {
    const bool shown = IsWindow();
    if (m_handler && m_handler->OnElementEvent(HTML_EVENT_MOUSEDOWN, element))
        return;
    if (shown && !IsWindow())
        return; // the handler closed the panel
    if (!m_document || m_document->IndexOf(&element) < 0)
        return;
    // A press anywhere inside the element with the id header counts, the element itself included,
    // so the search goes up through the parents.
    for (HtmlElement* e = &element; e; e = e->Parent())
        if (e->GetAttribute("id") == "header") {
            OnHeaderMouseDown();
            return;
        }
}

void CHtmlPanel::OnHeaderMouseDown() {
    // The window the panel sits in: a pop-up owned by another window moves alone.
    CWnd* top = this;
    while (top->GetParent() && !(top->IsWindow() && top->GetWidget()->isWindow()))
        top = top->GetParent();
    const QPoint at = QCursor::pos();
    // Reports a press on the title bar at the cursor's screen position, so the page header can
    // serve as a handle for moving the window.
    top->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x(), at.y()));
}

void CHtmlPanel::FollowLink(const std::string& href) {
    // An empty address or a jump within the page loads nothing.
    if (href.empty() || href[0] == '#')
        return;
    const std::string scheme = SchemeOf(href);
    if (!scheme.empty() || href[0] == '/') {
        Navigate(href);
        return;
    }
    // A relative address: beside the current page.
    const std::string path = LocalPath(m_url);
    if (path.empty())
        return;
    std::string target = href;
    std::replace(target.begin(), target.end(), '\\', '/');
    Navigate(QFileInfo(QString::fromStdString(path))
                 .absoluteDir()
                 .filePath(QString::fromStdString(target))
                 .toStdString());
}

html::HtmlElement* CHtmlPanel::ElementAtPoint(CPoint pt) const {
    if (!m_browser)
        return nullptr;
    // The point is relative to the browser widget, while the lookup expects viewport coordinates,
    // so the offset between the two is taken out first.
    const QPoint inViewport = m_browser->viewport()->mapFrom(m_browser, QPoint(pt.x, pt.y));
    return m_browser->ElementAt(inViewport);
}

} // namespace vexa::ui
