/*
 * Draws, measures and stores one legend entry. All entries share one font description, filled in
 * by the first constructor to run; measuring uses it unscaled, while drawing scales a copy by the
 * zoom. OnDraw paints the colour box first and then hands the same graphics object to
 * DrawDescription. The text and XML forms both carry colour, weight and description in that order,
 * and each loader depends on the order its saver writes.
 */
#include "graphics/highlight/color_category_impl.h"

#include "graphics/highlight/record_text.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/graphics.h"

#include <cstring>

using vexa::ui::CRect;
using vexa::ui::CSize;

vexa::ui::LOGFONTA CColorCategoryImpl::logfont;

namespace {

bool g_logfontReady = false;

// Categories are made on the user-interface thread only, the first before any drawing.
void SetUpLegendFont() {
    if (g_logfontReady)
        return;
    g_logfontReady = true;
    vexa::ui::LOGFONTA& lf = CColorCategoryImpl::logfont;
    lf = vexa::ui::LOGFONTA();
    // A negative height asks for the character height rather than the cell height. DrawDescription
    // repeats this -11, so both must change together or measured and drawn text drift apart.
    lf.lfHeight = -11;
    lf.lfWeight = vexa::ui::FW_NORMAL;
    lf.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    lf.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    lf.lfQuality = vexa::ui::DRAFT_QUALITY;
    lf.lfPitchAndFamily = vexa::ui::VARIABLE_PITCH | vexa::ui::FF_SWISS;
    lf.SetFaceName("Arial");
}

// The legend draws at most 1024 characters of a description.
std::string LegendText(const std::string& text) {
    constexpr int kMaxChars = 1024;
    int chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not start a character, so only
        // first bytes are counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // i is the first byte of character 1025, so the cut never splits a character.
        if (++chars > kMaxChars)
            return text.substr(0, i);
    }
    return text;
}

vexa::ui::RectF ToRectF(const CRect& r) {
    return vexa::ui::RectF(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top));
}

} // namespace

CColorCategoryImpl::CColorCategoryImpl() {
    SetUpLegendFont();
}

CColorCategoryImpl::CColorCategoryImpl(const char* description, vexa::ui::COLORREF color, int weight)
    : m_description(description ? description : ""), m_color(color), m_weight(weight) {
    SetUpLegendFont();
}

CColorCategoryImpl::~CColorCategoryImpl() = default;

// Colour and weight play no part, and a null other is unequal.
bool CColorCategoryImpl::IsEqual(CColorCategoryImpl* other) {
    return other && m_description == other->m_description;
}

bool CColorCategoryImpl::SetColor(vexa::ui::COLORREF color) {
    if (color == m_color)
        return false;
    m_color = color;
    // Runs after the store, so an override already sees the new colour through GetColor.
    OnColorChanged();
    return true;
}

CRect CColorCategoryImpl::GetRealRect(const CRect& box, double zoom) {
    // The margin is truncated too: at zoom 1.5 it is 3, and the box (10, 10, 20, 20) becomes (12,
    // 12, 33, 33); below zoom 0.5 it is 0.
    const int d = static_cast<int>(2 * zoom);
    return CRect(static_cast<int>(zoom * box.left) - d, static_cast<int>(zoom * box.top) - d,
                 static_cast<int>(zoom * box.right) + d, static_cast<int>(zoom * box.bottom) + d);
}

// Measures the whole description, while drawing stops after 1024 characters. The previous font is
// selected again before the local one goes out of scope.
CSize CColorCategoryImpl::GetTextSize(vexa::ui::CDC* dc) {
    const vexa::ui::CFont font(logfont);
    const vexa::ui::CFont old = dc->SelectObject(font);
    const CSize size = dc->GetTextExtent(m_description);
    dc->SelectObject(old);
    return size;
}

void CColorCategoryImpl::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    vexa::ui::Graphics graphics(dc);
    // The box is computed in pixels, so a printer page must be measured in pixels too.
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const CRect box = GetRealRect(m_colorPos, zoom);
    const vexa::ui::SolidBrush fill(vexa::ui::Color::FromCOLORREF(m_color));
    graphics.FillRectangle(&fill, ToRectF(box));
    const vexa::ui::Pen outline(vexa::ui::Color(0, 0, 0), 1);
    graphics.DrawRectangle(&outline, ToRectF(box));
    // Comes after the fill and the black outline, so on screens the 3-D frame lies over them.
    if (!dc->IsPrinting())
        dc->Draw3dRect(box, vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE),
                       vexa::ui::GetSysColor(vexa::ui::COLOR_BTNSHADOW));
    DrawDescription(graphics, dc, zoom);
}

void CColorCategoryImpl::DrawDescription(vexa::ui::Graphics& graphics, vexa::ui::CDC* dc, double zoom) {
    if (zoom < 0.2)
        return;
    vexa::ui::LOGFONTA lf = logfont;
    // Truncated towards zero: zoom 1.5 gives -16 and zoom 0.2 gives -2. The lower zoom limit also
    // keeps this from reaching 0, which a LOGFONT takes as a default height.
    lf.lfHeight = static_cast<int>(zoom * -11);
    const CRect box = GetRealRect(m_textPos, zoom);
    graphics.SetTextRenderingHint(vexa::ui::TextRenderingHintAntiAlias);
    const vexa::ui::Font font(dc, &lf);
    const vexa::ui::SolidBrush black(vexa::ui::Color(0, 0, 0));
    graphics.DrawString(LegendText(m_description), &font,
                        vexa::ui::PointF(float(box.left), float(box.top)), &black);
}

bool CColorCategoryImpl::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    // Read into a local first, so m_color changes only after a successful read.
    vexa::ui::COLORREF color = m_color;
    // Only 1 goes on to the next value; 0 ends the load as a success and other results as a
    // failure.
    if (const int r = reader.Value(color); r != 1)
        return r == 0;
    m_color = color;
    if (const int r = reader.Value(m_weight); r != 1)
        return r == 0;
    if (const int r = ReadTextLine(reader, m_description); r != 1)
        return r == 0;
    // A later format may add lines to the block.
    reader.SkipToEnd();
    return true;
}

// Load reads by position, so the order here is the format, and a new value may only follow the
// description.
bool CColorCategoryImpl::Save(std::ostream& out) {
    out << m_color << "\n" << m_weight << "\n";
    WriteTextLine(out, m_description);
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CColorCategoryImpl::LoadXml(CMarkup& xml) {
    // Wider than int because the saved colour is an unsigned 32-bit number.
    long long color = 0;
    if (!xml.GetData("Color", color))
        return false;
    m_color = static_cast<vexa::ui::COLORREF>(color);
    return xml.GetData("Weight", m_weight) && xml.GetData("Description", m_description);
}

// LoadXml searches forward only, so the elements must be added in the order it asks for them.
bool CColorCategoryImpl::SaveXml(CMarkup& xml) {
    xml.AddElem("Color", static_cast<unsigned int>(m_color));
    xml.AddElem("Weight", m_weight);
    xml.AddElem("Description", m_description);
    return true;
}
