#pragma once
// Plain text on a map page: one string in one colour and font, placed in the object's rectangle and turned
// by its radian. The integer drawing splits the text into lines at "$$" and fits the font to them; the float
// drawing wraps the text into the rectangle and, after the text or font changed, measures it and reports a
// greater height so the owner can grow its rectangle. Stored after the root block in both formats, the text
// escaped so that brackets, '!', tabs and line breaks never appear raw in the page.

#include "graphics/drawing/draw_object.h"

#include <string>

namespace vexa::ui {
struct RectF;
}

class CDrawText : public CDrawObject {
public:
    explicit CDrawText(vexa::ui::CRect rect = {}, float radian = 0, const std::string& text = {});
    CDrawText(const CDrawText&) = default;
    CDrawText& operator=(const CDrawText&) = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;
    vexa::ui::CRect GetRealRect(double zoom) override;

    // Mode 2 draws the tracking outline only, 3 the text in the blink colour.
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                short mode) override;
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, short mode) override;
    // The font scaled by zoom, wrapped into rect and turned by radian about its centre. After a change of
    // text or font the text is measured once: when it needs more height, rect's height grows and 1 is
    // answered; otherwise 0.
    virtual int OnDraw(vexa::ui::CDC* dc, vexa::ui::RectF& rect, double zoom, float radian, short mode);

    std::string GetText() const { return m_text; }
    void SetText(const std::string& text);
    vexa::ui::COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(vexa::ui::COLORREF color) { m_crText = color; }
    // The object's own font; changes made through it do not ask for a new measurement.
    vexa::ui::LOGFONT* GetTextFont() { return &m_font; }
    void SetTextFont(const vexa::ui::LOGFONT* font);

    // The stored form of a text: escaped, then '!' in front; and back (false without the '!').
    static std::string EncodeText(const std::string& text);
    static bool DecodeText(const std::string& stored, std::string& text);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    void DrawLines(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, bool ownRadian,
                   short mode);

    vexa::ui::COLORREF m_crText;
    std::string m_text;
    vexa::ui::LOGFONT m_font;
    bool m_remeasure = false;
};
