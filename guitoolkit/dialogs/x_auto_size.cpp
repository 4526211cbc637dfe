/*
 * Keeps controls anchored while their host is resized. Init sets the host and empties the list,
 * AddDlgItem then records each control's size and its distances to the client area's right and
 * bottom edges, and OnSize rebuilds the rectangles from those records. Init has to come first,
 * since adding fails without a host.
 */
#include "guitoolkit/dialogs/x_auto_size.h"

#include "platform/ui/wnd/wnd.h"

using namespace vexa::ui;

namespace {

CRect RectInHost(CWnd* host, CWnd* wnd) {
    CRect rc = wnd->GetWindowRect();
    host->ScreenToClient(rc);
    return rc;
}

} // namespace

void CXAutoSize::Init(CWnd* host, const CSize& minimum) {
    m_items.clear();
    m_host = host;
    m_minSize = minimum;
}

bool CXAutoSize::AddDlgItem(int id, uint32_t flags) {
    // Without a host the control is null, and the other overload answers false.
    return AddDlgItem(m_host ? m_host->GetDlgItem(static_cast<uint32_t>(id)) : nullptr, flags);
}

bool CXAutoSize::AddDlgItem(CWnd* wnd, uint32_t flags) {
    if (!wnd || !wnd->IsWindow() || !m_host)
        return false;
    const CRect rc = RectInHost(m_host, wnd);
    const CRect client = m_host->GetClientRect();
    m_items.push_back(
        {wnd, flags, rc.Width(), rc.Height(), client.right - rc.right, client.bottom - rc.bottom});
    return true;
}

void CXAutoSize::OnSize() {
    if (!m_host)
        return;
    const CRect client = m_host->GetClientRect();
    // The comparison is strict: at exactly the minimum, or below it, controls keep their current
    // place in this direction.
    const bool widthGrows = m_minSize.cx < client.Width();
    const bool heightGrows = m_minSize.cy < client.Height();
    // The window pointers are not owned; the objects must outlive this list, even once their
    // windows are gone.
    for (const Item& item : m_items) {
        if (!item.wnd->IsWindow())
            continue;
        CRect rc = RectInHost(m_host, item.wnd);
        if (widthGrows) {
            if (item.flags & MoveRight) {
                // With a client width of 400, a control from 300 to 380 is recorded with width 80
                // and distance 20; at width 500 it moves to 400 to 480.
                rc.right = client.Width() - item.right;
                rc.left = rc.right - item.width;
            } else if (item.flags & StretchRight) {
                rc.right = client.Width() - item.right;
            }
        }
        if (heightGrows) {
            if (item.flags & MoveBottom) {
                rc.bottom = client.Height() - item.bottom;
                rc.top = rc.bottom - item.height;
            } else if (item.flags & StretchBottom) {
                rc.bottom = client.Height() - item.bottom;
            }
        }
        item.wnd->MoveWindow(rc, true);
    }
}
