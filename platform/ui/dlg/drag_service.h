#pragma once
// Dragging data out of a window. The stock service runs the desktop's drag loop with the text offered as
// UTF-8 plain text; a test installs its own service to record what would have been dragged. Installed
// services are borrowed; installing null restores the stock one.

#include <cstdint>
#include <string>

namespace vexa::ui {

class CWnd;

constexpr uint32_t DROPEFFECT_NONE = 0;
constexpr uint32_t DROPEFFECT_COPY = 1;
constexpr uint32_t DROPEFFECT_MOVE = 2;

struct DragRequest {
    CWnd* source = nullptr; // borrowed for the call
    std::string text;       // UTF-8
    uint32_t allowedEffects = DROPEFFECT_COPY;
};

class DragService {
public:
    virtual ~DragService() = default;
    // Runs the drag to its end and returns the effect the drop target chose (DROPEFFECT_NONE: cancelled).
    virtual uint32_t DoDragDrop(const DragRequest& request) = 0;

    static DragService& Get();
    // Returns the service installed before (null for the stock one).
    static DragService* Set(DragService* service);
};

} // namespace vexa::ui
