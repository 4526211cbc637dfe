/*
 * Paints the splitter bar in the button face colour and lays the handle image over it, keeping one
 * image for each state of the group.
 */
#include "reader/docframe/ov_docking_pane_paint_manager.h"

#include "platform/ui/app/docking_pane.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <QPixmap>

using namespace vexa::ui;

COVDockingPanePaintManager::COVDockingPanePaintManager() = default;

const QImage& COVDockingPanePaintManager::Handle(bool open) const {
    QImage& image = open ? m_open : m_collapsed;
    bool& read = open ? m_openRead : m_collapsedRead;
    if (!read) {
        // Marked as read before loading, so a bitmap that is missing is looked up once and not
        // again at each paint.
        read = true;
        image = Resources::Instance().LoadBitmap(open ? kOpenHandleBitmap : kCollapsedHandleBitmap).toImage();
    }
    return image;
}

void COVDockingPanePaintManager::DrawSplitter(CDC& dc, const CRect& client, bool open) const {
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    const QImage& handle = Handle(open);
    if (!handle.isNull())
        dc.DrawImage(handle, CDockingPaneGroup::HandleRect(client.Width(), client.Height()));
}
