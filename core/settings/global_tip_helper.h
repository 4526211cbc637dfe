#pragma once
// Hints near the mouse or a control. The core library does not draw them: a request goes to the main
// window as message 0x480 (0x481 hides the tip), and the host's tip pane shows it.
//
// The request travels in wParam (as its address), lParam 0. A sent request lives on the sender's stack and
// is valid only during the call. A posted one is owned by the message as its payload (a
// std::shared_ptr<GlobalTipRequest>), so it is freed once whether the window handles it, ignores it or is
// gone.

#include "core/runtime/window_bridge.h"

#include <cstdint>
#include <string>

constexpr uint32_t WM_GLOBAL_TIP_SHOW = 0x480; // WM_USER + 128
constexpr uint32_t WM_GLOBAL_TIP_HIDE = 0x481;

struct TipPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The ten fields of a request, in their order; point, window, text and key are held by value.
struct GlobalTipRequest {
    int32_t form = 0; // 1 at a control or for a forced named tip
    TipPoint point;   // screen point of the point form
    WindowHandle window = kNoWindow;
    uint32_t controlId = 0;
    int32_t first = 0;
    int32_t second = 0;
    std::string text;
    int32_t named = 0;
    std::string key;
    int32_t posted = 0;

    // The request a 0x480 message carries.
    static const GlobalTipRequest* FromWParam(uint64_t wParam) {
        return reinterpret_cast<const GlobalTipRequest*>(static_cast<uintptr_t>(wParam));
    }
};

class CGlobalTipHelper {
public:
    // At a screen point (null: the origin).
    static void ShowGlobalTooltip(const TipPoint* point, const char* text, int number);
    // At a control of a window.
    static void ShowGlobalTooltip(WindowHandle window, uint32_t controlId, const char* text, int first,
                                  int second);
    // A named tip of the tip table; unless forced, only when the tip view allows the key. With post the
    // call returns at once.
    static void ShowGlobalTooltip(const char* key, WindowHandle window, bool force, bool post);
    static void ShowGlobalTooltip(const char* key, bool force, bool post);
    // Sent in every run model.
    static void HideGlobalTooltip();

private:
    static void Deliver(GlobalTipRequest& request, bool post);
};
