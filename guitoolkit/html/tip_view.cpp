/*
 * Shows one topic's page and turns clicks on its listed elements into program commands. The
 * initial update fetches the topic's element table and starts the page load; when the page
 * completes, the listed elements are looked up and kept in m_sinks. A click then travels as a heap
 * record in a message the view sends itself, whose handler closes the owner and forwards the
 * command. The topic must be set before the initial update, and m_sinks is emptied before its page
 * goes away.
 */
#include "guitoolkit/html/tip_view.h"

#include "core/settings/global_tip_config.h"
#include "core/storage/ov_file_system.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/wnd/messages.h"

#include <exception>
#include <memory>

using vexa::ui::html::HtmlDocument;
using vexa::ui::html::HtmlElement;

CTipView::CTipView() {
    SetHandler(this);
    OnMessage(vexa::ui::WM_INITIALUPDATE, [this](vexa::ui::Message&) {
        OnInitialUpdate();
        return 0;
    });
    OnMessage(TIPVIEW_ELEMENT_EVENT, [this](vexa::ui::Message& m) { return OnTipElementEvent(m.lParam); });
}

CTipView::~CTipView() {
    // The base panel is destroyed after this class's members, so it must no longer hold a handler
    // that points here.
    SetHandler(nullptr);
}

void CTipView::OnInitialUpdate() {
    if (!m_topic)
        return;
    boost::any context;
    CGlobalTipConfig::Instance()->GetTipContext(m_topic, context);
    std::string path;
    // The pointer form of any_cast yields null rather than throwing, so an unknown topic leaves
    // the items empty and navigates to an empty path. The items are copied because elem points
    // into the local context.
    if (const TipElem* elem = boost::any_cast<TipElem>(&context)) {
        m_items = elem->items;
        path = OVFileSystem::GetSystemResourceFolder() + "TipView/" + m_topic + ".html";
    }
    Navigate(path);
}

void CTipView::OnDestroy() {
    DropSinks();
    CHtmlPanel::OnDestroy();
}

void CTipView::OnBeforeNavigate(const std::string&) {
    DropSinks();
}

void CTipView::OnDocumentComplete(const std::string&) {
    ConnectElements();
}

void CTipView::ConnectElements() {
    try {
        DropSinks();
        HtmlDocument* doc = GetDocument();
        if (!doc)
            return;
        for (const TipElemItem& item : m_items) {
            if (!item.elementId || !*item.elementId)
                continue;
            HtmlElement* element = doc->Find(item.elementId);
            if (!element)
                continue;
            // An element found by its name and carrying no id is kept under the listed id.
            const std::string id = element->HasAttribute("id") ? element->Id() : std::string(item.elementId);
            // emplace keeps the first element when two listed names resolve to the same id.
            m_sinks.emplace(id, element);
        }
    } catch (const std::exception&) {
        vexa::ui::MessageBox("Unexpected error occurs, please restart the Corrin.", {}, vexa::ui::MB_OK,
                             this);
    }
}

std::vector<std::string> CTipView::SinkedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, element] : m_sinks)
        ids.push_back(id);
    return ids;
}

bool CTipView::OnElementEvent(int32_t eventId, HtmlElement& element) {
    if (eventId != vexa::ui::HTML_EVENT_CLICK)
        return false;
    // The event reaches the watched element it was raised in or bubbled up to.
    for (HtmlElement* e = &element; e; e = e->Parent()) {
        for (const auto& [id, watched] : m_sinks) {
            if (watched != e)
                continue;
            auto info = std::make_unique<TipElemEventInfo>(TipElemEventInfo{eventId, e->Id()});
            // Ownership passes through lParam to OnTipElementEvent, which puts the record back
            // into a unique_ptr.
            SendMessage(TIPVIEW_ELEMENT_EVENT, 0, reinterpret_cast<vexa::ui::LPARAM>(info.release()));
            return true;
        }
    }
    return false;
}

vexa::ui::LRESULT CTipView::OnTipElementEvent(vexa::ui::LPARAM record) {
    std::unique_ptr<TipElemEventInfo> info(reinterpret_cast<TipElemEventInfo*>(record));
    if (!info)
        return 0;
    const TipElemItem* matched = nullptr;
    if (info->dispId == vexa::ui::HTML_EVENT_CLICK)
        for (const TipElemItem& item : m_items)
            if (item.elementId && info->elementId == item.elementId) {
                matched = &item;
                break;
            }
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    vexa::ui::CWnd* mainWnd = app ? app->m_pMainWnd : nullptr;
    // IDOK goes out even without a match, and before the command: a click on "Instant Monitor"
    // first closes the tip, then sends 32955 to the main window.
    if (vexa::ui::CWnd* owner = GetParent())
        owner->SendMessage(vexa::ui::WM_COMMAND, vexa::ui::IDOK, 0);
    if (matched && mainWnd)
        mainWnd->SendMessage(vexa::ui::WM_COMMAND, static_cast<vexa::ui::WPARAM>(matched->commandId), 0);
    return 0;
}
