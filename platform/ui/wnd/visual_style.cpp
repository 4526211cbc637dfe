#include "platform/ui/wnd/visual_style.h"

namespace vexa::ui {
namespace {

bool g_styled = true; // main thread only

} // namespace

bool IsVisualStyleActive() {
    return g_styled;
}

bool SetVisualStyleActive(bool active) {
    const bool old = g_styled;
    g_styled = active;
    return old;
}

} // namespace vexa::ui
