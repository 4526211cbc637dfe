#include "mapviewer/data/dlg_tab_map_data.h"

#include "graphics/map/page_document.h"
#include "mapviewer/data/dlg_map_inner_data.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/app/resources.h"

#include <strings.h>

using vexa::ui::CRect;

CDlgTabMapData::CDlgTabMapData(vexa::ui::CWnd* owner) : CDialog(IDD, owner) {}

CDlgTabMapData::~CDlgTabMapData() {
    DestroyPages();
}

void CDlgTabMapData::SetContext(const MapInnerDataContext& context) {
    if (context.mediator)
        m_mediator = context.mediator;
    m_context = context;
}

bool CDlgTabMapData::OnInitDialog() {
    CDialog::OnInitDialog();
    const QIcon icon = vexa::ui::Resources::Instance().LoadIcon(3490);
    SetIcon(icon, true);
    SetIcon(icon, false);
    SetWindowText("Device Data Browser");
    // 538 x 321 dialog units; the tabs fill the client area less a 2-pixel margin.
    GetWidget()->resize(807, 521);
    CRect area = GetClientRect();
    area = CRect(area.left + 2, area.top + 2, area.right - 2, area.bottom - 2);

    GetWidget()->setUpdatesEnabled(false);
    m_tabs = std::make_unique<vexa::ui::CExcelTabCtrl>();
    const bool created = m_tabs->Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, area, this, kTabCtrlId);
    if (created && m_mediator) {
        CreatePages();
        if (m_context.dataKind == -1) {
            if (!m_pages.empty()) {
                m_tabs->SetCurSel(0);
                m_pages.front()->SelectFirstDevice();
            }
        } else {
            // The page of exactly that name, else the first whose name differs only in case: two pages
            // whose names differ only in case each keep their own tab.
            int tab = -1;
            for (size_t i = 0; i < m_pages.size() && tab < 0; ++i)
                if (m_pages[i]->GetMapFullName() == m_context.mapFullName)
                    tab = static_cast<int>(i);
            for (size_t i = 0; i < m_pages.size() && tab < 0; ++i)
                if (strcasecmp(m_pages[i]->GetMapFullName().c_str(), m_context.mapFullName.c_str()) == 0)
                    tab = static_cast<int>(i);
            if (tab >= 0) {
                m_tabs->SetCurSel(tab);
                m_pages[static_cast<size_t>(tab)]->ApplyContext(m_context, true);
            }
        }
    }
    GetWidget()->setUpdatesEnabled(true);
    Invalidate(true);
    return true;
}

void CDlgTabMapData::CreatePages() {
    std::vector<CNetMap*> maps;
    m_mediator->GetAllMaps(maps);
    for (CNetMap* map : maps) {
        if (!map)
            continue;
        auto page = std::make_unique<CDlgMapInnerData>();
        // The page finds its map by full name, so it must know it before its window starts.
        page->mediator = m_mediator;
        page->SetMapFullName(PageDocument(*map).GetFullName());
        if (!page->CreateChild(this))
            continue;
        page->Context().mediator = m_mediator;
        page->Context().mapFullName = PageDocument(*map).GetFullName();
        page->FillDeviceList();
        page->SelectFirstDevice();
        m_tabs->InsertItem(static_cast<int>(m_pages.size()), PageDocument(*map).GetName(), page.get());
        m_pages.push_back(std::move(page));
    }
}

void CDlgTabMapData::DestroyPages() {
    // The pages first: their windows sit inside the tab control's page area.
    for (auto& page : m_pages)
        page->DestroyWindow();
    m_pages.clear();
    m_tabs.reset();
}

void CDlgTabMapData::OnDestroy() {
    CDialog::OnDestroy();
    DestroyPages();
}
