/*
 * Sorts drag events by the window under the mouse. A view, or no window at all, gets the base
 * class's handling; any other window is sent a private message and its answer is returned to the
 * drag source's side as the result. No state is kept between events, so a window that needs to
 * remember the drag must do so itself.
 */
#include "guitoolkit/wndutil/ole_drop_target_ex.h"

#include "platform/ui/app/view.h"
#include "platform/ui/wnd/wnd.h"

using namespace vexa::ui;

namespace {

bool IsView(CWnd* wnd) {
    return dynamic_cast<CView*>(wnd) != nullptr;
}

// Sends the drag message with the data as first parameter and payload.
LRESULT SendDragMessage(CWnd* wnd, uint32_t message, COleDataObject* data) {
    Message msg(message, reinterpret_cast<WPARAM>(data), 0, data);
    return wnd->SendMessage(msg);
}

} // namespace

uint32_t COleDropTargetEx::OnDragEnter(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt) {
    if (!wnd || IsView(wnd))
        return COleDropTarget::OnDragEnter(wnd, data, keyState, pt);
    // The key state and point are not part of the message; the window has to obtain them itself.
    return static_cast<uint32_t>(SendDragMessage(wnd, WM_OLE_DRAGENTER, data));
}

uint32_t COleDropTargetEx::OnDragOver(CWnd* wnd, COleDataObject* data, uint32_t keyState, CPoint pt) {
    if (!wnd || IsView(wnd))
        return COleDropTarget::OnDragOver(wnd, data, keyState, pt);
    return static_cast<uint32_t>(SendDragMessage(wnd, WM_OLE_DRAGOVER, data));
}

bool COleDropTargetEx::OnDrop(CWnd* wnd, COleDataObject* data, uint32_t effect, CPoint pt) {
    if (!wnd || IsView(wnd))
        return COleDropTarget::OnDrop(wnd, data, effect, pt);
    // Any non-zero answer counts as a successful drop.
    return SendDragMessage(wnd, WM_OLE_DROP, data) != 0;
}

int32_t COleDropTargetEx::OnDropEx(CWnd* wnd, COleDataObject* data, uint32_t dropDefault, uint32_t dropList,
                                   CPoint pt) {
    if (!wnd || IsView(wnd))
        return COleDropTarget::OnDropEx(wnd, data, dropDefault, dropList, pt);
    // Neither the default effect nor the list of effects reaches the window.
    return static_cast<int32_t>(SendDragMessage(wnd, WM_OLE_DROPEX, data));
}

void COleDropTargetEx::OnDragLeave(CWnd* wnd) {
    if (!wnd || IsView(wnd)) {
        COleDropTarget::OnDragLeave(wnd);
        return;
    }
    wnd->SendMessage(WM_OLE_DRAGLEAVE, 0, 0);
}
