/*
 * Keeps one process-wide pointer to the registered bridge and forwards the free functions to it.
 * Each wrapper loads the pointer once into a local, so unregistering from another thread cannot
 * turn it null between the test and the call. The pointer does not own the bridge, so the
 * implementation must outlive any call still running through it.
 */
#include "core/runtime/window_bridge.h"

#include <atomic>

namespace {
std::atomic<IWindowBridge*> g_bridge{nullptr};
}

void SetWindowBridge(IWindowBridge* bridge) {
    g_bridge.store(bridge);
}

IWindowBridge* GetWindowBridge() {
    return g_bridge.load();
}

namespace WindowBridge {

int64_t Send(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam, std::any payload) {
    IWindowBridge* b = GetWindowBridge();
    return b ? b->Send(target, message, wParam, lParam, std::move(payload)) : 0;
}

bool Post(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam, std::any payload) {
    IWindowBridge* b = GetWindowBridge();
    return b ? b->Post(target, message, wParam, lParam, std::move(payload)) : false;
}

WindowHandle MainWindow() {
    IWindowBridge* b = GetWindowBridge();
    return b ? b->MainWindow() : kNoWindow;
}

bool IsWindowThread() {
    IWindowBridge* b = GetWindowBridge();
    // Without a bridge no thread counts as the window thread.
    return b && b->IsWindowThread();
}

int MessageBox(const std::string& text, const std::string& caption, uint32_t type, WindowHandle owner) {
    IWindowBridge* b = GetWindowBridge();
    return b ? b->MessageBox(text, caption, type, owner) : 0;
}

std::string GetControlText(const DlgControl& control) {
    IWindowBridge* b = GetWindowBridge();
    return b ? b->GetControlText(control) : std::string();
}

void SetControlFocus(const DlgControl& control) {
    if (IWindowBridge* b = GetWindowBridge())
        b->SetControlFocus(control);
}

bool GetSelectedItemText(const DlgControl& control, std::string& text) {
    IWindowBridge* b = GetWindowBridge();
    // The caller's text stays as it was when no bridge is registered.
    return b && b->GetSelectedItemText(control, text);
}

} // namespace WindowBridge
