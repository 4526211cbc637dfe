#pragma once

#include <memory>
#include <string>

namespace vexa::ui {
class CWnd;
}

class CVerUpdateFacade;
class CDlgVerUpdateHint;
struct CVerUpdateOptions;

// The update engine as the viewer sees it: one process-wide facade, called on the main thread.
// The engine talks back to the viewer only through 0xB400 (restart) and 0xB401 (reload) posted to
// the window InitUI was given.
class OVVerUpdateCenterImpl {
public:
    static OVVerUpdateCenterImpl* Instance();
    ~OVVerUpdateCenterImpl();

    // Creates the engine and starts its worker thread; true also when it exists.
    bool Init();
    // The hint window (hidden) owned by parent, subscribed to the engine; parent is also the
    // window the engine's requests go to. Init must have run.
    bool InitUI(vexa::ui::CWnd* parent);
    bool StartAutoUpdate();
    bool IsCanCancel(const std::string& text);
    bool IsCanClose();
    bool CancelUpdate(bool stopAuto, bool wait);
    bool ManualUpdate(vexa::ui::CWnd* parent);
    bool ExeReloadData();
    bool ExeReboot(bool accept);
    bool MatchESUpdate(const std::string& text, int value, bool flag, const std::string& text2,
                       const std::string& text3, vexa::ui::CWnd* window);
    // Deletes the engine (stopping its thread), then the hint window.
    void CleanUp();

    // The engine, null before Init.
    CVerUpdateFacade* GetEngine() const { return m_engine.get(); }
    CDlgVerUpdateHint* GetHintWindow() const { return m_hint.get(); }
    // Init with these options in place of the production ones (tests).
    bool InitWith(const CVerUpdateOptions& options);

private:
    OVVerUpdateCenterImpl();

    std::unique_ptr<CVerUpdateFacade> m_engine;
    std::unique_ptr<CDlgVerUpdateHint> m_hint;
};
