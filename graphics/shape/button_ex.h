#pragma once
// The face of a map-page button: caption, caption font (fixed, or fitted to the button), background style,
// colours and an optional bitmap file drawn stretched behind a push-button frame.
//
// Styles: 0 push-button frame and plain fill, 1 push-button frame and the bitmap, 2 nothing, 3 shadow and
// top-to-bottom gradient, 4 shadow and left-to-right gradient, 5 shadow and cube shading cut at a third of
// the height, 6 the same cut at a third of the width, 7 and above shadow only.
//
// Records: line text "!<caption>", "!<bitmap file>", the fitted-font flag, the font line (thirteen numbers
// and the face name), style, back colour, shadow thickness, text colour, shadow colour, "<colour 1>
// <colour 2>" and "[END]"; XML Text, BmpFile, DynamicFont, Font, BkMode, CrBack, ShadowThick, CrText,
// CrShadow, Cr1, Cr2.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <ostream>
#include <string>

class CMarkup;
class CRWFileEx;

namespace vexa::ui {
class CDC;
}

class CButtonEx {
public:
    CButtonEx();
    virtual ~CButtonEx() = default;
    // Copies every field but the rectangle of the last drawing.
    CButtonEx(const CButtonEx& other);
    CButtonEx& operator=(const CButtonEx& other);

    // A caption or bitmap line without '!', a font line or a colour line that does not parse fails; an
    // early "[END]" keeps the fields not read.
    bool Load(CRWFileEx& file);
    void Save(std::ostream& out) const;
    // Reads the elements in order and stops at the first missing one, the rest keeping their values; never
    // fails.
    bool LoadXml(CMarkup& xml);
    void SaveXml(CMarkup& xml) const;

    // Draws into the screen rectangle. The bitmap file is resolved against folder (relative names, '\'
    // separators, names in any case) and drawn only when it is a regular file inside it.
    void Draw(vexa::ui::CDC* dc, vexa::ui::CRect rect, double zoom, const std::string& folder = {});

    // The file a bitmap name means inside folder, or empty when there is no such regular file there.
    static std::string ResolveBitmapFile(const std::string& name, const std::string& folder);

    vexa::ui::CRect GetDrawnRect() const { return m_drawnRect; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetBmpFile() const { return m_bmpFile; }
    void SetBmpFile(const std::string& file) { m_bmpFile = file; }
    int GetDynamicFont() const { return m_dynamicFont; }
    void SetDynamicFont(int dynamic) { m_dynamicFont = dynamic; }
    const vexa::ui::LOGFONT& GetFont() const { return m_font; }
    void SetFont(const vexa::ui::LOGFONT& font) { m_font = font; }
    short GetStyle() const { return m_style; }
    void SetStyle(short style) { m_style = style; }
    vexa::ui::COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(vexa::ui::COLORREF color) { m_backColor = color; }
    short GetShadowThick() const { return m_shadowThick; }
    void SetShadowThick(short thick) { m_shadowThick = thick; }
    vexa::ui::COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(vexa::ui::COLORREF color) { m_textColor = color; }
    vexa::ui::COLORREF GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(vexa::ui::COLORREF color) { m_shadowColor = color; }
    vexa::ui::COLORREF GetColor1() const { return m_color1; }
    void SetColor1(vexa::ui::COLORREF color) { m_color1 = color; }
    vexa::ui::COLORREF GetColor2() const { return m_color2; }
    void SetColor2(vexa::ui::COLORREF color) { m_color2 = color; }

private:
    void DrawBackground(vexa::ui::CDC* dc, vexa::ui::CRect& rect, double zoom,
                        const std::string& folder) const;
    // The caption's font for the rectangle left for it.
    vexa::ui::LOGFONT CaptionFont(vexa::ui::CDC* dc, const vexa::ui::CRect& rect, double zoom) const;

    vexa::ui::CRect m_drawnRect;
    std::string m_text;
    std::string m_bmpFile;
    int m_dynamicFont = 0;
    vexa::ui::LOGFONT m_font;
    short m_style = 0;
    vexa::ui::COLORREF m_backColor = vexa::ui::RGB(192, 192, 192);
    short m_shadowThick = 4;
    vexa::ui::COLORREF m_textColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_shadowColor = vexa::ui::RGB(100, 120, 100);
    vexa::ui::COLORREF m_color1 = vexa::ui::RGB(20, 200, 20);
    vexa::ui::COLORREF m_color2 = vexa::ui::RGB(200, 200, 200);
};
