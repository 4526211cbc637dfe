/*
 * Lets code that uses the map viewer run without the viewer library, by giving inert answers:
 * null, false, 0, empty text or no action. Instance looks at the accessor stored in the default
 * object on each call, so a registration takes effect at the next lookup. An implementation
 * inherits these bodies for whatever it does not override.
 */
#include "adaptor/locator/gui_map_viewer_center.h"

bool GuiMapViewerCenter::m_sbInstImplClass = false;

GuiMapViewerCenter* GuiMapViewerCenter::Instance() {
    // Built on the first call and kept until the process ends, because the accessor that
    // SetInstance stores lives in this object.
    static GuiMapViewerCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

// Storing an accessor does not set the flag; an Instance call that finds the implementation does.
// Until then this answers false without a lookup.
bool GuiMapViewerCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

bool GuiMapViewerCenter::Init(vexa::ui::CDocTemplate*) {
    return false;
}
CNetMap* GuiMapViewerCenter::CreateNewMap(int, const char*, const char*) {
    return nullptr;
}
CNetMap* GuiMapViewerCenter::CreateNewSubMap(int, const char*, std::string&, int, CNetMapDoc*) {
    return nullptr;
}
CNetMap* GuiMapViewerCenter::SelectMap() {
    return nullptr;
}
void GuiMapViewerCenter::SelectOpenMap() {}
void GuiMapViewerCenter::DeleteMaps() {}
vexa::ui::CView* GuiMapViewerCenter::OpenMap(const char*) {
    return nullptr;
}
vexa::ui::CView* GuiMapViewerCenter::OpenMap(CNetMap*) {
    return nullptr;
}
bool GuiMapViewerCenter::CanCloseAllMaps() {
    return false;
}
void GuiMapViewerCenter::CloseAllMaps(bool) {}
vexa::ui::CWnd* GuiMapViewerCenter::GetTopologyViewByHWND(WindowHandle) {
    return nullptr;
}
// The vector is not cleared, so entries the caller had in it remain; rely on the returned count,
// not on its size.
int GuiMapViewerCenter::GetOpenTopologyView(std::vector<vexa::ui::CView*>&) {
    return 0;
}
bool GuiMapViewerCenter::IsMapModified() const {
    return false;
}
void GuiMapViewerCenter::SaveAllMaps(bool) {}
void GuiMapViewerCenter::TransformMapVersion() {}
void GuiMapViewerCenter::SetActiveMap(CTopologyBaseDoc*) {}
bool GuiMapViewerCenter::AddMapNote() {
    return false;
}
CTopologyBaseDoc* GuiMapViewerCenter::GetActiveMap() {
    return nullptr;
}
std::string GuiMapViewerCenter::GetCurDocTitle() {
    return {};
}
bool GuiMapViewerCenter::InitMiniMapMediator(MiniMapMediator*) {
    return false;
}
vexa::ui::CWnd* GuiMapViewerCenter::GetMapNoteTabDlg(vexa::ui::CWnd*) {
    return nullptr;
}
std::string GuiMapViewerCenter::GetDefaultMapFolder() {
    return {};
}
std::string GuiMapViewerCenter::GetNewMapDefaultName(int) {
    return {};
}
vexa::ui::CWnd* GuiMapViewerCenter::GetAppropriateTopoView(std::string&) {
    return nullptr;
}
// As with GetOpenTopologyView, 0 is returned and earlier entries stay in the vector.
int GuiMapViewerCenter::GetAllMappages(std::vector<std::pair<std::string, std::string>>&) {
    return 0;
}
vexa::ui::CWnd* GuiMapViewerCenter::GetMapInnerDataDlg(vexa::ui::CWnd*, INetMapMediator*) {
    return nullptr;
}
void GuiMapViewerCenter::ShowTabMapDataWnd(MapInnerDataContext&, vexa::ui::CWnd*) {}
void GuiMapViewerCenter::ShowTabMapDataWnd(INetMapMediator*, vexa::ui::CWnd*) {}
bool GuiMapViewerCenter::CreatePanZoomBar(unsigned, vexa::ui::CWnd*) {
    return false;
}
vexa::ui::CWnd* GuiMapViewerCenter::GetPanZoomBarWnd() {
    return nullptr;
}
void GuiMapViewerCenter::SetPanZoomBarMapView(CNetMap*, vexa::ui::CScrollView*) {}
void GuiMapViewerCenter::ShowDevicePropertyTip(int) {}
void GuiMapViewerCenter::ShowDevicePropertyTip(const std::string&, const std::string&, const std::string&,
                                               const vexa::ui::CPoint&, CTopologyBaseView*) {}
void GuiMapViewerCenter::SetMouseOnDevFlag(bool) {}
