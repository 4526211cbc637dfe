#pragma once
// CoreUtil's window bridge over the UI layer: sends and posts by handle, the application's main window,
// message boxes through the replaceable service, and the controls of dialogs.

#include "core/runtime/window_bridge.h"

namespace vexa::ui {
class CCmdTarget;
}

class UiWindowBridge : public IWindowBridge {
public:
    int64_t Send(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
                 std::any payload) override;
    bool Post(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
              std::any payload) override;
    WindowHandle MainWindow() override;
    bool IsWindowThread() override;
    int MessageBox(const std::string& text, const std::string& caption, uint32_t type,
                   WindowHandle owner) override;
    std::string GetControlText(const DlgControl& control) override;
    void SetControlFocus(const DlgControl& control) override;
    bool GetSelectedItemText(const DlgControl& control, std::string& text) override;
};

// A UI-layer command target as a receiver's command target (borrowed).
class CmdTargetLink : public ICmdTarget {
public:
    explicit CmdTargetLink(vexa::ui::CCmdTarget* target) : m_target(target) {}
    bool OnCmdMsg(uint32_t id, int code, void* extra, void* handlerInfo) override;

private:
    vexa::ui::CCmdTarget* m_target;
};
