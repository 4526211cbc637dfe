#pragma once
// Re-lays a host's controls out on each size change by their anchoring flags, but only in a direction in
// which the host's client area is larger than the minimum size. Distances are measured and applied against
// the host's client rectangle, so a framed host keeps its controls where they were put.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <vector>

namespace vexa::ui {
class CWnd;
}

class CXAutoSize {
public:
    // Anchoring flags; bit 1 wins over bit 2 and bit 4 over bit 8.
    static constexpr uint32_t MoveRight = 1;    // move with the right edge, keeping the width
    static constexpr uint32_t StretchRight = 2; // stretch to the right edge, keeping the left side
    static constexpr uint32_t MoveBottom = 4;
    static constexpr uint32_t StretchBottom = 8;

    struct Item {
        vexa::ui::CWnd* wnd = nullptr;
        uint32_t flags = 0;
        int width = 0;
        int height = 0;
        int right = 0; // host's client right minus the control's right
        int bottom = 0;
    };

    // Empties the list and remembers the host and the minimum size.
    void Init(vexa::ui::CWnd* host, const vexa::ui::CSize& minimum);
    // False for a missing control; the control's distances are taken as it stands now.
    bool AddDlgItem(int id, uint32_t flags);
    bool AddDlgItem(vexa::ui::CWnd* wnd, uint32_t flags);
    // Call from the host's size handler.
    void OnSize();
    void SetMinSize(const vexa::ui::CSize& minimum) { m_minSize = minimum; }

    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
    vexa::ui::CWnd* m_host = nullptr;
    vexa::ui::CSize m_minSize;
};
