/*
 * Turns tip calls into requests and hands them to the main window as messages. The show calls
 * check the run model, fill in the fields for their form and end in Deliver, which either sends
 * the request or posts a copy. Without a main window, show and hide calls do nothing.
 */
#include "core/settings/global_tip_helper.h"

#include "core/settings/global_tip_config.h"
#include "core/settings/ov_environment.h"

#include <memory>

namespace {

// The limited run models show no tips.
bool TipsAllowed() {
    const enumOVVersionType model = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
    return model != OVVersion_Standard && model != OVVersion_Trial;
}

} // namespace

void CGlobalTipHelper::Deliver(GlobalTipRequest& request, bool post) {
    const WindowHandle main = WindowBridge::MainWindow();
    if (main == kNoWindow)
        return;
    if (!post) {
        WindowBridge::Send(main, WM_GLOBAL_TIP_SHOW, reinterpret_cast<uintptr_t>(&request), 0);
        return;
    }
    // The caller's request is gone once the call returns, so a posted message needs its own copy.
    auto owned = std::make_shared<GlobalTipRequest>(request);
    owned->posted = 1;
    // The address is taken before the pointer is moved away; inside the argument list the order of
    // evaluation would not be guaranteed.
    const uint64_t address = reinterpret_cast<uintptr_t>(owned.get());
    WindowBridge::Post(main, WM_GLOBAL_TIP_SHOW, address, 0, std::move(owned));
}

void CGlobalTipHelper::ShowGlobalTooltip(const TipPoint* point, const char* text, int number) {
    if (!TipsAllowed())
        return;
    GlobalTipRequest request;
    if (point)
        request.point = *point;
    request.second = number;
    request.text = text ? text : "";
    Deliver(request, false);
}

void CGlobalTipHelper::ShowGlobalTooltip(WindowHandle window, uint32_t controlId, const char* text, int first,
                                         int second) {
    if (!TipsAllowed())
        return;
    GlobalTipRequest request;
    request.form = 1;
    request.window = window;
    request.controlId = controlId;
    request.first = first;
    request.second = second;
    request.text = text ? text : "";
    Deliver(request, false);
}

void CGlobalTipHelper::ShowGlobalTooltip(const char* key, WindowHandle window, bool force, bool post) {
    if (!TipsAllowed())
        return;
    // A forced tip skips the tip view altogether. An unforced one is dropped when no view is
    // registered, since IsTipShowEx then answers false.
    if (!force && !CGlobalTipConfig::Instance()->IsTipShowEx(key))
        return;
    GlobalTipRequest request;
    request.form = force ? 1 : 0;
    request.window = window;
    // Only the key travels with a named tip; text stays empty, so the receiver has to find the
    // words by key.
    request.named = 1;
    request.key = key ? key : "";
    Deliver(request, post);
}

void CGlobalTipHelper::ShowGlobalTooltip(const char* key, bool force, bool post) {
    ShowGlobalTooltip(key, kNoWindow, force, post);
}

void CGlobalTipHelper::HideGlobalTooltip() {
    const WindowHandle main = WindowBridge::MainWindow();
    if (main != kNoWindow)
        WindowBridge::Send(main, WM_GLOBAL_TIP_HIDE, 0, 0);
}
