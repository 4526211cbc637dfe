#pragma once
// One cell of a table grid: its text, font, colours and status, and the device rectangle the last layout
// gave it. The cell points to the grid's shared text format without owning it.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CDC;
class StringFormat;
} // namespace vexa::ui

// How a cell shows: hidden cells take no room in their row; greyed cells draw white with grey text, with a
// red mark for warnings and errors. Any other value draws as a normal cell.
enum enumCellStatus : int32_t {
    CELL_STATUS_HIDDEN = 0,
    CELL_STATUS_NORMAL = 1,
    CELL_STATUS_GREYED = 2,
    CELL_STATUS_WARNING = 3,
    CELL_STATUS_ERROR = 4,
};

class CTableCell {
public:
    void SetCellText(const std::string& text) { m_text = text; }
    const std::string& GetCellText() const { return m_text; }
    void SetCellTextFont(const std::string& face, float size, int style) {
        m_fontFace = face, m_fontSize = size, m_fontStyle = style;
    }
    void GetCellTextFont(std::string& face, float& size, int& style) const {
        face = m_fontFace, size = m_fontSize, style = m_fontStyle;
    }
    void SetCellBackColor(vexa::ui::Color color) { m_backColor = color; }
    vexa::ui::Color GetCellBackColor() const { return m_backColor; }
    void SetCellFontColor(vexa::ui::Color color) { m_fontColor = color; }
    vexa::ui::Color GetCellFontColor() const { return m_fontColor; }
    void SetCellRectLineColor(vexa::ui::Color color) { m_lineColor = color; }
    vexa::ui::Color GetCellRectLineColor() const { return m_lineColor; }
    void SetCellRectLineWidth(float width) { m_lineWidth = width; }
    float GetCellRectLineWidth() const { return m_lineWidth; }
    void SetCellRect(vexa::ui::RectF rect) { m_rect = rect; }
    vexa::ui::RectF GetCellRect() const { return m_rect; }
    void SetCellStatus(enumCellStatus status) { m_status = status; }
    enumCellStatus GetCellStatus() const { return m_status; }
    void SetCellStringFormat(const vexa::ui::StringFormat* format) { m_format = format; }
    const vexa::ui::StringFormat* GetCellStringFormat() const { return m_format; }
    bool IsDisplayAllText() const { return m_displayAllText; }

    // Fills the rectangle and draws the text (and a status mark at the right end), turned by -angle about
    // centre. A hidden cell draws nothing.
    void Draw(vexa::ui::CDC* dc, float angle, vexa::ui::CPoint centre) const;

private:
    std::string m_text;
    std::string m_fontFace = "Arial";
    float m_fontSize = 10.0f;
    int m_fontStyle = vexa::ui::FontStyleRegular;
    const vexa::ui::StringFormat* m_format = nullptr;
    vexa::ui::Color m_backColor{0xFFFFFFFFu};
    vexa::ui::Color m_fontColor{0xFF000000u};
    vexa::ui::Color m_lineColor{0xFF000000u};
    float m_lineWidth = 1.0f;
    vexa::ui::RectF m_rect;
    enumCellStatus m_status = CELL_STATUS_HIDDEN;
    bool m_displayAllText = false;
};
