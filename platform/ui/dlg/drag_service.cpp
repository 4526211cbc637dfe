/*
 * Offers text to other windows through Qt's drag loop and decides which service callers reach. Get
 * returns the installed service, or a stock one built on first use. The stock DoDragDrop turns the
 * allowed effects into Qt actions, blocks until the drop, and maps the chosen action back.
 */
#include "platform/ui/dlg/drag_service.h"

#include "platform/ui/wnd/wnd.h"

#include <QDrag>
#include <QMimeData>

namespace vexa::ui {
namespace {

class StockDrag : public DragService {
public:
    uint32_t DoDragDrop(const DragRequest& request) override {
        if (!request.source || !request.source->IsWindow())
            return DROPEFFECT_NONE;
        auto* drag = new QDrag(request.source->GetWidget());
        auto* mime = new QMimeData;
        mime->setText(QString::fromUtf8(request.text.data(), static_cast<qsizetype>(request.text.size())));
        // The drag takes ownership of the mime data and Qt deletes the drag after the operation,
        // so neither is freed here.
        drag->setMimeData(mime);
        Qt::DropActions actions;
        if (request.allowedEffects & DROPEFFECT_COPY)
            actions |= Qt::CopyAction;
        if (request.allowedEffects & DROPEFFECT_MOVE)
            actions |= Qt::MoveAction;
        switch (drag->exec(actions)) {
        case Qt::CopyAction:
            return DROPEFFECT_COPY;
        case Qt::MoveAction:
            return DROPEFFECT_MOVE;
        default:
            return DROPEFFECT_NONE;
        }
    }
};

DragService* g_installed = nullptr; // main thread only

} // namespace

DragService& DragService::Get() {
    static StockDrag stock;
    return g_installed ? *g_installed : stock;
}

DragService* DragService::Set(DragService* service) {
    DragService* old = g_installed;
    g_installed = service;
    return old;
}

} // namespace vexa::ui
