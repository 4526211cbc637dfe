#pragma once
// The font properties of a page object behind the font interface of the rich-text controls, stored inside
// the object's own record in both page formats. -1 marks a property that is not set.

#include "guitoolkit/richtext/font_property.h"

#include <cstdint>
#include <ostream>
#include <string>

class CMarkup;
class CRWFileEx;

class CFontProperty : public IFontProperty {
public:
    CFontProperty() = default;
    CFontProperty(const CFontProperty&) = default;
    CFontProperty& operator=(const CFontProperty&) = default;
    virtual ~CFontProperty() = default;

    // A derived set that overrides IsUseFont switches all eight.
    bool IsUseFont() override { return true; }
    bool IsUseFontFaceName() override { return IsUseFont(); }
    bool IsUseFontSize() override { return IsUseFont(); }
    bool IsUseFontStyle() override { return IsUseFont(); }
    bool IsUseFontColor() override { return IsUseFont(); }
    bool IsUseFontAlignHorz() override { return IsUseFont(); }
    bool IsUseFontAlignVert() override { return IsUseFont(); }
    bool IsUseFontBullet() override { return IsUseFont(); }
    // A null name changes nothing.
    void SetFontFaceName(const char* name, unsigned char charset, unsigned char pitchAndFamily) override;
    void GetFontFaceName(std::string& name, unsigned char& charset) override;
    void SetFontSize(int points) override { m_nSize = points; }
    int GetFontSize() override { return m_nSize; }
    void SetFontStyleBold(int value) override { m_nBold = value; }
    int GetFontStyleBold() override { return m_nBold; }
    void SetFontStyleItalic(int value) override { m_nItalic = value; }
    int GetFontStyleItalic() override { return m_nItalic; }
    void SetFontStyleUnderline(int value) override { m_nUnderline = value; }
    int GetFontStyleUnderline() override { return m_nUnderline; }
    void SetFontColor(int color) override { m_crColor = static_cast<uint32_t>(color); }
    uint32_t GetFontColor() override { return m_crColor; }
    void SetFontAlignHorz(int value) override { m_nAlignHorz = value; }
    int GetFontAlignHorz() override { return m_nAlignHorz; }
    void SetFontAlignVert(int value) override { m_nAlignVert = value; }
    int GetFontAlignVert() override { return m_nAlignVert; }
    void SetFontBullet(int value) override { m_nBullet = value; }
    int GetFontBullet() override { return m_nBullet; }
    void SetFontStyleStrikeOut(int value) override { m_nStrikeOut = value; }
    int GetFontStyleStrikeOut() override { return m_nStrikeOut; }

    unsigned char GetPitchAndFamily() const { return m_pitchAndFamily; }

    // Twelve value lines (the face name first, as the whole line) up to the block's "[END]"; the rules of
    // CDrawProperty::Load.
    virtual bool Load(CRWFileEx& file);
    virtual bool LoadXml(CMarkup& xml);
    virtual void DoSave(std::ostream& out);
    virtual void DoSaveXml(CMarkup& xml);

private:
    std::string m_faceName;
    unsigned char m_charset = 0;
    unsigned char m_pitchAndFamily = 0;
    int m_nSize = -1;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    int m_nStrikeOut = -1;
    uint32_t m_crColor = 0xFFFFFFFF;
    int m_nAlignHorz = -1;
    int m_nAlignVert = -1;
    int m_nBullet = -1;
};
