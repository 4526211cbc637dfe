#pragma once
// A drop target that serves views in the standard way and turns the drag events over any other window into
// private messages to it: 3000 enter, 3001 over, 3002 drop, 3003 drop with effects and 3004 leave. The
// message's first parameter and payload carry the dragged data (none for leave); its result is the effect,
// or for a drop the success flag.

#include "platform/ui/app/ole_drop_target.h"

#include <cstdint>

class COleDropTargetEx : public vexa::ui::COleDropTarget {
public:
    static constexpr uint32_t WM_OLE_DRAGENTER = 3000;
    static constexpr uint32_t WM_OLE_DRAGOVER = 3001;
    static constexpr uint32_t WM_OLE_DROP = 3002;
    static constexpr uint32_t WM_OLE_DROPEX = 3003;
    static constexpr uint32_t WM_OLE_DRAGLEAVE = 3004;

    COleDropTargetEx() = default;
    ~COleDropTargetEx() override = default;

    uint32_t OnDragEnter(vexa::ui::CWnd* wnd, vexa::ui::COleDataObject* data, uint32_t keyState,
                         vexa::ui::CPoint pt) override;
    uint32_t OnDragOver(vexa::ui::CWnd* wnd, vexa::ui::COleDataObject* data, uint32_t keyState,
                        vexa::ui::CPoint pt) override;
    bool OnDrop(vexa::ui::CWnd* wnd, vexa::ui::COleDataObject* data, uint32_t effect,
                vexa::ui::CPoint pt) override;
    int32_t OnDropEx(vexa::ui::CWnd* wnd, vexa::ui::COleDataObject* data, uint32_t dropDefault,
                     uint32_t dropList, vexa::ui::CPoint pt) override;
    void OnDragLeave(vexa::ui::CWnd* wnd) override;
};
