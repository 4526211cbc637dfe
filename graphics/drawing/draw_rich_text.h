#pragma once
// Formatted text on a map page: an RTF document with its plain text. The document is laid out and recorded
// into a picture of the destination size, kept until the text or the size changes, and drawn scaled and
// turned about the rectangle's centre. Both page formats store the document enciphered with the string
// cipher. The document is applied on whatever thread reads the page, since the conversion needs no window.

#include "graphics/drawing/draw_object.h"

#include <memory>
#include <string>

namespace vexa::ui {
class Metafile;
struct RectF;
} // namespace vexa::ui

class CDrawRichText : public CDrawObject {
public:
    CDrawRichText();
    ~CDrawRichText() override;
    // Copies the texts and sizes but never the picture: the copy renders its own.
    CDrawRichText(const CDrawRichText& other);
    CDrawRichText& operator=(const CDrawRichText& other);

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;
    vexa::ui::CRect GetRealRect(double zoom) override;

    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                short mode) override;
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, short mode) override;
    // Asks the next drawing to render the document again (formatting changed).
    virtual void SetReCal(bool recalc) { m_reCal = recalc; }
    // The picture scaled by zoom and turned by radian about the centre of rect, placed by vertical alignment
    // (0 top, 1 centre, 2 bottom). A rectangle narrower or lower than 4 draws nothing and clears the content
    // size. Answers 0.
    virtual int OnDraw(vexa::ui::CDC* dc, vexa::ui::RectF& rect, double zoom, float radian, short mode,
                       int alignVert);

    // The plain text as a document of the default template.
    void SetText(const std::string& text);
    std::string GetText() const { return m_text; }
    // The document; the plain text follows from it.
    void SetRTFText(const std::string& rtf);
    std::string GetRTFText() const { return m_rtf; }

    // Where the picture goes in r: content size, at the top, centred or at the bottom.
    vexa::ui::RectF GetPaintRectF(vexa::ui::CRect r, int alignVert) const;
    vexa::ui::CSize GetContentSize() const { return m_content; }
    // The picture of the last rendering; null before one (or when it failed).
    const vexa::ui::Metafile* GetPicture() const { return m_picture.get(); }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

    // What the last rendering reported: the size asked for and the size the laid-out text needs.
    vexa::ui::CSize m_requested;
    vexa::ui::CSize m_content;

private:
    // Renders the document for (w, h) when asked to or when the size changed.
    void Render(int w, int h);
    void DrawTurned(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, bool withAngle);

    std::string m_rtf;
    std::string m_text;
    bool m_reCal = false;
    std::unique_ptr<vexa::ui::Metafile> m_picture;
    vexa::ui::CSize m_rendered{-1, -1};
};
