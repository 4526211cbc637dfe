/*
 * Keeps command handlers and update handlers in separate tables and dispatches by id. An exact id
 * is tried before the ranges, and ranges are tried in the order they were added, so the first
 * match wins where they overlap. Registering an id again replaces its handler.
 */
#include "platform/ui/wnd/cmd_target.h"

namespace vexa::ui {

void CCmdTarget::OnCommandId(uint32_t id, std::function<void()> handler) {
    // Wraps the handler to drop the id, so single commands and ranges share one handler type.
    m_handlers[id] = [h = std::move(handler)](uint32_t) { h(); };
}

void CCmdTarget::OnCommandRange(uint32_t first, uint32_t last, Handler handler) {
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommand(uint32_t id, UpdateHandler handler) {
    m_updates[id] = std::move(handler);
}

void CCmdTarget::OnUpdateCommandRange(uint32_t first, uint32_t last, UpdateHandler handler) {
    m_updateRanges.push_back({first, last, std::move(handler)});
}

bool CCmdTarget::HasCommand(uint32_t id) const {
    if (m_handlers.count(id))
        return true;
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CCmdTarget::OnCmdMsg(uint32_t id) {
    if (auto it = m_handlers.find(id); it != m_handlers.end()) {
        Handler h = it->second; // the handler may rebind its own id
        h(id);
        return true;
    }
    for (const Range& r : m_ranges) {
        if (id >= r.first && id <= r.last) {
            // Copied because the handler may register another range, and growing the vector would
            // invalidate r.
            Handler h = r.handler;
            h(id);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdMsg(CCmdUI& ui) {
    if (auto it = m_updates.find(ui.m_nID); it != m_updates.end()) {
        it->second(ui);
        ui.MarkHandled();
        return true;
    }
    for (const UpdateRange& r : m_updateRanges) {
        if (ui.m_nID >= r.first && ui.m_nID <= r.last) {
            r.handler(ui);
            ui.MarkHandled();
            return true;
        }
    }
    // A command with a handler but no update handler is enabled by default.
    if (HasCommand(ui.m_nID)) {
        ui.Enable(true);
        return true;
    }
    return false;
}

} // namespace vexa::ui
