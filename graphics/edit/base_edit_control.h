#pragma once
// The edit controller behind one view of a map page (map mode) or of one symbol being drawn (symbol
// mode). It owns the selection, the tracker around it, the drawing context new components take their pen
// and fill from, and the view's undo list; it carries out the edits that work on the selection as a whole
// (select all, invert, by rectangle, one object; move, align, same size, even spacing, centring, drawing
// order, delete) and repaints what they changed by invalidating the container window. Its protected mouse
// handlers create components in create mode; CMapEditCtrl maps the view's mouse messages onto all of it.
//
// Mode (GetType): 0 create, 1 edit, 2 browse. Sub type in edit mode: 0 nothing selected, 1 several, 2 one
// object; in create mode the type code of the component to create.

#include "graphics/command/x_commands_controler.h"
#include "graphics/drawtool/draw_context.h"
#include "graphics/edit/tracker_ex.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCompBase;
class CDrawObject;
class CNetMap;
class CSymbol;
class CXCmdMove;
class CXCmdMultiple;
class ICmdObserver;

namespace vexa::ui {
class CDC;
class CScrollView;
class CWnd;
class DragSurface;
} // namespace vexa::ui

class CBaseEditControl {
public:
    using SelectList = std::vector<CDrawObject*>;

    CBaseEditControl();
    virtual ~CBaseEditControl();
    CBaseEditControl(const CBaseEditControl&) = delete;
    CBaseEditControl& operator=(const CBaseEditControl&) = delete;

    // ---- binding and settings
    void SetNetMap(CNetMap* map);
    void SetSymbol(CSymbol* symbol);
    CNetMap* GetNetMap() const { return m_pNetMap; }
    void SetContainer(vexa::ui::CWnd* container) { m_pContainer = container; }
    vexa::ui::CWnd* GetContainer() const { return m_pContainer; }
    // The folder of the page (with its trailing separator); pictures chosen for new components go there.
    void SetMapPath(const char* path);
    const char* GetMapPath() const { return m_szMapPath.c_str(); }
    // 0 also sets the sub type to 1; 1 and 2 set it to 0.
    void SetType(short type);
    short GetType() const { return m_nType; }
    void SetSubType(short subType) { m_nSubType = subType; }
    short GetSubType() const { return m_nSubType; }
    // Each argument other than -1 replaces that setting of the drawing context.
    void ModifyContext(short width, short style, long lineColor, long fillColor, short arrowStyle);
    const CDrawContext& GetContext() const { return m_Context; }
    void SetActiveSymbol(CSymbol* symbol, std::string image);
    // -1 without an active symbol.
    int GetActiveSymbolID() const;
    void SetSelectedSymbol(int symbol) { m_nSelectedSymbol = symbol; }
    int GetSelectedSymbol() const { return m_nSelectedSymbol; }
    void SetSelectNew(bool select) { m_bSelectNew = select; }
    CDrawObject* GetStdObject() const { return m_pStdObject; }
    SelectList* GetSelectObjectList() { return &m_SelectList; }
    int GetSelectCount() const { return static_cast<int>(m_SelectList.size()); }
    CTrackerEx& GetTracker() { return m_Tracker; }
    CXCommandsControler& GetCmdControler() { return m_CmdControler; }
    // The handle under the mouse: -1 none, -2 the tracker's special handle.
    int GetHitPart() const { return m_nHitPart; }
    void SetHitPart(int part) { m_nHitPart = part; }
    // Whether a gesture runs with the left button held.
    bool IsDragging() const { return m_bDragging != 0; }
    CDrawObject* GetHitObject() const { return m_pHitObject; }
    void SetHitObject(CDrawObject* obj) { m_pHitObject = obj; }

    // ---- selection
    int SelectClear();
    int SelectAll();
    int SelectReverse();
    // Mode 0 replaces the selection, mode 1 adds to it; nothing for null or an object already selected.
    void SetObjectSelect(CDrawObject* obj, short mode);
    void SetObjectDeselect(CDrawObject*) {}
    // Selects what lies wholly inside the rectangle (page point at the zoom).
    void SetSelectByRect(vexa::ui::CRect rect, double zoom);
    // The object selected alone in edit mode, else null.
    CDrawObject* GetCurrentSelect() const;
    // The first selected object with that id, else null.
    CCompBase* FindFromSelectList(int id) const;
    // Drops the entries deleted from outside and refits the tracker.
    void DealForOutChangeSel();
    // The selection's real rectangles at the zoom, united and grown by 20.
    vexa::ui::CRect GetSelRect();

    // ---- repainting
    void RefreshObject(CDrawObject* obj, double zoom);
    static void RefreshObjectInWnd(vexa::ui::CWnd* wnd, CDrawObject* obj, double zoom, int margin);
    // Null repaints the whole window; else the rectangle (page point, moved in place to client
    // coordinates) grown by 20.
    void InvalidRect(vexa::ui::CRect* rect);
    // Scrolls the view by a line when the client point is near an edge; 1 when it scrolled.
    int IfScrollView(vexa::ui::CScrollView* view, vexa::ui::CPoint point);

    // ---- moving and arranging: 1 done, 0 refused
    int MoveSelect(vexa::ui::CSize offset, int);
    // Moves the selection with what follows it, as one undo step.
    int MoveSelectEx(vexa::ui::CSize offset, int);
    int EditAlign(short kind);
    int EditSize(short kind);
    int EditInterval(short kind);
    int EditCenter(short kind);
    int EditPosition(short kind);
    // Deletes the selection through delete commands kept in group (or, without one, not undoable).
    int DelSelect(CXCmdMultiple* group, ICmdObserver* observer);

protected:
    // ---- creating components by mouse (create mode); flags: 1 left button, 4 Shift, 8 Ctrl
    void HandlerCreateMouseDown(unsigned flags, vexa::ui::CPoint point);
    void HandlerCreateMouseMove(unsigned flags, vexa::ui::CPoint point);
    void HandlerCreateMouseUp(unsigned flags, vexa::ui::CPoint point);
    void HandlerCreateRMouseDown(unsigned flags, vexa::ui::CPoint point);

    // Copies the file into the page folder under a name no other file there has; false without a folder
    // or when the copy fails.
    bool CopyFileHere(const char* source, std::string& target) const;
    // Grows the page to cover the rectangle (page units at zoom 1.0); a size change joins the group when
    // one is given. Answers the content offset.
    vexa::ui::CSize GrowPageToCover(CXCmdMultiple* group, const vexa::ui::CRect& rect);
    CXCmdMove* GetCurMoveCmd();
    void ResetCurCmd() { m_pCurMoveCmd = nullptr; }
    void OffsetBoundRect(vexa::ui::CRect& rect) const;

    // The page's zoom in map mode, 1.0 in symbol mode.
    double Zoom() const;
    vexa::ui::CPoint ScrollOffset() const;
    vexa::ui::CScrollView* ScrollView() const;
    void InvalidateClient(vexa::ui::CRect rect, bool erase = false);
    void MarkChanged();
    // Unmarks and forgets the selection, without repainting.
    void DropSelection();
    // After an arrange edit: repaints where the selection was (m_rcInvalid) and is now, marks the change;
    // answers 1.
    int RepaintArranged();
    void ApplySubTypeRule();
    void SelectOne(CDrawObject* obj);
    // The container's drag surface for rubber bands and tracker outlines, kept until the gesture ends and
    // prepared for logical units; null (after the container's "cannot get DC" message) when the container
    // shows nothing.
    vexa::ui::CDC* GetDragDC();
    void EndDragDC();
    // The container's message box, without a title.
    void ContainerMessage(const char* text) const;
    // The container's client point made a page point (logical units) with the view's context.
    vexa::ui::CPoint ToLogical(vexa::ui::CPoint client) const;
    vexa::ui::CPoint ClampToSymbol(vexa::ui::CPoint point) const;
    bool IsMovedLabelOwnerSelected(CCompBase* label) const;
    // Whether a listed object stays put while the selection moves.
    bool SkippedInGroupMove(CCompBase* comp) const;

    bool m_bNetMap = false;
    CNetMap* m_pNetMap = nullptr;
    CSymbol* m_pSymbol = nullptr;
    std::string m_szMapPath;
    bool m_bSelectNew = true;
    CXCmdMove* m_pCurMoveCmd = nullptr;
    int m_nSelectedSymbol = 1;
    CDrawObject* m_pStdObject = nullptr;
    CDrawObject* m_pHitObject = nullptr;
    CSymbol* m_pActiveSymbol = nullptr;
    std::string m_strActiveImage;
    SelectList m_SelectList;
    vexa::ui::CWnd* m_pContainer = nullptr;
    short m_nType = 1;
    short m_nSubType = 0;
    CTrackerEx m_Tracker;
    short m_nHitVertex = -1;
    vexa::ui::CPoint m_ptStart;
    vexa::ui::CPoint m_ptLast;
    vexa::ui::CRect m_rcInvalid;
    int m_bPolyline = 0;
    int m_bDragging = 0;
    std::vector<vexa::ui::CPoint> m_arrPoints;
    int m_nHitPart = -1;
    CDrawContext m_Context;
    CXCommandsControler m_CmdControler;
    std::unique_ptr<vexa::ui::DragSurface> m_dragSurface;

private:
    // Creation steps (base_edit_create.cpp).
    CCompBase* CreateByType(vexa::ui::CDC* dc, vexa::ui::CPoint point, unsigned flags, bool& stop);
    CCompBase* CreateLinkLine(double zoom);
    CCompBase* CreateShape(vexa::ui::CDC* dc, double zoom);
    CCompBase* CreateDeviceLike(unsigned flags, double zoom);
    CCompBase* CreatePicture(vexa::ui::CRect normal);
    void Finish(CCompBase* comp, double zoom);
    void RecordAdd(CCompBase* comp);
    // The add step of a component of fixed size placed around the drag, with the page grown to hold it.
    void RecordAddGrowingPage(CCompBase* comp);
    void DrawRubberBand(vexa::ui::CDC* dc, vexa::ui::CPoint from, vexa::ui::CPoint to) const;
    vexa::ui::CPoint Snapped(vexa::ui::CPoint point) const;
    vexa::ui::CPoint Squared(vexa::ui::CPoint point) const;
    void AddPolylineVertex(vexa::ui::CPoint point, bool replaceAligned);
};
