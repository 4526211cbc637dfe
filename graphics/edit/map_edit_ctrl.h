#pragma once
// The edit controller a page view holds. The view forwards its left button down, mouse move, left button
// up, right button down and capture changes with the message's flags (MK_SHIFT 4, MK_CONTROL 8) and client
// point, and before each mouse move without a drag sets the hit object to the page's pass component under
// the cursor. Edit mode turns them into selection, dragging, resizing, rotating and vertex editing, records
// every completed drag as one undo step and grows the page when something is dragged beyond it; create
// mode hands them to the creation handlers.
//
// Messages sent to the container (SendMessage): WM_SETCURSOR at every press and move in edit mode; 0x43F
// when the page changed; 0x609 with a NoteDrop record when a drag of a note ended; 0x60A (note, anchor key)
// before it when a link anchor was dropped; 0x682, 0x683 and 0x607 (new component) from create mode.

#include "graphics/edit/base_edit_control.h"

#include <string>
#include <vector>

class CCompSwitch;
class CCompTextMirel;

class CMapEditCtrl : public CBaseEditControl {
public:
    // wParam of message 0x609.
    struct NoteDrop {
        CCompTextMirel* note;
        CCompBase* target; // the component under the mouse at the release, or null
        int32_t x, y;      // the release client point
    };

    CMapEditCtrl();
    ~CMapEditCtrl() override;

    // ---- forwarded by the view
    void OnLButtonDown(unsigned flags, vexa::ui::CPoint point);
    void OnMouseMove(unsigned flags, vexa::ui::CPoint point);
    void OnLButtonUp(unsigned flags, vexa::ui::CPoint point);
    void OnRButtonDown(unsigned flags, vexa::ui::CPoint point);
    void OnCaptureChanged(vexa::ui::CWnd*) { m_bDragging = 0; }
    void LabelSizeToContent() {}

    // ---- undo recording
    // A group with children is recorded as one executed step; an empty one is deleted; null is ignored.
    void AddMultiCmdToUndoList(CXCmdMultiple* group);
    // Grows the page to cover the rectangle (page units at zoom 1.0), recording the size change in the group;
    // answers the content offset.
    vexa::ui::CSize AdjustMapSize(CXCmdMultiple* group, const vexa::ui::CRect& rect);
    vexa::ui::CSize AdjustMapSize(CXCmdMultiple* group, CCompBase* comp);
    void CreateAddCmd(CXCmdMultiple* group, CCompBase* comp);
    void CreateDev(CXCmdMultiple* group, CCompBase* comp);
    void HandleLayoutMove(CCompBase* comp, CXCmdMultiple* group, double dx, double dy, double zoom);

    // ---- selection and label operations
    void SelectObjectsofSameType();
    void ShowDeviceLables(int valueType, bool show);
    void ShowObjectLables(bool show);
    void ShowObjectName(int baseType);
    void SwitchLabel(bool show);
    void GetAllDevices(std::vector<std::string>& out, bool a, bool b, bool c, bool d);
    void GetAllRouters(std::vector<std::string>& out);
    void GetAllIosSwitch(std::vector<std::string>& out);
    void GetAllSwitches(std::vector<std::string>& out);

private:
    void JudgeCursorType(vexa::ui::CPoint point);
    void HandleEditLButtonDown(unsigned flags, vexa::ui::CPoint point);
    void HandleEditMouseMove(unsigned flags, vexa::ui::CPoint point);
    void HandleEditLButtonUp(unsigned flags, vexa::ui::CPoint point);
    void HandleEditRButtonDown(unsigned flags, vexa::ui::CPoint point);
    void HandleBrowseLButtonDown(unsigned flags, vexa::ui::CPoint point);
    void HandleBrowseMouseMove(unsigned flags, vexa::ui::CPoint point);
    void HandleBrowseLButtonUp(unsigned, vexa::ui::CPoint) {}
    void AdjustSwitchPortLink(CCompBase* port, int oldSide, int oldIndex, int newSide, int newIndex);
    void AddMoveCmdToMulti(CXCmdMultiple* group);
    void AdjustMapSize_MoveSwitch(CXCmdMultiple* group, CCompSwitch* sw);

    // Steps of the edit-mode handlers (map_edit_ctrl_*.cpp).
    void SendSetCursor();
    vexa::ui::CPoint PagePoint(vexa::ui::CPoint client) const;
    void RubberBandSelect(vexa::ui::CPoint point);
    void SelectSameType(CCompBase* hit, bool sameSymbolForDevices, bool visibleOnly);
    void StartDragOf(CDrawObject* hit, bool backup);
    void AddAndMakeStandard(CDrawObject* hit);
    void DragSelection(vexa::ui::CDC* dc, int dx, int dy);
    void DragSingle(vexa::ui::CDC* dc, vexa::ui::CPoint point, int dx, int dy);
    void SlideLinkLabel(CCompBase* label, CCompBase* link, bool atStart, vexa::ui::CPoint point);
    // False when the release ended the gesture on its own (a Ctrl-click).
    bool ReleaseSelection(unsigned flags, vexa::ui::CPoint point, int dx, int dy, CXCmdMultiple* group);
    void ReleaseSingle(vexa::ui::CPoint point, int dx, int dy, CXCmdMultiple* group);
    bool ReleaseNote(CCompBase* s, vexa::ui::CPoint point);
    void DropSwitchPort(CCompBase* port, vexa::ui::CPoint point, CXCmdMultiple* group);

    // The press of the running gesture took a text box's link point: the drag moves that point and the
    // release links it, wherever the box's own handle lies meanwhile.
    bool m_bDragLinkPoint = false;
};
