#pragma once
// A scripted drag service: records every drag it is asked for and answers from a queue (unscripted:
// DROPEFFECT_COPY). Installed while it lives; the service installed before comes back after.

#include "platform/ui/dlg/drag_service.h"

#include <deque>
#include <vector>

namespace vexa::ui::testing {

class ScriptedDrag : public DragService {
public:
    ScriptedDrag() : m_prev(DragService::Set(this)) {}
    ~ScriptedDrag() override { DragService::Set(m_prev); }
    ScriptedDrag(const ScriptedDrag&) = delete;
    ScriptedDrag& operator=(const ScriptedDrag&) = delete;

    uint32_t DoDragDrop(const DragRequest& request) override {
        asked.push_back(request);
        asked.back().source = nullptr;
        if (answers.empty())
            return DROPEFFECT_COPY;
        const uint32_t effect = answers.front();
        answers.pop_front();
        return effect;
    }

    std::deque<uint32_t> answers;
    std::vector<DragRequest> asked; // source cleared: the window may be gone when the test reads it

private:
    DragService* m_prev;
};

} // namespace vexa::ui::testing
