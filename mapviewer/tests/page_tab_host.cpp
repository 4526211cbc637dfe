/*
 * Keeps a set of pages, each a map with its own view, on a tab strip, and lets tests read back
 * what was asked of it. LoadMaps fills the map list, the view list and the strip in step, so one
 * tab index selects the same page in all three. Saving only logs an event and returns a preset
 * result. A document must bind the host as its mediator before opening.
 */
#include "mapviewer/tests/page_tab_host.h"

#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using vexa::ui::CRect;

namespace viewer_test {

// ---- the page host

PageTabHost::PageTabHost() = default;

// Runs while the strip and the maps still exist, since members are destroyed only after this body.
PageTabHost::~PageTabHost() {
    for (auto& v : m_views)
        if (v->IsWindow())
            v->DestroyWindow();
}

int PageTabHost::OnCreate() {
    return m_tabs.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(), this, 100000) ? 0 : -1;
}

void PageTabHost::OnSize(uint32_t type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_tabs.IsWindow())
        m_tabs.MoveWindow(CRect(0, 0, cx, cy));
}

void PageTabHost::GetAllMaps(std::vector<CNetMap*>& maps) {
    maps.clear();
    for (auto& m : m_maps)
        maps.push_back(m.get());
}

void PageTabHost::GetAllViews(std::vector<vexa::ui::CWnd*>& views) {
    views.clear();
    for (auto& v : m_views)
        views.push_back(v.get());
}

bool PageTabHost::IsModified() {
    return std::any_of(m_maps.begin(), m_maps.end(), [](auto& m) { return m->IsModified(); });
}

bool PageTabHost::IsOutOfRecentList() {
    return m_maps.empty();
}

CNetMap* PageTabHost::GetActiveMap() {
    const int sel = m_tabs.IsWindow() ? m_tabs.GetCurSel() : -1;
    // With no strip or no selection sel is -1, which must be ruled out before the cast to size_t.
    return sel >= 0 && size_t(sel) < m_maps.size() ? m_maps[sel].get() : nullptr;
}

vexa::ui::CWnd* PageTabHost::GetActiveView() {
    const int sel = m_tabs.IsWindow() ? m_tabs.GetCurSel() : -1;
    return sel >= 0 && size_t(sel) < m_views.size() ? m_views[sel].get() : nullptr;
}

bool PageTabHost::SaveMaps(bool) {
    events.push_back("save");
    return saveResult;
}

bool PageTabHost::LoadMaps(std::vector<std::string>& files) {
    loadedFiles = files;
    if (files.empty())
        return false;
    std::vector<std::unique_ptr<CNetMap>> loaded;
    for (const std::string& path : files) {
        auto map = std::make_unique<CNetMap>();
        map->SetFullName(path);
        // A file whose head fails to load is skipped; the load fails only if none is left.
        if (!map->LoadHead())
            continue;
        map->SetName(CNetMap::ExtractNameFromFullPath(path));
        if (map->GetStatus() == vexa::docengine::Document::kHeadLoaded) {
            map->Load();
            map->AddDefaultMapNote();
            // Cleared last, so that loading and adding the note do not make IsModified report a
            // change.
            map->SetModified(false);
        }
        loaded.push_back(std::move(map));
    }
    if (loaded.empty())
        return false;
    // Pages with equal ids keep their file order: ids 7, 3, 3 for files a, b, c give tabs b, c, a.
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](auto& a, auto& b) { return a->GetPageGuid() < b->GetPageGuid(); });
    for (auto& map : loaded) {
        auto view = std::make_unique<CTopologyBaseView>();
        view->SetNetMap(map.get());
        GetDocument()->AddView(view.get());
        // The list grows only after creation, so ids run 0xE901, 0xE902 and so on.
        if (!view->Create(&m_tabs, CRect(), 0xE901 + static_cast<uint32_t>(m_views.size()),
                          vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE))
            return false;
        map->SetParentWnd(view.get());
        m_tabs.InsertItem(m_tabs.GetItemCount(), map->GetName(), view.get());
        m_views.push_back(std::move(view));
        m_maps.push_back(std::move(map));
    }
    m_tabs.SetCurSel(0);
    return true;
}

void PageTabHost::DetachViews() {
    bool emptied = true;
    // Checked before the views are hidden; one page with components, monitoring or a parent window
    // gives "kept", and no pages at all gives "emptied".
    for (auto& m : m_maps)
        emptied = emptied && m->GetComponentList().empty() && !m->IsMonitoring() && !m->GetParentWnd();
    events.push_back(std::string("detach: folder ") + (fs::exists(watchFolder) ? "present" : "gone") +
                     ", pages " + (emptied ? "emptied" : "kept"));
    for (auto& v : m_views) {
        v->ShowWindow(vexa::ui::SW_HIDE);
        if (v->GetDocument())
            v->GetDocument()->RemoveView(v.get());
    }
}

void PageTabHost::SetActiveMapIndex(int index) {
    if (index >= 0 && size_t(index) < m_views.size())
        m_tabs.SetCurSel(index);
}

bool TestMapDoc::OnOpenDocument(const std::string& path) {
    // The mediator becomes null if there is no view or the first one is not a host.
    SetNetMapMediator(GetViews().empty() ? nullptr : dynamic_cast<INetMapMediator*>(GetViews().front()));
    return CTopologyBaseDoc::OnOpenDocument(path);
}

} // namespace viewer_test
