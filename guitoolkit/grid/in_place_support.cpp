/*
 * Carries an editor's result to the grid and ties the editor's lifetime to that of its widget.
 */
#include "guitoolkit/grid/in_place_support.h"

#include "guitoolkit/grid/grid_types.h"
#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QWidget>

namespace ui = vexa::ui;

namespace inplace {

void SendEndEdit(ui::CWnd& editor, int row, int col, uint32_t lastKey, const std::string& text) {
    ui::CWnd* grid = editor.GetParent();
    if (!grid)
        return;
    // The notice lives on the stack, so it is valid only until SendMessage returns.
    GV_EDITNOTIFY notify;
    notify.hdr.hwndFrom = editor.GetSafeHwnd();
    notify.hdr.idFrom = editor.GetDlgCtrlID();
    notify.hdr.code = LVN_ENDLABELEDIT;
    notify.iRow = row;
    notify.iColumn = col;
    notify.nLastKey = lastKey;
    notify.strText = text;
    ui::Message msg(ui::WM_NOTIFY, editor.GetDlgCtrlID(), 0, notify);
    grid->SendMessage(msg);
}

void ConnectGone(ui::CWnd& wnd, std::weak_ptr<void> token, void (*del)(void*)) {
    if (!wnd.GetWidget())
        return;
    // The queued call runs later from the event loop, outside the widget's destruction. The weak
    // token has expired if the editor was deleted first, and then nothing is deleted twice.
    QObject::connect(
        wnd.GetWidget(), &QObject::destroyed, QCoreApplication::instance(),
        [token, del] {
            if (std::shared_ptr<void> alive = token.lock())
                del(alive.get());
        },
        Qt::QueuedConnection);
}

} // namespace inplace
