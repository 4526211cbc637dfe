#include "reader/docframe/ov_docking_pane_paint_manager.h"

#include "platform/ui/app/docking_pane.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <QPixmap>

using namespace vexa::ui;

COVDockingPanePaintManager::COVDockingPanePaintManager()
    : m_collapsed(Resources::Instance().LoadBitmap(kCollapsedHandleBitmap).toImage()),
      m_open(Resources::Instance().LoadBitmap(kOpenHandleBitmap).toImage()) {}

void COVDockingPanePaintManager::DrawSplitter(CDC& dc, const CRect& client, bool open) const {
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    const QImage& handle = open ? m_open : m_collapsed;
    if (!handle.isNull())
        dc.DrawImage(handle, CDockingPaneGroup::HandleRect(client.Width(), client.Height()));
}
