#pragma once
// A box of formatted text on a map page. The RTF lives in an embedded draw text that renders it into a
// picture; the box carries a line-and-fill property set, and a font property that reads and changes
// character formats through a rich edit this component lends it (the one editing in place, else the
// process's shared hidden one loaded with the text). Type 70 has neither fill nor border and keeps its page
// size when zoomed in; the rectangle (71) and ellipse (72) variants are filled, bordered and follow the zoom.
//
// Records, after the component base: the draw-property block, the draw text's block (its RTF enciphered),
// and an empty "[END]" block of this level; the XML holds the draw-property and draw-text elements.

#include "graphics/comp/comp_base.h"
#include "graphics/drawing/draw_property.h"
#include "graphics/drawing/draw_rich_text.h"
#include "graphics/text/rich_frame.h"
#include "guitoolkit/richtext/font_property.h"

#include <memory>
#include <string>

class CAutosizeRichEditCtrl;

class CCompRichText : public CCompBase, public CDrawProperty, public IRichEditFontPropertyCallBack {
public:
    CCompRichText();
    // The copy gets a font property of its own with the same settings, attached to the copy; it is idle.
    CCompRichText(const CCompRichText& other);
    CCompRichText& operator=(const CCompRichText& other);
    ~CCompRichText() override;

    // ---- storage (the draw-property base's record operations land here too: they store the whole record)
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    IFontProperty* GetFontProperty() override { return m_fontProperty.get(); }
    IDrawProperty* GetDrawProperty() override { return static_cast<CDrawProperty*>(this); }

    // ---- geometry
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }

    using CCompBase::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;

    // ---- text
    // Plain text, made into RTF by the draw text.
    void SetText(const std::string& text);
    // RTF; the box grows downward to the height the text needs at its width, never shrinks.
    void SetRTF(const std::string& rtf);
    CDrawRichText* GetDrawText() { return &m_drawText; }
    void SetRecal(bool recalc) { m_drawText.SetReCal(recalc); }
    // Where the text is painted, in page units, by the font property's vertical alignment.
    vexa::ui::RectF GetPaintRectF(int = 0) const;

    // ---- in-place editing in a control the caller owns and places
    // Loads the text into ctrl, centred on pt (page units), shows and focuses it with all text selected.
    void StartRichEdit(CAutosizeRichEditCtrl* ctrl, vexa::ui::CPoint& pt);
    // Takes the edited text back (an empty one keeps the old), hides the control and ends editing.
    void EndRichEdit();
    bool IsEditing() const { return m_richEdit != nullptr; }

    // ---- font-property callback
    void OnBeginSetRichEditFontProperty(vexa::ui::CRichEditCtrl*& richEdit) override;
    void OnEndSetRichEditFontProperty(vexa::ui::CRichEditCtrl* richEdit) override;

protected:
    void GetNormalRectF(vexa::ui::RectF& rect, double zoom, bool = false) const;
    void OnAdjustRect(vexa::ui::RectF& rect, double zoom);
    // The fill, border and text of the box at zoom; the plain box keeps its frame at page size and turns
    // about its text, the framed variants scale their frame and turn about it.
    void DrawBox(vexa::ui::CDC* dc, double zoom, short mode, RichShape shape);
    // The font property as the derived classes replace it; this component stays its callback.
    void ReplaceFontProperty(std::unique_ptr<CRichEditFontProperty> property);
    CRichEditFontProperty* FontProperty() const { return m_fontProperty.get(); }
    // The stored rectangle becomes rect, the text asked to render again when the width changed.
    void StoreAdjusted(vexa::ui::CRect rect);

private:
    // The draw text with its record blocks reachable: they are written inside this record, without a header.
    struct EmbeddedText : CDrawRichText {
        using CDrawRichText::DoSave;
        using CDrawRichText::DoSaveXml;
    };

    EmbeddedText m_drawText;
    vexa::ui::CRichEditCtrl* m_richEdit = nullptr;
    std::unique_ptr<CRichEditFontProperty> m_fontProperty;
};

// The rich text in a filled, bordered rectangle whose frame follows the zoom.
class CCompRichTextRectangle : public CCompRichText {
public:
    CCompRichTextRectangle();
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return false; }
    using CCompRichText::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
};

// The rich text in a filled, bordered ellipse whose frame follows the zoom.
class CCompRichTextEllipse : public CCompRichText {
public:
    CCompRichTextEllipse();
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return false; }
    using CCompRichText::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
};
