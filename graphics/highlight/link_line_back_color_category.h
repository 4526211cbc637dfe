#pragma once
// The abstract link colour category: a legend entry that decides which link ends get a band in which
// colour. The page copies the category's line thickness and style into every record it colours. Its
// device-colour side answers for the link-group categories that also colour devices.
//
// Records: line text, the tag and the colour-category block (thickness and style are not in this form);
// XML Tag, Color, Weight, Description, LineThick and LineTStyle (the last two optional on reading).

#include "graphics/highlight/color_category_impl.h"
#include "graphics/ioobj/io_obj.h"

#include <cstdint>

class CCompBase;
class CDeviceBackColor;
class CLinkLineBackColor;

class CLinkLineBackColorCategory : public CColorCategoryImpl, public IOObj {
public:
    CLinkLineBackColorCategory() = default;
    CLinkLineBackColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CColorCategoryImpl(description, color, weight) {}
    ~CLinkLineBackColorCategory() override = default;

    // Same tag and description.
    bool IsEqual(CColorCategoryImpl* other) override;
    // Whether the link gets a band at that end, and in which colour.
    virtual bool GetLinkLineBackColor(CCompBase* link, vexa::ui::COLORREF* color, int vertex) = 0;
    // A new default plain record (the caller owns it).
    virtual CLinkLineBackColor* CreateLinkLineColor();
    // Asks the installed highlight helper; false without one.
    virtual bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color);
    // A new default pie record (the caller owns it).
    virtual CDeviceBackColor* CreateDeviceColor();

    bool Load(CRWFileEx& file) override { return CColorCategoryImpl::Load(file); }
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override { return IOObj::Save(out) && CColorCategoryImpl::Save(out); }
    bool SaveXml(CMarkup& xml) override;

    int16_t GetLineThick() const { return m_lineThick; }
    void SetLineThick(int16_t thick) { m_lineThick = thick; }
    int16_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int16_t style) { m_lineStyle = style; }

private:
    int16_t m_lineThick = 6;
    int16_t m_lineStyle = 0;
};

// The optional thickness and style elements of the link categories; a missing one keeps the member.
void ReadLineElements(CMarkup& xml, int16_t& thick, int16_t& style);
void WriteLineElements(CMarkup& xml, int16_t thick, int16_t style);
