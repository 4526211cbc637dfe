#pragma once
// The grid behind a table on a map page: rows of cells (row 0 the header), a status per cell, a width per
// column and a height per row in map units, colours, one font and one text format shared by all cells (the
// model owns it). It lays the grid out at an origin and zoom (cell rectangles in device units, the table
// rectangle, grid, header and outer line segments) and draws it turned about the table's centre.
//
// The layout reads a text, a status, a width and a height for every cell it reaches; when the lists it
// holds do not cover the grid it fails rather than reading past them, so such a table is never drawn.

#include "graphics/comp/table_cell.h"
#include "platform/ui/gdi/font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CTableManage {
public:
    using TextRows = std::vector<std::vector<std::string>>;
    using StatusRows = std::vector<std::vector<enumCellStatus>>;
    using Segment = std::pair<vexa::ui::PointF, vexa::ui::PointF>;
    using CellRow = std::vector<CTableCell>;

    CTableManage() = default;
    // Nothing copies a whole model; a copied table builds its own.
    CTableManage(const CTableManage&) = delete;
    CTableManage& operator=(const CTableManage&) = delete;
    ~CTableManage() = default;

    // Stores the texts and rebuilds the grid of default cells in their shape (the first row gives the
    // column count); false with no rows or no columns. Statuses, widths and heights stay.
    bool InitAllTableCellText(const TextRows& texts);
    // Taken only when not empty and rows and columns are the grid's counts.
    bool SetTalbeCellStatus(const StatusRows& statuses, int rows, int columns);
    // Taken only when not empty and count is the column (row) count; the list's own length is not compared.
    bool SetAllColumnWidth(const std::vector<uint32_t>& widths, int count);
    bool SetAllRowHeight(const std::vector<uint32_t>& heights, int count);

    void SetTextFont(const std::string& face, float size, int style) {
        m_fontFace = face, m_fontSize = size, m_fontStyle = style;
    }
    void GetTextFont(std::string& face, float& size) const { face = m_fontFace, size = m_fontSize; }

    void SetCommonBackColor(vexa::ui::Color c) { m_commonBackColor = c; }
    vexa::ui::Color GetCommonBackColor() const { return m_commonBackColor; }
    void SetFontColor(vexa::ui::Color c) { m_fontColor = c; }
    vexa::ui::Color GetFontColor() const { return m_fontColor; }
    void SetBorderColor(vexa::ui::Color c) { m_borderColor = c; }
    vexa::ui::Color GetBorderColor() const { return m_borderColor; }
    void SetHeaderBorderColor(vexa::ui::Color c) { m_headerBorderColor = c; }
    vexa::ui::Color GetHeaderBorderColor() const { return m_headerBorderColor; }
    // 0xFFFFFFFF leaves the row kind to the common back colour.
    void SetOddRowColor(vexa::ui::Color c) { m_oddRowColor = c; }
    vexa::ui::Color GetOddRowColor() const { return m_oddRowColor; }
    void SetEvenRowColor(vexa::ui::Color c) { m_evenRowColor = c; }
    vexa::ui::Color GetEvenRowColor() const { return m_evenRowColor; }
    void SetHeaderColor(vexa::ui::Color c) { m_headerColor = c; }
    vexa::ui::Color GetHeaderColor() const { return m_headerColor; }
    void SetGridColor(vexa::ui::Color c) { m_gridColor = c; }
    vexa::ui::Color GetGridColor() const { return m_gridColor; }
    void SetHeaderTxtColor(vexa::ui::Color c) { m_headerTextColor = c; }
    vexa::ui::Color GetHeaderTxtColor() const { return m_headerTextColor; }

    void SetOrgPoint(vexa::ui::CPoint origin) { m_origin = origin; }
    vexa::ui::CPoint GetOrgPoint() const { return m_origin; }
    void SetActiveZoom(double zoom) { m_activeZoom = zoom; }
    // The device rectangle of the last successful layout.
    vexa::ui::CRect GetTableRect() const { return m_tableRect; }

    // Takes ownership; null makes the default format (centred both ways, ellipsis at a word, line limit).
    void SetStringFormat(vexa::ui::StringFormat* format);
    const vexa::ui::StringFormat* GetStringFormat() const { return m_format.get(); }
    // Drops the text format.
    void Destroy() { m_format.reset(); }

    // Lays the grid out at the origin and zoom; false when the grid is empty, the lists do not cover it or
    // the vertical grid lines do not pair up (a cell hidden in row 1 but not in the last row, or the other
    // way round). A failure leaves the table rectangle of the last success.
    bool ExecuteAllTableCellMiscSet();
    // The laid-out grid: body rows, then the header, then the grid, header and outer lines. Zoom and flags
    // have no effect.
    void DrawTable(vexa::ui::CDC* dc, double zoom, float angle, short flags) const;

    std::vector<Segment> GetGridLineVect() const { return m_gridLines; }
    std::vector<Segment> GetHeaderBorderLineVect() const { return m_headerBorderLines; }
    std::vector<Segment> GetBackBorderLineVect() const { return m_backBorderLines; }
    const std::vector<std::string>& GetHeaderTexts() const { return m_headerTexts; }
    int GetRowCount() const { return m_rowCount; }
    int GetColumnCount() const { return m_columnCount; }

    // True with the cell when row and column lie inside the grid.
    bool GetValidTableCellIterator(int row, int column, CellRow::const_iterator& it) const;
    bool GetValidTableCellIterator(int row, int column, CellRow::iterator& it);

    // Heights scaled by yScale, widths of the columns whose header cell shows by xScale (truncated); the
    // rectangle's spare room, when there is at least a unit per row (column), is spread evenly.
    void AdjustTableCellWidthHeight(double xScale, double yScale, vexa::ui::CRect rect);
    // A size times a scale, truncated; a rectangle dragged inside out gives no negative size.
    static uint32_t ScaleSize(uint32_t size, double scale);
    const std::vector<uint32_t>& GetColumnWidths() const { return m_columnWidths; }
    const std::vector<uint32_t>& GetRowHeights() const { return m_rowHeights; }

private:
    // Whether texts, statuses, widths and heights hold an entry for every cell of the grid.
    bool ListsCoverGrid() const;

    std::vector<std::string> m_headerTexts;
    TextRows m_texts;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<CellRow> m_grid;
    vexa::ui::CPoint m_origin;
    vexa::ui::Color m_borderColor{0xFF000000u};
    vexa::ui::Color m_headerBorderColor{0xFF000000u};
    vexa::ui::Color m_oddRowColor{0xFFFFFFFFu};
    vexa::ui::Color m_evenRowColor{0xFFFFFFFFu};
    vexa::ui::Color m_commonBackColor{0xFFFFFFFFu};
    vexa::ui::Color m_headerColor{0xFF008000u};
    vexa::ui::Color m_headerTextColor{0xFF000000u};
    vexa::ui::Color m_fontColor{0xFF000000u};
    vexa::ui::Color m_gridColor{0xFF000000u};
    std::string m_fontFace = "Arial";
    float m_fontSize = 10.0f;
    int m_fontStyle = vexa::ui::FontStyleRegular;
    std::unique_ptr<vexa::ui::StringFormat> m_format;
    vexa::ui::CRect m_tableRect;
    StatusRows m_statuses;
    std::vector<uint32_t> m_columnWidths;
    std::vector<uint32_t> m_rowHeights;
    std::vector<Segment> m_gridLines;
    std::vector<Segment> m_headerBorderLines;
    std::vector<Segment> m_backBorderLines;
    double m_activeZoom = 1.0;
};
