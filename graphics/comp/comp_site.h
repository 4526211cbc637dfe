#pragma once
// A site: a box drawn with the catalogue symbol named "Site" that groups the devices placed inside it. It
// shows a caption (its name, or its alias) and optionally a description below it, each with its own font
// and colour, carries the neighbour sign like a device (a new site has it), and takes its glue points from
// its symbol. It keeps its page size when zoomed in and is held at its zoom-0.1 size below that.
//
// Records: line text the symbol id and "[END]"; XML Alias, CrValue, Font (required, every child
// required), AliasDes, CrValueDes, FontDes, ShowAlias, ShowDes.

#include "graphics/comp/comp_link_obj.h"

class CCompSite : public CCompLinkObj {
public:
    explicit CCompSite(const vexa::ui::CRect& rect = vexa::ui::CRect());
    CCompSite(const CCompSite&) = default;
    CCompSite& operator=(const CCompSite&) = default;
    ~CCompSite() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    // Each stored side moves by how far the screen side moved.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    std::string GetTipName() override { return "routing cluster"; }
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override { return CCompBase::IsPointIn(point, zoom); }
    using CCompLinkObj::IsPointIn;
    bool IsAllowAdjustRect() override { return true; }
    bool IsAllowRotate() override { return false; }
    // The catalogue's "Site" symbol id, 0 without one.
    uint32_t GetSymbolID() override;
    // Takes the symbol and rebuilds the glue points from its own.
    void SetSymbol(CSymbol* symbol) override;
    // The neighbour sign near the top-right corner, sized by the site's neighbour image when it has one.
    virtual bool HitTestExtendNeighbor(vexa::ui::CPoint point, double zoom, bool neighboursOnly);

    // The size of a new site: 70 x 50 for level 1, else 60 x 40 shrunk by a tenth per level above 1.
    static vexa::ui::CSize GetSiteSize(int level);
    // The screen areas of the captions widened by 30 on both sides; empty below zoom 0.3 (the description's
    // also when it is not shown).
    vexa::ui::CRect GetNameInfoRect(vexa::ui::CDC* dc, double zoom);
    vexa::ui::CRect GetDesInfoRect(vexa::ui::CDC* dc, double zoom);

    std::string GetClusterName() const { return m_objName; }
    void SetClusterName(const std::string& name) { m_objName = name; }
    std::string GetValueAlias() const { return m_alias; }
    void SetValueAlias(const std::string& alias) { m_alias = alias; }
    std::string GetDesValue() const { return m_description; }
    void SetDesValue(const std::string& text) { m_description = text; }
    const vexa::ui::LOGFONT* GetFont() const { return &m_font; }
    void SetFont(const vexa::ui::LOGFONT& font) { m_font = font; }
    const vexa::ui::LOGFONT* GetDesFont() const { return &m_desFont; }
    void SetDesFont(const vexa::ui::LOGFONT& font) { m_desFont = font; }
    vexa::ui::COLORREF GetValueColor() const { return m_valueColor; }
    void SetValueColor(vexa::ui::COLORREF color) { m_valueColor = color; }
    vexa::ui::COLORREF GetDesColor() const { return m_desColor; }
    void SetDesColor(vexa::ui::COLORREF color) { m_desColor = color; }
    bool IsShowAlias() const { return m_showAlias; }
    void SetShowAlias(bool show) { m_showAlias = show; }
    bool IsShowDes() const { return m_showDes; }
    void SetShowDes(bool show) { m_showDes = show; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    std::string CaptionText() const { return m_showAlias ? m_alias : m_objName; }
    // One caption in its rectangle with its font scaled by the zoom (at most 1).
    void DrawCaption(vexa::ui::CDC* dc, const std::string& text, vexa::ui::CRect rect, uint32_t format,
                     const vexa::ui::LOGFONT& font, vexa::ui::COLORREF colour, double zoom);

    std::string m_alias;
    vexa::ui::LOGFONT m_font;
    vexa::ui::COLORREF m_valueColor = vexa::ui::RGB(20, 20, 10);
    std::string m_description;
    vexa::ui::LOGFONT m_desFont;
    vexa::ui::COLORREF m_desColor = vexa::ui::RGB(100, 100, 100);
    bool m_showAlias = false;
    bool m_showDes = false;
};
