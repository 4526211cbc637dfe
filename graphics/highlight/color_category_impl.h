#pragma once
// The common base of every colour category: one entry of a page's highlight legend, a colour box with a
// description beside it and a weight that orders the entries. The description is also the category's
// identity. Persistent categories derive from this class and, as second base, from IOObj, whose slots call
// the non-virtual Load/Save/LoadXml/SaveXml here for the shared block.
//
// Blocks: line text "<colour>", "<weight>", "!<description>", "[END]"; XML elements Color, Weight and
// Description, found by forward search. The legend boxes are not stored: the page lays them out again.

#include "platform/ui/gdi/types.h"

#include <ostream>
#include <string>

class CLabelVisibleCtrler;
class CMarkup;
class CRWFileEx;

namespace vexa::ui {
class CDC;
class Graphics;
} // namespace vexa::ui

class CColorCategoryImpl {
public:
    // The unscaled legend font of every entry ("Arial", -11), set up by the first construction of any
    // category; later constructions leave it alone.
    static vexa::ui::LOGFONTA logfont;

protected:
    CColorCategoryImpl();
    // A null description is the empty text.
    CColorCategoryImpl(const char* description, vexa::ui::COLORREF color, int weight);
    virtual ~CColorCategoryImpl();

public:
    CColorCategoryImpl(const CColorCategoryImpl&) = default;
    CColorCategoryImpl& operator=(const CColorCategoryImpl&) = default;

    // Equal descriptions, byte for byte.
    virtual bool IsEqual(CColorCategoryImpl* other);
    // The colour box (framed in 3-D on screens) and, from zoom 0.2, the description; mode is for derived
    // entries.
    virtual void OnDraw(vexa::ui::CDC* dc, double zoom, short mode);
    // The description's extent in the unscaled legend font.
    virtual vexa::ui::CSize GetTextSize(vexa::ui::CDC* dc);
    virtual vexa::ui::CRect GetTextRectPos() { return m_textPos; }
    virtual vexa::ui::CRect GetColorRectPos() { return m_colorPos; }
    // A new label visibility controller that goes with the category (the caller owns it); none here.
    virtual CLabelVisibleCtrler* CreateDeviceLabelVisibleCtrler() { return nullptr; }

protected:
    // Runs after the colour changed.
    virtual void OnColorChanged() {}

public:
    const char* GetDescription() const { return m_description.c_str(); }
    vexa::ui::COLORREF GetColor() const { return m_color; }
    int GetWeight() const { return m_weight; }
    // False, with nothing changed, for the current colour; else stores it and runs OnColorChanged.
    bool SetColor(vexa::ui::COLORREF color);
    // The legend boxes in unzoomed page coordinates, set by the page's legend layout.
    vexa::ui::CRect GetTextPos() const { return m_textPos; }
    vexa::ui::CRect GetColorPos() const { return m_colorPos; }
    void SetTextPos(const vexa::ui::CRect& rect) { m_textPos = rect; }
    void SetColorPos(const vexa::ui::CRect& rect) { m_colorPos = rect; }

    // a's own rule decides, so the test need not be symmetric.
    static bool Equal(CColorCategoryImpl* a, CColorCategoryImpl* b) { return a->IsEqual(b); }
    // Legend order: the lower weight first.
    static bool Less(const CColorCategoryImpl* a, const CColorCategoryImpl* b) {
        return a->m_weight < b->m_weight;
    }
    // box at the zoom (each corner truncated, in the order stored), grown by trunc(2 * zoom) on each side.
    static vexa::ui::CRect GetRealRect(const vexa::ui::CRect& box, double zoom);

    // ---- the shared block
    // True when the three values were read, or when "[END]" came early (what was not read stays); false
    // for a description line without '!' and when the file ends first. Lines after the three are passed
    // over up to "[END]".
    bool Load(CRWFileEx& file);
    bool Save(std::ostream& out);
    // False at the first element missing; what was read before stays.
    bool LoadXml(CMarkup& xml);
    bool SaveXml(CMarkup& xml);

protected:
    // The description at the top left of the text box at the zoom, black, in the legend font scaled by the
    // zoom; nothing below zoom 0.2.
    void DrawDescription(vexa::ui::Graphics& graphics, vexa::ui::CDC* dc, double zoom);

private:
    std::string m_description;
    vexa::ui::COLORREF m_color = 0;
    int m_weight = 0;
    vexa::ui::CRect m_textPos;
    vexa::ui::CRect m_colorPos;
};
