#pragma once
// The look of the document frame's side pane group: its splitter bar is drawn plain, then the handle
// bitmap of the group's state (7064 open, 7063 collapsed) is stretched into the handle band across the
// middle of the bar.

#include "platform/ui/gdi/types.h"

#include <QImage>

namespace vexa::ui {
class CDC;
}

class COVDockingPanePaintManager {
public:
    static constexpr uint32_t kCollapsedHandleBitmap = 7063;
    static constexpr uint32_t kOpenHandleBitmap = 7064;

    // Each handle bitmap is read from the resources when its state is first drawn; a missing one leaves
    // its handle undrawn.
    COVDockingPanePaintManager();

    void DrawSplitter(vexa::ui::CDC& dc, const vexa::ui::CRect& client, bool open) const;

private:
    const QImage& Handle(bool open) const;

    mutable QImage m_collapsed;
    mutable QImage m_open;
    mutable bool m_collapsedRead = false;
    mutable bool m_openRead = false;
};
