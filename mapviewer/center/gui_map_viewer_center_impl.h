#pragma once
// This library's implementation of the viewer's feature centre: the open dialog and the open path of map
// packages, default names of new maps, and the one pan-and-zoom bar of the program. InitGuiMapViewer
// registers it with the service locator; the program reaches it only through GuiMapViewerCenter.

#include "adaptor/locator/gui_map_viewer_center.h"

#include <memory>
#include <string>
#include <vector>

class CDlgMapDeviceTip;
class CDlgMapNoteTab;
class CPanZoomBar;

class GuiMapViewerCenterImpl : public GuiMapViewerCenter {
public:
    static GuiMapViewerCenterImpl* Instance();
    // Deletes the bar; the singleton itself stays until the process ends.
    static void Destroy();

    bool Cleanup() override { return true; }
    // Keeps the map document template.
    bool Init(vexa::ui::CDocTemplate* mapTemplate) override;
    // The open dialog, then OpenMap with the chosen file; the chosen file's folder becomes the next start.
    void SelectOpenMap() override;
    // Opens (or activates) the package and answers the active page view of its document, or null.
    vexa::ui::CView* OpenMap(const char* path) override;
    vexa::ui::CView* OpenMap(CNetMap* map) override;
    // "Vexa" (kind 1) or "L2 Map" followed by one more than the largest number of an open document so named.
    std::string GetNewMapDefaultName(int kind) override;

    // ---- map data: the Map Data pane and the device data browser
    // A new pane for the document's page host as a child of parent, or null when its window fails; the
    // caller owns it.
    vexa::ui::CWnd* GetMapInnerDataDlg(vexa::ui::CWnd* parent, INetMapMediator* mediator) override;
    // Run the browser modally and return when the user closes it.
    void ShowTabMapDataWnd(MapInnerDataContext& context, vexa::ui::CWnd* from) override;
    void ShowTabMapDataWnd(INetMapMediator* mediator, vexa::ui::CWnd* from) override;

    bool CreatePanZoomBar(unsigned id, vexa::ui::CWnd* parent) override;
    vexa::ui::CWnd* GetPanZoomBarWnd() override;
    void SetPanZoomBarMapView(CNetMap* map, vexa::ui::CScrollView* view) override;
    CPanZoomBar* GetPanZoomBar() const { return m_pPanZoomBar.get(); }
    // Repaints the bar; the second also recomputes it first.
    void UpdatePanZoomBar();
    void OnBrowseMovePanZoomBar();

    // ---- map notes
    // A note window made as a child of the frame; null (nothing kept) when it cannot be made. The centre
    // keeps every note window it made and lets go of those whose window is gone.
    vexa::ui::CWnd* GetMapNoteTabDlg(vexa::ui::CWnd* frame) override;

    // ---- the device tip: made on the first show, owned here; before that the calls change nothing
    void ShowDevicePropertyTip(int show) override;
    void ShowDevicePropertyTip(const std::string& device, const std::string& interfaceName,
                               const std::string& propertyFile, const vexa::ui::CPoint& at,
                               CTopologyBaseView* view) override;
    void SetMouseOnDevFlag(bool onDevice) override;
    CDlgMapDeviceTip* GetDeviceTip() const { return m_pDeviceTip.get(); }

    // The application's main window, or null.
    static vexa::ui::CWnd* GetMainWnd();
    vexa::ui::CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

private:
    GuiMapViewerCenterImpl();
    ~GuiMapViewerCenterImpl() override;

    vexa::ui::CDocTemplate* m_pDocTemplate = nullptr; // borrowed from the program
    std::unique_ptr<CPanZoomBar> m_pPanZoomBar;
    std::vector<std::unique_ptr<CDlgMapNoteTab>> m_noteWindows; // map notes
    std::unique_ptr<CDlgMapDeviceTip> m_pDeviceTip;               // device tip
};
