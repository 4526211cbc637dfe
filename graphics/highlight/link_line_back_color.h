#pragma once
// Colour records of one end of one link: the link is painted over with coloured bands that start at that
// end, one band per colour, in place of its own drawing. The page owns the records, at most one per link
// end, and binds a record read from a file to its link by the link id.
// - CLinkLineBackgroundColor draws bands of width 6 (6 * zoom, truncated, below zoom 1);
// - CLinkGroupHighlightColor gives each band its own thickness and dash style.
//
// Records: line text "<link id>", "<vertex>", "<count>", the colours on one line separated by single spaces
// (an empty line for none), "[END]" (thicknesses and styles are not in this form); XML Tag, LinkLine,
// Vertex, and Colors, LineThick and LineStyle each holding one Value per entry. A record without a link, or
// whose link is deleted, writes nothing and answers false. Values read are appended to what is held.

#include "graphics/ioobj/io_obj.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <vector>

class CLinkLine;

namespace vexa::ui {
class CDC;
class Graphics;
} // namespace vexa::ui

class CLinkLineBackColor : public IOObj {
public:
    CLinkLineBackColor() = default;
    // Binds the link and the end and makes the colour the first band.
    CLinkLineBackColor(CLinkLine* link, vexa::ui::COLORREF color, int vertex);
    CLinkLineBackColor(const CLinkLineBackColor&) = default;
    CLinkLineBackColor& operator=(const CLinkLineBackColor&) = default;
    ~CLinkLineBackColor() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

    // Paints the link over from the vertex end (see the class comment); the rest of a halved stretch is
    // drawn in the link's own style unless the page holds a record for the other end. Nothing without a
    // link, colours or glue points, or with a vertex other than 0 and 1.
    virtual void OnDraw(vexa::ui::CDC* dc, double zoom, short mode);
    // Appends a band; a colour already present is appended again.
    virtual void AppendColor(vexa::ui::COLORREF color) { m_colors.push_back(color); }
    virtual void AppendLineThick(int16_t thick) { m_lineThicks.push_back(thick); }
    virtual void AppendLineStyle(int16_t style) { m_lineStyles.push_back(style); }

    void SetLinkLine(CLinkLine* link) { m_link = link; } // borrowed
    CLinkLine* GetLinkLine() const { return m_link; }
    // The link id read from a file; 0 in a new record.
    int GetLinkLineID() const { return m_linkId; }
    void SetVertex(int vertex) { m_vertex = vertex; }
    int GetVertex() const { return m_vertex; }
    // Each replaces the vector's contents with a copy and answers the count.
    int GetLinklineColors(std::vector<vexa::ui::COLORREF>& out) const;
    int GetLinklineThincks(std::vector<int16_t>& out) const;
    int GetLinklineStyles(std::vector<int16_t>& out) const;

    // The middle arc of a curved link, dark grey, through the adjust point.
    void DrawCurve(vexa::ui::Graphics& graphics, double zoom, short mode);

protected:
    // The band drawing of both kinds; grouped bands take their own width and dash style.
    void DrawBands(vexa::ui::CDC* dc, double zoom, short mode, bool grouped);

private:
    int m_linkId = 0;
    CLinkLine* m_link = nullptr;
    int m_vertex = -1;
    std::vector<vexa::ui::COLORREF> m_colors;
    std::vector<int16_t> m_lineThicks;
    std::vector<int16_t> m_lineStyles;
};

class CLinkLineBackgroundColor : public CLinkLineBackColor {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-LINKLINE-BACK-COLOR";

    using CLinkLineBackColor::CLinkLineBackColor;
    static IOObj* CreateIOObj() { return new CLinkLineBackgroundColor; }
    const char* ObjectTag() override { return kTag; }
};

class CLinkGroupHighlightColor : public CLinkLineBackColor {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-LINKGROUP-BACK-COLOR";

    using CLinkLineBackColor::CLinkLineBackColor;
    static IOObj* CreateIOObj() { return new CLinkGroupHighlightColor; }
    const char* ObjectTag() override { return kTag; }
    // Nothing unless there are as many thicknesses and styles as colours.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
};
