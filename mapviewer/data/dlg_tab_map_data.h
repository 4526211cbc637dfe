#pragma once
// The modal "Device Data Browser": one sheet tab per page of a map document, each holding a device data
// page (dlg_map_inner_data.h). Opened with the document's page host alone (first page, first device,
// first item) or with a request that names the page, device and item to show.

#include "mapviewer/center/map_inner_data_context.h"
#include "platform/ui/dlg/dialog.h"

#include <memory>
#include <vector>

class CDlgMapInnerData;
class INetMapMediator;

namespace vexa::ui {
class CExcelTabCtrl;
}

class CDlgTabMapData : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 4388;
    static constexpr uint32_t kTabCtrlId = 100001;

    explicit CDlgTabMapData(vexa::ui::CWnd* owner = nullptr);
    ~CDlgTabMapData() override;

    void SetMediator(INetMapMediator* mediator) { m_mediator = mediator; }
    // A request with a page host makes it the window's; all seven fields are copied (a null host too).
    void SetContext(const MapInnerDataContext& context);

    INetMapMediator* GetMediator() const { return m_mediator; }
    const MapInnerDataContext& GetContext() const { return m_context; }
    vexa::ui::CExcelTabCtrl* Tabs() const { return m_tabs.get(); }
    const std::vector<std::unique_ptr<CDlgMapInnerData>>& Pages() const { return m_pages; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void CreatePages();
    void DestroyPages();

    std::unique_ptr<vexa::ui::CExcelTabCtrl> m_tabs;
    INetMapMediator* m_mediator = nullptr;
    std::vector<std::unique_ptr<CDlgMapInnerData>> m_pages;
    MapInnerDataContext m_context;
};
