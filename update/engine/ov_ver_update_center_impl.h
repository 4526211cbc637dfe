#pragma once
// The update engine's facade, the only way the viewer reaches the engine. This engine stays idle: it never
// checks, downloads or installs, so it can always close and never posts a reload or restart request.
// Operations that would forward to the engine answer false until Init has run.

#include <string>

namespace vexa::ui {
class CWnd;
}

class OVVerUpdateCenterImpl {
public:
    // The single facade, made on the first call; after CleanUp the next call finds it idle again.
    static OVVerUpdateCenterImpl* Instance();

    // Starts the engine; true, also when it already runs.
    bool Init();
    // The hint window's owner; true once Init has run.
    bool InitUI(vexa::ui::CWnd* parent);
    bool StartAutoUpdate();
    bool IsCanCancel(const std::string& text);
    bool IsCanClose();
    bool CancelUpdate(bool stopAuto, bool wait);
    bool ManualUpdate(vexa::ui::CWnd* parent);
    bool ExeReloadData();
    bool ExeReboot(bool accept);
    bool MatchESUpdate(const std::string& text, int value, bool flag, const std::string& user,
                       const std::string& password, vexa::ui::CWnd* window);
    // Stops the engine and forgets the hint window's owner.
    void CleanUp();

private:
    OVVerUpdateCenterImpl() = default;
    ~OVVerUpdateCenterImpl();

    bool m_engine = false;             // Init has run
    vexa::ui::CWnd* m_hintOwner = nullptr; // borrowed
};
