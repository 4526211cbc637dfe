#pragma once
// A table on a map page: the settings that describe it (counts, nine ARGB colours, a font, row heights,
// column widths, cell statuses and texts) and the grid model built from them, laid out and drawn at the
// component's rectangle between zoom 0.5 and 1.5. Resizing rescales the widths and heights. Cells are not
// edited on the page: their texts and statuses come only from the settings.
//
// Records: the line text holds only the base block (a table read from it is empty and never drawn); the
// XML holds, after the base elements, FunDataType, the font, the colours (signed 32-bit decimals), the
// counts, "Col %d" widths, "Row %d" heights and per cell "CellStatus%d%d" and "CellText%d%d", all
// required and read in writer order.

#include "graphics/comp/comp_base.h"
#include "graphics/comp/table_manage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Which kind of data a table shows; nothing acts on it, -1 is none.
using TABLE_DATA_FUN_TYPE = int32_t;

struct _TABLE_DATA {
    uint32_t rowCount = 0;
    uint32_t columnCount = 0;
    vexa::ui::Color backgroundColor{0xFFFFFFFFu};
    vexa::ui::Color tableBorderColor{0xFF000000u};
    vexa::ui::Color headerColor{0xFF008000u};
    vexa::ui::Color headerBorderColor{0xFF000000u};
    // White with alpha 0: body rows of default settings are transparent.
    vexa::ui::Color oddRowColor{0x00FFFFFFu};
    vexa::ui::Color evenRowColor{0x00FFFFFFu};
    vexa::ui::Color tableTextColor{0xFF000000u};
    vexa::ui::Color gridLineColor{0xFF000000u};
    vexa::ui::Color headerTextColor{0xFF000000u};
    std::string fontFace = "Arial";
    float fontSize = 10.0f;
    int32_t fontStyle = 0;
    std::vector<uint32_t> rowHeights;
    std::vector<uint32_t> columnWidths;
    CTableManage::StatusRows cellStatuses;
    CTableManage::TextRows cellTexts;
};

class CCompTable : public CCompBase {
public:
    explicit CCompTable(TABLE_DATA_FUN_TYPE kind = -1);
    // A copy builds its own model from the copied settings.
    CCompTable(const CCompTable& other);
    CCompTable& operator=(const CCompTable& other);
    ~CCompTable() override;

    bool LoadXml(CMarkup& xml) override;
    // Sets the new rectangle, then rescales the widths and heights by the change of size. A former
    // rectangle without width or height gives no scale and keeps the sizes.
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    // Lays the model out at the zoomed rectangle; drawn (and marked drawn) only between zoom 0.5 and 1.5
    // after a successful layout.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;

    // A new table made from the settings at the point, whatever making it answers.
    static CCompTable* AddNewTableComponent(const _TABLE_DATA& data, vexa::ui::CPoint point);
    // Takes the settings and builds the model from them; true when it lays out, and the rectangle then
    // becomes the table's size at zoom 1.
    bool SetTableDataSetting(const _TABLE_DATA& data, vexa::ui::CPoint origin);
    _TABLE_DATA GetTableSettingData() const { return m_data; }

    bool CreateTableCell(const CTableManage::TextRows& texts);
    void SetTableColor(vexa::ui::Color back, vexa::ui::Color border, vexa::ui::Color header,
                       vexa::ui::Color headerBorder, vexa::ui::Color oddRow, vexa::ui::Color evenRow,
                       vexa::ui::Color font, vexa::ui::Color headerText, vexa::ui::Color grid);
    void SetTableTextFont(const std::string& face, float size, int style);
    // Each passes the list to the model and, when the model takes it, into the settings.
    bool SetTalbeColStatus(const CTableManage::StatusRows& statuses, int rows, int columns);
    bool SetTableColumnWidth(const std::vector<uint32_t>& widths, int columns);
    bool SetTableRowHeight(const std::vector<uint32_t>& heights, int rows);
    // A fresh text format, the origin at the rectangle's top-left, and the model's layout.
    bool ActivateSetting();
    // Left and top of the rectangle, grown by the widths of the columns whose header cell shows and the
    // heights of all rows; false when there are columns but no statuses.
    bool GetTableRealRect(vexa::ui::CRect& rect) const;
    void AdjustTableRect(double xScale, double yScale, vexa::ui::CRect rect);
    // Rescales the settings' sizes and rebuilds the rectangle and layout from them.
    void AdjustTableCellWidthHeight(double xScale, double yScale, vexa::ui::CRect rect);
    // Sets the widths and heights with the rectangle and layout they make: a resize's scaled ones, or the
    // exact ones an undone or redone resize puts back, which scaling would only approach. A table without
    // sizes or statuses is left as it is.
    void RestoreTableSizes(const std::vector<uint32_t>& widths, const std::vector<uint32_t>& heights);

    double GetZoom() const { return m_zoom; }
    CTableManage* GetTableManage() const { return m_model.get(); }
    TABLE_DATA_FUN_TYPE GetDataKind() const { return m_dataKind; }
    // Whether the table was made for a kind of data; set only by the constructor.
    bool HasDataKind() const { return m_hasDataKind; }

protected:
    void DoSaveXml(CMarkup& xml) override;

private:
    std::unique_ptr<CTableManage> m_model;
    _TABLE_DATA m_data;
    int m_originX = 0;
    int m_originY = 0;
    TABLE_DATA_FUN_TYPE m_dataKind;
    bool m_hasDataKind;
    double m_zoom = 1.0;
};
