#pragma once
// The root of every component of a map page: on top of the drawing object it carries the layer the
// component sits on, a hyperlink, the parent component it hangs on, an auto-delete flag, the owning page, a
// fill flag and the fractional remainders of moves.
//
// Records: after the drawing object's block, the line text holds "<layer id> <auto-delete flag>", the URL
// behind '!' and "[END]"; the XML holds the elements LayerID, AutoDeleteFlag and URL. A derived class adds
// its own block after these.

#include "graphics/drawing/draw_object.h"
#include "graphics/geometry/geometry_functions.h"

#include <cstdint>
#include <string>

class CNetMap;

namespace vexa::ui {
class CDC;
}

class CCompBase : public CDrawObject {
public:
    // The type code; the base type starts at 0 and is set by the derived class.
    explicit CCompBase(int16_t type = 0);
    CCompBase(const CCompBase&) = default;
    CCompBase& operator=(const CCompBase&) = default;
    ~CCompBase() override = default;

    // ---- storage
    // Early "[END]" keeps the fields not read; the layer id must parse, the auto-delete flag may be missing,
    // the URL line must begin with '!'; lines after them are passed over up to "[END]".
    bool Load(CRWFileEx& file) override;
    // LayerID and URL are required, AutoDeleteFlag is optional (0 when absent).
    bool LoadXml(CMarkup& xml) override;
    // Copies the layer id, auto-delete flag and URL, then the drawing fields.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // The next component header of the line text ("OBJ <type>"), made by the page's factory and not yet
    // loaded; null at "OV-OBJ-CATEGORY-SEPARATOR" or the end of the file. Headers of unknown types and
    // every other line are passed over. Nested lists end at "[END]" (nested not 0) and hand any other
    // line's number to the factory.
    static CCompBase* CreateComp(CRWFileEx& file, int nested);

    // ---- geometry (page units; screen values are page values times the zoom)
    using CDrawObject::IsPointIn;
    using CDrawObject::OnDraw;
    // The area the component may paint: the normalised rectangle scaled (turned corners bounded when
    // rotated), grown by 3.
    vexa::ui::CRect GetRealRect(double zoom) override;
    // Offset.
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    // Right after a move at zoom 1.0: whether the real rectangle at zoom 1.0 moved by just the move's whole
    // units, so that a page shifting all its content need not ask for it again. False unless the class can
    // tell; a subclass that measures or moves itself otherwise overrides it again.
    virtual bool MovedByWholeUnits() const { return false; }
    // To a screen rectangle, unnormalised; a side that collapses gets a length of 5.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom) override;
    // Moves by a screen delta, keeping the part below a page unit for the next move; answers the screen
    // area to repaint.
    vexa::ui::CRect Offset(int dx, int dy, double zoom);
    // The corners of the hit area (clockwise from top-left), turned with the component.
    void GetBoundPoints(double zoom, vexa::ui::CPoint points[4]);

    // ---- what the page asks of every component
    virtual std::string GetTipName() { return "GenericComponent"; }
    virtual std::string GetName() { return {}; }
    // A dotted outline of the normal rectangle: green and hollow in mode 2, black over grey otherwise.
    virtual void OnDraw(vexa::ui::CDC* dc, double zoom, short mode);
    virtual bool DrawForSel(vexa::ui::CDC*, double, bool) { return false; }
    virtual void DrawGluePoints(vexa::ui::CDC*, double) {}
    // The normal rectangle grown by 2, half-open, turned with the component; never a deleted one.
    virtual bool IsPointIn(vexa::ui::CPoint point, double zoom);
    virtual short GetHitInfo(vexa::ui::CPoint, double, int&) { return 0; }
    virtual bool IsAllowAdjustRect() { return true; }
    virtual bool IsAllowRotate() { return IsAllowAdjustRect(); }
    // Told once the whole page holding the component has been read.
    virtual void OnMapLoadFinished(CNetMap*) {}
    virtual void OnContextMenu() {}

    // Trims the URL (kept trimmed) and opens it: web and mail links through the desktop, a "file:///" or
    // plain path only inside the folder of the page's file and after the user says Yes; nothing else.
    void OnOpenURL();

    // ---- fields
    int IsFill() const { return m_fill; }
    void SetFill(int fill) { m_fill = fill; }
    int GetAutoDeleteFlag() const { return m_autoDeleteFlag; }
    void SetAutoDeleteFlag(int flag) { m_autoDeleteFlag = flag; }
    uint32_t GetLayerID() const { return m_layerID; }
    void SetLayerID(uint32_t id) {
        m_layerID = id;
        NoteStateChange();
    }
    double GetDoubleOffsetX() const { return m_doubleOffsetX; }
    double GetDoubleOffsetY() const { return m_doubleOffsetY; }
    const std::string& GetURL() const { return m_url; }
    void SetURL(const char* url) { m_url = url ? url : ""; }
    // Borrowed: the component this one hangs on (a port's switch, a label's device).
    CCompBase* GetParentComp() const { return m_parentComp; }
    void SetParentComp(CCompBase* parent) {
        m_parentComp = parent;
        NoteStateChange();
    }
    // Borrowed: the page holding the component.
    CNetMap* GetNetMap() const { return m_netMap; }
    // The page decides how a label measures itself, so a change counts as an extent change.
    void SetNetMap(CNetMap* map) {
        m_netMap = map;
        NoteExtentChange();
    }

protected:
    // No part of a page unit is carried to the next move, and the box is not turned: a move by whole units
    // moves the stored rectangle, and a real rectangle measured from it unturned, by just as much.
    bool MovesWhole() const { return m_doubleOffsetX == 0 && m_doubleOffsetY == 0 && !IsTurned(GetRadian()); }
    // The real rectangle of a base rectangle (stored, or sized by a class's rule) at a zoom.
    vexa::ui::CRect RealRectOf(vexa::ui::CRect rect, double zoom) const;
    // Shifts the stored rectangle by a screen delta in whole page units, keeping the remainders; answers
    // the page-unit shift.
    vexa::ui::CPoint ShiftByScreenDelta(int dx, int dy, double zoom);
    // A rectangle that keeps its page size when zoomed: base scaled, shrunk back to base's size about the
    // zoomed centre above zoom 1, held at the size of zoom 0.1 below that.
    static vexa::ui::CRect ZoomKeepingSize(vexa::ui::CRect base, double zoom);
    // A point of rectangle from mapped to the same place in rectangle to.
    static vexa::ui::CPoint MapBetweenRects(vexa::ui::CPoint point, vexa::ui::CRect from, vexa::ui::CRect to);

    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

    // The move remainders, the layer, the parent and the page come right after the drawing object's fields,
    // so that a walk over the page reads them from the cache line it reads those from or the next.
    double m_doubleOffsetX = 0.0;
    double m_doubleOffsetY = 0.0;
    double m_reservedDouble = 0.0;

private:
    uint32_t m_layerID = 0;
    int m_fill = 0;
    CCompBase* m_parentComp = nullptr;
    CNetMap* m_netMap = nullptr;
    int m_autoDeleteFlag = 0;
    std::string m_url;
};
