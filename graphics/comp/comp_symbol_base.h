#pragma once
// The components drawn as a symbol of the catalogue: which symbol they show and which of its images (by
// name) they use. Choosing an image resizes the component to the image's proportions, the longer side
// becoming about the symbol's default size.
//
// Records: no line-text block of its own; XML SymbolID and ImageName after the base elements, both optional.

#include "graphics/comp/comp_base.h"

#include <cstdint>
#include <string>

class CSymbol;

class CCompSymbolBase : public CCompBase {
public:
    explicit CCompSymbolBase(int16_t type = 0);
    CCompSymbolBase(const CCompSymbolBase&) = default;
    CCompSymbolBase& operator=(const CCompSymbolBase&) = default;
    ~CCompSymbolBase() override = default;

    // Also looks the symbol up again when the id is not 0 (an unknown id changes nothing).
    bool LoadXml(CMarkup& xml) override;
    int CopyObject(const CDrawObject* source, bool copyId) override;

    virtual uint32_t GetSymbolID() { return m_symbolID; }
    // Null is ignored; otherwise the symbol (borrowed from the catalogue) and its id.
    virtual void SetSymbol(CSymbol* symbol);
    // Stores the name and, when the symbol's images of that name are found, sizes the rectangle to the
    // first image's proportions, keeping the bottom edge and the horizontal centre.
    virtual void SetImageName(std::string name);
    virtual bool CanResetRect() { return true; }

    void SetSymbolID(uint32_t id) { m_symbolID = id; }
    CSymbol* GetSymbol() const { return m_symbol; }
    std::string GetImageName() const { return m_imageName; }
    // Draws the symbol into rect. An image name the symbol reports that differs from the stored one is
    // taken at once (resizing the component) and the owner window of the page is invalidated, so the next
    // paint shows the new size; nothing repaints from inside this pass.
    void OnDrawbySymbol(vexa::ui::CDC* dc, vexa::ui::CRect rect, float radian, short mode);
    // The same through another symbol (the catalogue's symbol of a kind rather than the component's own).
    void DrawThroughSymbol(CSymbol* symbol, vexa::ui::CDC* dc, vexa::ui::CRect rect, float radian, short mode);

protected:
    // Size of the first image of the set named by the image name (the symbol's current set when none);
    // false without a symbol or a drawable image.
    bool GetImageSize(double& w, double& h) const;
    void DoSaveXml(CMarkup& xml) override;
    // Takes a name a symbol drawing reported: resizes to it through SetImageName and invalidates the page's
    // owner window. Nothing for an empty name or the one stored.
    void TakeReportedImageName(const std::string& reported);

    uint32_t m_symbolID = 0;
    CSymbol* m_symbol = nullptr;
    std::string m_imageName;
};
