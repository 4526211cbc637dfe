#pragma once
// The abstract link style category: a legend entry (a line sample in its colour, thickness and dash style)
// whose links take that style through style controllers for as long as the highlight lasts. The base
// matches no link; subclasses decide and may keep their style in a settings file. The page gives a category
// the page when it files or hands it out.
//
// Records: line text, the tag, the colour-category block, then "<thickness>", "<style>", "<editable 0/1>",
// "[END]"; XML Tag, Color, Weight, Description, LineThick, LineTStyle, Editable (the last three optional on
// reading).

#include "graphics/highlight/color_category_impl.h"
#include "graphics/ioobj/io_obj.h"

#include <cstdint>

class CCompLink;
class CLinkLine;
class CNetMap;

class CLinkLineStyleCategory : public CColorCategoryImpl, public IOObj {
public:
    CLinkLineStyleCategory();
    CLinkLineStyleCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CColorCategoryImpl(description, color, weight) {}
    CLinkLineStyleCategory(vexa::ui::COLORREF color, int16_t thick, int style, const char* description);
    ~CLinkLineStyleCategory() override = default;

    // Sets the colour, thickness and style; no page, editable.
    void Init(int16_t thick, int style, vexa::ui::COLORREF color);

    // Same tag and description.
    bool IsEqual(CColorCategoryImpl* other) override;
    // A horizontal line sample across the colour box (its width not zoomed) and the description.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    virtual bool IsLinkLineMach(CCompLink*) { return false; }
    virtual void SaveLnkLnStyleToCfg() {}

    // Description order, byte by byte (unsigned).
    bool operator<(const CLinkLineStyleCategory& other) const;

    // Puts a style controller with the category's style on the link and registers it with the page; a
    // link that already has one keeps the registered controller (whose saved style comes back later) and
    // shows the new style until then. Nothing for a null or deleted link, or without a page.
    void InsertLink(CLinkLine* link);
    // Destroys every style controller of the page, whichever category made it; each gives its link the
    // saved style back.
    void ClearLinks();

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

    int16_t GetLineThick() const { return m_lineThick; }
    void SetLineThick(int16_t thick) { m_lineThick = thick; }
    int16_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int16_t style) { m_lineStyle = style; }
    CNetMap* GetNetMap() const { return m_netMap; }
    void SetNetMap(CNetMap* map) { m_netMap = map; } // borrowed
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }

protected:
    virtual void InitialLnkLnStyleFromCfg() {}

private:
    CNetMap* m_netMap = nullptr;
    int16_t m_lineThick = 2;
    int16_t m_lineStyle = 0;
    bool m_editable = true;
};
