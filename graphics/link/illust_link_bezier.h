#pragma once
// A bezier link drawn for illustration (type 63), with an optional text label near its end point and a
// free value for its creator. The label sits 20 left of the end point and 40 above it at positions 0 and 1,
// 17 more per position from 2 on; it is drawn from zoom 0.2, scaled by min(zoom, 1).
//
// Records, after CLinkBezier's: line text "<value> <label position>" (before version 9
// "<value> <camber> <label position>"), the text behind '!', "[END]"; XML ExData, LabelPosition, ExString.

#include "graphics/kinds.h"
#include "graphics/link/link_bezier.h"

#include <cstdint>
#include <string>

class CIllustLinkBezier : public CLinkBezier {
public:
    static constexpr int16_t kType = Code(CompType::IllustLink);

    CIllustLinkBezier();

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The bezier copy, then value, text and label position.
    int CopyObject(const CDrawObject* source, bool copyId) override;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // The bezier's bounds, with the label's box (8-point text grown by 3) when there is a text.
    void RecalcBounds() override;
    using CLinkBezier::OnDraw;

    // Null stores the empty text.
    void SetExString(const char* text) { m_exString = text ? text : ""; }
    const std::string& GetExString() const { return m_exString; }
    void SetExData(uint32_t value) { m_exData = value; }
    uint32_t GetExData() const { return m_exData; }
    void SetLabelPosition(uint32_t position) { m_labelPosition = position; }
    uint32_t GetLabelPosition() const { return m_labelPosition; }

    // The label's top-left for a scale, from the last point of the curve last built; (0, 0) without one.
    vexa::ui::PointF GetTextTopLeft(double scale) const;

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    uint32_t m_exData = 0;
    std::string m_exString;
    uint32_t m_labelPosition = 1;
};
