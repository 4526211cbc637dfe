#pragma once
// The root of everything drawn on a map page, map components included: object id, kind codes, selection,
// deletion and visibility flags, the bounding rectangle in normal (zoom 1.0) page coordinates and the
// rotation angle, plus the virtual operations through which the page draws, hit-tests, moves, resizes,
// rotates, copies and stores any object.
//
// Storage: each class level writes its block after its base's. Line text: the root block (below) ends with
// "[END]", and a subclass's Load reads its base's block first, then its own lines up to its own "[END]".
// XML: each level adds sibling elements after its base's; readers search forward by name, so the writer's
// order binds the reader.

#include "graphics/drawing/draw_object_owner.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

class CMarkup;
class CRWFileEx;
class IDrawProperty;
class IFontProperty;

namespace vexa::ui {
class CDC;
}

class CDrawObject {
public:
    explicit CDrawObject(int16_t type = 0);
    CDrawObject(const CDrawObject&) = default;
    CDrawObject& operator=(const CDrawObject& other);
    virtual ~CDrawObject() = default;

    // ---- the owner
    // What holds the object and indexes it (a page's store), told of every change it may index; null while
    // nothing holds it. Copies of the object start without one.
    IDrawObjectOwner* GetOwner() const { return m_owner.owner; }
    // slot: where the owner keeps what it holds of the object, for the owner alone to read.
    void SetOwner(IDrawObjectOwner* owner, uint32_t slot = 0) {
        m_owner.owner = owner;
        m_owner.slot = slot;
    }
    uint32_t GetOwnerSlot() const { return m_owner.slot; }

    // ---- storage
    // The root block of the line text: id, rectangle, radian, state, always-visible and visible lines, then
    // whatever else up to "[END]". An early "[END]" leaves the fields not yet read as they were; a line
    // that does not parse, or the end of the file before "[END]", fails with the fields read so far kept.
    virtual bool Load(CRWFileEx& file);
    // The root elements, found forward from the current element; fails at the first missing one.
    virtual bool LoadXml(CMarkup& xml);
    // "OBJ <type>", then the blocks of every class level.
    void Save(std::ostream& out);
    std::string GetSave();
    // Elements "OBJ" and "Type", then the elements of every class level, at the writer's current level.
    void SaveXml(CMarkup& xml);

    // Property sets of the classes that carry them.
    virtual IFontProperty* GetFontProperty() { return nullptr; }
    virtual IDrawProperty* GetDrawProperty() { return nullptr; }

    // ---- state
    uint32_t GetObjectID() const { return m_objectID; }
    void SetObjectID(uint32_t id) {
        m_objectID = id;
        NoteIdChange();
    }
    int16_t GetBaseType() const { return m_baseType; }
    void SetBaseType(int16_t type) {
        m_baseType = type;
        NoteKindChange();
    }
    int16_t GetType() const { return m_type; }
    void SetType(int16_t type) {
        m_type = type;
        NoteKindChange();
    }
    int IsSelected() const { return m_selected; }
    // The owner hears of a flag only when it changes.
    virtual void SetSelected(int selected) {
        if (m_selected == selected)
            return;
        m_selected = selected;
        NoteFlagChange();
    }
    int IsDeleted() const { return m_deleted; }
    void SetDeleted(int deleted) {
        if (m_deleted == deleted)
            return;
        m_deleted = deleted;
        NoteFlagChange();
    }
    int IsVisible() const { return m_visible; }
    // Hiding also ends always-visible.
    void SetVisible(int visible);
    int IsAlwaysVisible() const { return m_alwaysVisible; }
    // Also makes visible equal to the flag.
    void SetAlwaysVisible(int alwaysVisible);
    float GetRadian() const { return m_radian; }
    // Normalised into [0, 2 pi); a non-finite angle becomes 0.
    void SetRadian(float radian);
    int16_t GetHitVertex() const { return m_hitVertex; }
    void SetHitVertex(int16_t vertex) { m_hitVertex = vertex; }
    int GetState() const { return m_state; }
    void SetState(int state) {
        m_state = state;
        NoteStateChange();
    }
    bool HasBeenDrawn() const { return m_drawn; }
    void SetDrawnState(bool drawn) { m_drawn = drawn; }
    int GetWeight() const { return m_weight; }
    void SetWeight(int weight) { m_weight = weight; }
    void BackupRect() { m_rectPrev = m_rect; }
    vexa::ui::CRect GetRectPrev() const { return m_rectPrev; }

    // Copies the id (only when copyId), kinds, selected, deleted, always-visible, rectangle, radian, hit
    // vertex and state; not visible, drawn, weight or the previous rectangle. 1, or 0 without a source.
    virtual int CopyObject(const CDrawObject* source, bool copyId);

    // ---- geometry
    // The rectangle scaled by zoom, each side truncated; zoom 1.0 gives it unchanged.
    virtual vexa::ui::CRect GetNormalRect(double zoom, bool = false) const;
    // The extent actually covered (for example around a rotated shape); here the stored rectangle.
    virtual vexa::ui::CRect GetRealRect(double zoom);
    virtual vexa::ui::CRect GetOriginalRect() { return m_rect; }
    virtual void SetNormalRect(vexa::ui::CRect rect);
    virtual vexa::ui::CRect OnOffset(int dx, int dy, double zoom);
    virtual void OnAdjustRect(vexa::ui::CRect rect, double zoom);
    // Adds the angle, without normalising.
    virtual void OnRotate(float angle) {
        m_radian += angle;
        NoteExtentChange();
    }
    virtual vexa::ui::CRect OnAdjustVertex(vexa::ui::CPoint point, double zoom);

    // ---- drawing and hit tests; rect is the destination in view coordinates
    virtual void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                        short mode);
    virtual void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, short mode);
    // rect turned by the object's radian about its centre, then (when centre.x and centre.y are not
    // negative) by angle about centre; a deleted object is never hit.
    virtual bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                           vexa::ui::CPoint point);
    virtual bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint point);
    virtual bool IsKeepSizeIfZoomIn() { return false; }

protected:
    // The root block's value lines and its "[END]".
    virtual void DoSave(std::ostream& out);
    virtual void DoSaveXml(CMarkup& xml);

    // Line-text helpers of the subclass loaders and writers (see MapStorageHelper).
    static bool ReadLine(CRWFileEx& file, std::istringstream& line, bool& endFound);
    static bool ConvertString(std::string& text, bool reading);
    static void AddEndFlag(std::ostream& out);

    // Tell the owner, when there is one.
    void NoteExtentChange() {
        if (m_owner.owner)
            m_owner.owner->OnExtentChanged(this);
    }
    void NoteKindChange() {
        if (m_owner.owner)
            m_owner.owner->OnKindChanged(this);
    }
    void NoteStateChange() {
        if (m_owner.owner)
            m_owner.owner->OnStateChanged(this);
    }
    void NoteFlagChange() {
        if (m_owner.owner)
            m_owner.owner->OnFlagChanged(this);
    }
    void NoteIdChange() {
        if (m_owner.owner)
            m_owner.owner->OnIdChanged(this);
    }

private:
    // Tells the owner what a read changed once the read is over (see the source).
    class ReadReport;

    // The owner belongs to one object: copy construction starts without one, and assigning another object
    // over this one keeps this one's owner, who hears of the new extent, kinds and id.
    struct OwnerLink {
        IDrawObjectOwner* owner = nullptr;
        uint32_t slot = 0;
        OwnerLink() = default;
        OwnerLink(const OwnerLink&) {}
        OwnerLink& operator=(const OwnerLink&) { return *this; }
    };
    // First, beside the vtable pointer: a shift of the page reads it of every component just before the move
    // reads the rest (held to in the constructor).
    OwnerLink m_owner;
    uint32_t m_objectID = 0;
    int16_t m_baseType = 0;
    int16_t m_type;
    int m_selected = 0;
    int m_deleted = 0;
    int m_visible = 1;
    int m_alwaysVisible = 0;
    vexa::ui::CRect m_rect;
    float m_radian = 0;
    int m_state = 1;
    int16_t m_hitVertex = -1;
    bool m_drawn = false;
    int m_weight = 500;
    vexa::ui::CRect m_rectPrev;
};
