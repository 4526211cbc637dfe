#pragma once
// What every icon of an analysis object shares: a catalogue symbol standing for the object whose identifier
// and name it carries. The icon classes differ only in their geometry rules, tip names and how they take a
// null symbol; drawing, hit testing, copying and both records are these.
//
// Records: line text after the base block: "<symbol id> <object id>", the object name on a line of its own
// (no '!' prefix), "[END]"; XML after the symbol elements: Guid (signed decimal) and ObjectName, both
// required.

#include "graphics/comp/comp_symbol_base.h"
#include "graphics/comp/kest_object_ref.h"

#include <cstdint>

class CCompSymbolIcon : public CCompSymbolBase, public KestObjectRef {
public:
    CCompSymbolIcon(const CCompSymbolIcon&) = default;
    CCompSymbolIcon& operator=(const CCompSymbolIcon&) = default;
    ~CCompSymbolIcon() override = default;

    // A symbol id of 0, one the catalogue does not know or a first line that does not parse fails; an early
    // "[END]" loads what was read so far (possibly an icon without a symbol, which draws nothing).
    bool Load(CRWFileEx& file) override;
    // The symbol elements (an unknown symbol does not fail), then Guid and ObjectName, both required.
    bool LoadXml(CMarkup& xml) override;
    // The symbol part, then the source's object identifier and name. 1.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // The stored rectangle scaled, shrunk back to its page size about the zoomed centre above zoom 1; the
    // icons with a minimum size never get smaller than a tenth of their page size.
    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    // Above zoom 1 the size is kept and only the centre mapped back, unless the icon maps every coordinate.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    std::string GetTipName() override { return GetObjectName(); }
    // The symbol in the icon's image, in the icon's state except in the outline form; modes 1 to 5 only.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // Inside the normal rectangle: anywhere when selected, else where the symbol's own shape is hit.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;

protected:
    enum class AdjustRule { KeepSizeAboveOne, DivideAll };
    CCompSymbolIcon(int16_t type, int16_t baseType, bool tenthMinimum, AdjustRule adjust);

    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    bool m_tenthMinimum;
    AdjustRule m_adjust;
};
