#pragma once
// The page of one tip topic. At its initial update it takes the topic's clickable elements from the
// registered tip helper and loads the topic's page from the resource folder's "TipView" folder; when a page
// completes it watches the first element of each listed id. A click on a watched element closes the owner
// (IDOK) and, when its id is listed and the program has a main window, sends the listed command there.
// Clicks elsewhere reach nothing.

#include "guitoolkit/html/tip_view_helper.h"
#include "platform/ui/html/html_panel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The click record the view sends itself (message TIPVIEW_ELEMENT_EVENT, record in lParam).
struct TipElemEventInfo {
    int32_t dispId = 0;
    std::string elementId;
};

constexpr uint32_t TIPVIEW_ELEMENT_EVENT = 0x0503;

class CTipView : public vexa::ui::CHtmlPanel, private vexa::ui::HtmlPanelHandler {
public:
    CTipView();
    ~CTipView() override;

    // The topic text is borrowed and must outlive the view.
    void SetTopic(const char* topic) { m_topic = topic; }
    // Runs on WM_INITIALUPDATE.
    void OnInitialUpdate();

    // The ids of the watched elements, in table order.
    std::vector<std::string> SinkedIds() const;
    const std::vector<TipElemItem>& Items() const { return m_items; }

protected:
    void OnDestroy() override;

private:
    void OnBeforeNavigate(const std::string& url) override;
    void OnDocumentComplete(const std::string& url) override;
    bool OnElementEvent(int32_t eventId, vexa::ui::html::HtmlElement& element) override;
    void ConnectElements();
    void DropSinks() { m_sinks.clear(); }
    vexa::ui::LRESULT OnTipElementEvent(vexa::ui::LPARAM record);

    // Watched elements by id (borrowed from the page, dropped with it).
    std::map<std::string, vexa::ui::html::HtmlElement*> m_sinks;
    const char* m_topic = nullptr;
    std::vector<TipElemItem> m_items;
};
