#pragma once
// The viewer's feature centre. The map viewer library registers its implementation from its init function;
// until then, and for every operation the implementation leaves alone, callers get the defaults below.
// Only the operations this program calls are declared.

#include "adaptor/locator/ov_adaptor_base.h"
#include "core/runtime/window_bridge.h"

#include <string>
#include <utility>
#include <vector>

namespace vexa::ui {
class CWnd;
class CView;
class CScrollView;
class CDocTemplate;
struct CPoint;
} // namespace vexa::ui

class CNetMap;
class CNetMapDoc;
class CTopologyBaseDoc;
class CTopologyBaseView;
class MiniMapMediator;
class INetMapMediator;
class MapInnerDataContext;

class GuiMapViewerCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiMapViewerCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // Takes the map document template; false by default.
    virtual bool Init(vexa::ui::CDocTemplate* mapTemplate);
    virtual CNetMap* CreateNewMap(int kind, const char* name, const char* folder);
    virtual CNetMap* CreateNewSubMap(int kind, const char* name, std::string& path, int flag,
                                     CNetMapDoc* parent);
    virtual CNetMap* SelectMap();
    virtual void SelectOpenMap();
    virtual void DeleteMaps();
    virtual vexa::ui::CView* OpenMap(const char* path);
    virtual vexa::ui::CView* OpenMap(CNetMap* map);
    virtual bool CanCloseAllMaps();
    virtual void CloseAllMaps(bool prompt);
    virtual vexa::ui::CWnd* GetTopologyViewByHWND(WindowHandle window);
    virtual int GetOpenTopologyView(std::vector<vexa::ui::CView*>& views);
    virtual bool IsMapModified() const;
    virtual void SaveAllMaps(bool prompt);
    virtual void TransformMapVersion();
    virtual void SetActiveMap(CTopologyBaseDoc* doc);
    virtual bool AddMapNote();
    virtual CTopologyBaseDoc* GetActiveMap();
    virtual std::string GetCurDocTitle();
    virtual bool InitMiniMapMediator(MiniMapMediator* mediator);
    virtual vexa::ui::CWnd* GetMapNoteTabDlg(vexa::ui::CWnd* frame);
    virtual std::string GetDefaultMapFolder();
    virtual std::string GetNewMapDefaultName(int kind);
    virtual vexa::ui::CWnd* GetAppropriateTopoView(std::string& name);
    virtual int GetAllMappages(std::vector<std::pair<std::string, std::string>>& pages);
    virtual vexa::ui::CWnd* GetMapInnerDataDlg(vexa::ui::CWnd* parent, INetMapMediator* mediator);
    virtual void ShowTabMapDataWnd(MapInnerDataContext& context, vexa::ui::CWnd* from);
    virtual void ShowTabMapDataWnd(INetMapMediator* mediator, vexa::ui::CWnd* from);
    virtual bool CreatePanZoomBar(unsigned id, vexa::ui::CWnd* parent);
    virtual vexa::ui::CWnd* GetPanZoomBarWnd();
    virtual void SetPanZoomBarMapView(CNetMap* map, vexa::ui::CScrollView* view);
    virtual void ShowDevicePropertyTip(int show);
    virtual void ShowDevicePropertyTip(const std::string& device, const std::string& interfaceName,
                                       const std::string& propertyFile, const vexa::ui::CPoint& at,
                                       CTopologyBaseView* view);
    virtual void SetMouseOnDevFlag(bool onDevice);

protected:
    GuiMapViewerCenter() = default;
    ~GuiMapViewerCenter() override = default;
    std::string GetDllKey() const override { return "GuiMapViewer"; }

private:
    static bool m_sbInstImplClass;
};
