/*
 * Routes property-grid notices to member-function handlers and runs the refill of a grid.
 * PropertyModified and OnLButtonDown take the id from the object behind the notice, look it up
 * with FindEntry and call the stored member pointer on this page. ShowProperty drives the derived
 * page's two hooks around one grid update. The docking pane title is static, so all pages share
 * it, and constructing a page sets it back to the default.
 */
#include "guitoolkit/propgrid/base_property.h"

#include "platform/ui/app/win_app.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/message.h"

using namespace vexa::ui;

std::string CBaseProperty::m_strDockingPaneTitle;

namespace {

// An entry with code 0 and id 0 still counts as real if it carries a handler or a nonzero nSig;
// nReserved is not looked at.
bool IsEnd(const PROPERTY_MSGMAP_ENTRY& e) {
    return e.nCode == 0 && e.nID == 0 && e.nSig == 0 && !e.pfnItem && !e.pfnButton;
}

} // namespace

CBaseProperty::CBaseProperty() {
    m_strDockingPaneTitle = "Properties";
}

CBaseProperty::~CBaseProperty() = default;

const PROPERTY_MSGMAP* CBaseProperty::GetThisMessageMap() {
    // The root table holds only the end marker, and its null base pointer is what ends FindEntry's
    // walk.
    static const PROPERTY_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const PROPERTY_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const PROPERTY_MSGMAP* CBaseProperty::GetMessageMap() const {
    return GetThisMessageMap();
}

const PROPERTY_MSGMAP_ENTRY* CBaseProperty::FindEntry(uint32_t code, uint32_t id) const {
    // GetMessageMap is virtual, so the walk starts at the most derived table.
    for (const PROPERTY_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const PROPERTY_MSGMAP_ENTRY* e = map->lpEntries; e && !IsEnd(*e); ++e)
            if (e->nCode == code && e->nID == id)
                return e;
    return nullptr;
}

bool CBaseProperty::PropertyModified(uint32_t code, CXTPPropertyGridItem* item) {
    if (!item)
        return false;
    const PROPERTY_MSGMAP_ENTRY* entry = FindEntry(code, item->GetID());
    // A button entry has a null pfnItem and gives false here; the search does not go on to a base
    // table for an item entry with the same pair.
    return entry && entry->pfnItem && (this->*entry->pfnItem)(item) != 0;
}

LRESULT CBaseProperty::OnLButtonDown(uint32_t code, CButton* button) {
    if (!button)
        return 0;
    const PROPERTY_MSGMAP_ENTRY* entry = FindEntry(code, button->GetDlgCtrlID());
    return entry && entry->pfnButton ? (this->*entry->pfnButton)(button) : 0;
}

LRESULT CBaseProperty::SelectionChanged(uint32_t, CXTPPropertyGridItem*) {
    return 1;
}

void CBaseProperty::ShowProperty(CXTPPropertyGrid* grid, bool flag) {
    if (!grid)
        return;
    grid->BeginWaitCursor();
    OnPrepareProperty();
    grid->BeginUpdate(m_updateContext, true);
    OnFillProperty(grid, flag);
    grid->EndUpdate(m_updateContext);
    grid->EndWaitCursor();
    grid->ShowHelp(m_bShowHelp);
    if (m_pSelectItem)
        m_pSelectItem->Select();
}

void CBaseProperty::SetTitle(const std::string& title) {
    CWinApp* app = CWinApp::Get();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->IsWindow())
        return;
    // wParam borrows the caller's buffer, so a receiver that keeps the text must copy it.
    Message msg(WM_PROPERTY_TITLE, reinterpret_cast<WPARAM>(title.c_str()), 0, title);
    main->SendMessage(msg);
}

bool CBaseProperty::LoadTitleString() {
    m_strDockingPaneTitle = "Properties";
    return true;
}
