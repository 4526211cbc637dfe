/*
 * Keeps a table in two forms: the settings in m_data, which the record is written from, and a
 * CTableManage model, which does the drawing. SetTableDataSetting is the common path for new,
 * copied and loaded tables: it fills the model from the settings, applies them and derives the
 * rectangle from the cell sizes. The setters for statuses, widths and heights write to the
 * settings only what the model has accepted. Resizing runs the other way, from the new rectangle
 * to scaled cell sizes, and then back to a rectangle that fits them exactly.
 */
#include "graphics/comp/comp_table.h"

#include "graphics/comp/comp_records.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

using vexa::ui::Color;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The format the component hands its model: centred, ellipsis at a word, on one line.
vexa::ui::StringFormat* NewTableFormat() {
    // Each call makes a new object, which is handed to SetStringFormat; the component keeps no
    // pointer to it.
    auto* format = new vexa::ui::StringFormat(vexa::ui::StringFormatFlagsNoWrap);
    format->SetAlignment(vexa::ui::StringAlignmentCenter);
    format->SetLineAlignment(vexa::ui::StringAlignmentCenter);
    format->SetTrimming(vexa::ui::StringTrimmingEllipsisWord);
    return format;
}

// The pattern must hold exactly one int conversion: "Col %d" with 3 gives "Col 3".
std::string Numbered(const char* pattern, int a) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, a);
    return name;
}

// The pattern must hold exactly two int conversions: "CellStatus%d%d" with 2 and 3 gives
// "CellStatus23". That name needs at most 32 characters, so it fits the buffer; a longer result
// would be cut.
std::string Numbered(const char* pattern, int a, int b) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

// Pairs an element name with the settings member it stands for. Saving and loading walk the same
// list, so a pair added to it is both written and required on reading.
struct ColorField {
    const char* name;
    Color _TABLE_DATA::*field;
};

// In record order.
constexpr ColorField kColorFields[] = {
    {"BackgroundColor", &_TABLE_DATA::backgroundColor}, {"TableBorderColor", &_TABLE_DATA::tableBorderColor},
    {"HeaderColor", &_TABLE_DATA::headerColor},         {"HeaderBorderColor", &_TABLE_DATA::headerBorderColor},
    {"OddRowColor", &_TABLE_DATA::oddRowColor},         {"EvenRowColor", &_TABLE_DATA::evenRowColor},
    {"TableTxtColor", &_TABLE_DATA::tableTextColor},    {"GridLineColor", &_TABLE_DATA::gridLineColor},
    {"HeaderTxtColor", &_TABLE_DATA::headerTextColor},
};

} // namespace

// A kind of -1 means that no data kind was given. The model exists from the start but has no cells
// until SetTableDataSetting runs.
CCompTable::CCompTable(TABLE_DATA_FUN_TYPE kind)
    : CCompBase(Code(CompType::Table)), m_model(std::make_unique<CTableManage>()), m_dataKind(kind),
      m_hasDataKind(kind != -1) {
    SetBaseType(Code(BaseType::Table));
}

// The model is held by a unique_ptr and is not copied; a new one is filled from the copied
// settings, so the two tables share no drawing state. The base is copied first because the
// rectangle is rebuilt from its top left corner.
CCompTable::CCompTable(const CCompTable& other)
    : CCompBase(other), m_model(std::make_unique<CTableManage>()), m_data(other.m_data),
      m_originX(other.m_originX), m_originY(other.m_originY), m_dataKind(other.m_dataKind),
      m_hasDataKind(other.m_hasDataKind), m_zoom(other.m_zoom) {
    SetTableDataSetting(m_data, CPoint(m_originX, m_originY));
}

CCompTable& CCompTable::operator=(const CCompTable& other) {
    if (this == &other)
        return *this;
    // The base has to be assigned before the table is rebuilt, since GetTableRealRect starts from
    // the base's rectangle.
    CCompBase::operator=(other);
    m_model = std::make_unique<CTableManage>();
    m_data = other.m_data;
    m_dataKind = other.m_dataKind;
    m_hasDataKind = other.m_hasDataKind;
    m_zoom = other.m_zoom;
    SetTableDataSetting(m_data, CPoint(other.m_originX, other.m_originY));
    return *this;
}

CCompTable::~CCompTable() = default;

// ---- making the table

CCompTable* CCompTable::AddNewTableComponent(const _TABLE_DATA& data, CPoint point) {
    // The caller owns the table. It is returned even when the settings could not be applied, so a
    // non-null result does not prove that there are cells to draw.
    auto* table = new CCompTable(-1);
    table->SetTableDataSetting(data, point);
    return table;
}

// Replaces settings and model together. The settings are stored before anything is checked, so
// after a false result m_data already holds the new data while the rectangle is still the old one.
// Passing m_data itself is allowed, as the copy constructor and the assignment do.
bool CCompTable::SetTableDataSetting(const _TABLE_DATA& data, CPoint origin) {
    m_data = data;
    m_originX = origin.x;
    m_originY = origin.y;
    // The texts come first because CreateTableCell empties the model; colours, font or sizes set
    // earlier would go to the cells it destroys.
    if (!CreateTableCell(m_data.cellTexts))
        return false;
    SetTableColor(m_data.backgroundColor, m_data.tableBorderColor, m_data.headerColor, m_data.headerBorderColor,
                  m_data.oddRowColor, m_data.evenRowColor, m_data.tableTextColor, m_data.headerTextColor,
                  m_data.gridLineColor);
    SetTableTextFont(m_data.fontFace, m_data.fontSize, m_data.fontStyle);
    if (m_data.cellStatuses.empty() || m_data.cellStatuses.front().empty())
        return false;
    // Copies: a list the model takes is written back into the settings.
    const CTableManage::StatusRows statuses = m_data.cellStatuses;
    const std::vector<uint32_t> widths = m_data.columnWidths, heights = m_data.rowHeights;
    // The counts come from the status rows, not from the counts in the data: three rows whose
    // first has two statuses give 3 and 2. The first row must exist, which the check above
    // ensures.
    const int rows = static_cast<int>(statuses.size()), columns = static_cast<int>(statuses.front().size());
    SetTalbeColStatus(statuses, rows, columns);
    SetTableColumnWidth(widths, columns);
    SetTableRowHeight(heights, rows);
    m_model->SetStringFormat(NewTableFormat());
    m_model->SetOrgPoint(CPoint(m_originX, m_originY));
    CRect rect;
    // Applies everything handed to the model so far, so it has to follow the setters. The
    // rectangle then keeps its top left corner and takes its size from the cells.
    if (!m_model->ExecuteAllTableCellMiscSet() || !GetTableRealRect(rect))
        return false;
    SetNormalRect(rect);
    return true;
}

bool CCompTable::CreateTableCell(const CTableManage::TextRows& texts) {
    if (!m_model)
        return false;
    m_model->Destroy();
    return m_model->InitAllTableCellText(texts);
}

// Passes the colours to the model only; m_data, which the record is written from, receives them in
// SetTableDataSetting.
void CCompTable::SetTableColor(Color back, Color border, Color header, Color headerBorder, Color oddRow,
                               Color evenRow, Color font, Color headerText, Color grid) {
    if (!m_model)
        return;
    m_model->SetCommonBackColor(back);
    m_model->SetBorderColor(border);
    m_model->SetHeaderColor(header);
    m_model->SetHeaderBorderColor(headerBorder);
    m_model->SetOddRowColor(oddRow);
    m_model->SetEvenRowColor(evenRow);
    m_model->SetFontColor(font);
    m_model->SetHeaderTxtColor(headerText);
    m_model->SetGridColor(grid);
}

void CCompTable::SetTableTextFont(const std::string& face, float size, int style) {
    if (!m_model)
        return;
    // The face may be a reference to this very member, as in SetTableDataSetting; assigning a
    // string to itself leaves it unchanged.
    m_data.fontFace = face;
    m_data.fontSize = size;
    m_data.fontStyle = style;
    m_model->SetTextFont(face, size, style);
}

bool CCompTable::SetTalbeColStatus(const CTableManage::StatusRows& statuses, int rows, int columns) {
    // The model decides first. When it refuses, the settings keep their old statuses and counts,
    // so a saved record never takes over a refused list.
    if (!m_model || !m_model->SetTalbeCellStatus(statuses, rows, columns))
        return false;
    m_data.cellStatuses = statuses;
    m_data.rowCount = static_cast<uint32_t>(rows);
    m_data.columnCount = static_cast<uint32_t>(columns);
    return true;
}

bool CCompTable::SetTableColumnWidth(const std::vector<uint32_t>& widths, int columns) {
    if (!m_model || !m_model->SetAllColumnWidth(widths, columns))
        return false;
    // The list and its count are stored together, because the loops over the columns stop at
    // whichever is shorter.
    m_data.columnWidths = widths;
    m_data.columnCount = static_cast<uint32_t>(columns);
    return true;
}

bool CCompTable::SetTableRowHeight(const std::vector<uint32_t>& heights, int rows) {
    if (!m_model || !m_model->SetAllRowHeight(heights, rows))
        return false;
    m_data.rowHeights = heights;
    m_data.rowCount = static_cast<uint32_t>(rows);
    return true;
}

// Applies the current settings again after a size change. The origin set here is in page
// coordinates; OnDraw replaces it with the zoomed one before drawing.
bool CCompTable::ActivateSetting() {
    if (!m_model)
        return false;
    m_model->SetStringFormat(NewTableFormat());
    const CRect r = GetOriginalRect();
    m_model->SetOrgPoint(CPoint(r.left, r.top));
    return m_model->ExecuteAllTableCellMiscSet();
}

// Sums the cell sizes from the current top left corner. With widths 50, 30 and 20, the middle
// column hidden, heights 10 and 15 and the corner at (100, 200), the result is (100, 200, 170,
// 225).
bool CCompTable::GetTableRealRect(CRect& rect) const {
    // Without statuses nothing tells which columns are hidden, so a table that has columns gets no
    // width and the call fails.
    if (m_data.columnCount > 0 && m_data.cellStatuses.empty())
        return false;
    const CRect r = const_cast<CCompTable*>(this)->GetOriginalRect();
    // The sums are 64 bits wide because adding several 32-bit sizes could overflow a narrower
    // type.
    long long width = 0, height = 0;
    if (!m_data.cellStatuses.empty()) {
        // The first row alone decides whether a column is hidden; statuses in later rows do not
        // affect the width.
        const std::vector<enumCellStatus>& header = m_data.cellStatuses.front();
        for (size_t j = 0; j < m_data.columnCount && j < m_data.columnWidths.size() && j < header.size(); ++j)
            if (header[j] != CELL_STATUS_HIDDEN)
                width += m_data.columnWidths[j];
    }
    for (size_t i = 0; i < m_data.rowCount && i < m_data.rowHeights.size(); ++i)
        height += m_data.rowHeights[i];
    // Held within the page, however large the widths and heights a damaged page gives.
    rect = CRect(r.left, r.top, TruncateToInt(PageCoordinate(r.left + double(width))),
                 TruncateToInt(PageCoordinate(r.top + double(height))));
    return true;
}

// ---- resizing

void CCompTable::OnAdjustRect(CRect rect, double zoom) {
    m_zoom = zoom;
    // Taken before the base stores the new rectangle, since the scale is the ratio of the two:
    // from 100 to 150 wide gives 1.5.
    const CRect before = GetOriginalRect();
    CCompBase::OnAdjustRect(rect, zoom);
    const CRect after = GetOriginalRect();
    // An empty side would mean dividing by zero; the table then keeps its cell sizes and the
    // rectangle the base has just stored.
    if (before.Width() == 0 || before.Height() == 0)
        return;
    AdjustTableRect(double(after.Width()) / before.Width(), double(after.Height()) / before.Height(), after);
}

void CCompTable::AdjustTableRect(double xScale, double yScale, CRect rect) {
    if (m_model)
        AdjustTableCellWidthHeight(xScale, yScale, rect);
}

// Scales copies of the lists and hands them to RestoreTableSizes, which stores them. The rectangle
// is not used, because the position is read from the component itself.
void CCompTable::AdjustTableCellWidthHeight(double xScale, double yScale, CRect) {
    std::vector<uint32_t> widths = m_data.columnWidths, heights = m_data.rowHeights;
    if (widths.empty() || heights.empty())
        return;
    for (size_t i = 0; i < m_data.rowCount && i < heights.size(); ++i)
        heights[i] = CTableManage::ScaleSize(heights[i], yScale);
    // Leaving here drops the scaled heights as well, so rows and columns are either both resized
    // or both left alone.
    if (m_data.cellStatuses.empty())
        return;
    const std::vector<enumCellStatus>& header = m_data.cellStatuses.front();
    // A hidden column keeps its stored width, since it takes no part in the visible width being
    // stretched.
    for (size_t j = 0; j < m_data.columnCount && j < widths.size() && j < header.size(); ++j)
        if (header[j] != CELL_STATUS_HIDDEN)
            widths[j] = CTableManage::ScaleSize(widths[j], xScale);
    RestoreTableSizes(widths, heights);
}

void CCompTable::RestoreTableSizes(const std::vector<uint32_t>& widths,
                                   const std::vector<uint32_t>& heights) {
    // As a resize does, a table without sizes or statuses keeps the rectangle it is given.
    if (widths.empty() || heights.empty() || m_data.cellStatuses.empty())
        return;
    SetTableColumnWidth(widths, static_cast<int>(m_data.columnCount));
    SetTableRowHeight(heights, static_cast<int>(m_data.rowCount));
    // Scaled sizes are whole numbers, so their sum can differ from the rectangle the user dragged;
    // the rectangle is set to the sum so that frame and cells match.
    CRect real;
    if (GetTableRealRect(real)) {
        // Has to come before ActivateSetting, which reads the model's origin from this rectangle.
        SetNormalRect(real);
        ActivateSetting();
    }
}

// ---- drawing

void CCompTable::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    m_zoom = zoom;
    if (!m_model)
        return;
    const CRect r = GetOriginalRect();
    // The origin is truncated to whole pixels: a left side of 101 at zoom 1.25 gives 126.25 and so
    // 126.
    m_originX = TruncateToInt(zoom * r.left);
    m_originY = TruncateToInt(zoom * r.top);
    m_model->SetOrgPoint(CPoint(m_originX, m_originY));
    m_model->SetActiveZoom(zoom);
    // Drawing happens from zoom 0.5 to 1.5, both included. Outside that range the model is still
    // updated, but the table is marked as not drawn and the device context is left untouched.
    if (!m_model->ExecuteAllTableCellMiscSet() || zoom < 0.5 || zoom > 1.5) {
        SetDrawnState(false);
        return;
    }
    SetDrawnState(true);
    m_model->DrawTable(dc, zoom, GetRadian(), mode);
}

// ---- records

void CCompTable::DoSaveXml(CMarkup& xml) {
    // The elements written here are the ones LoadXml requires, under the same names; a change to
    // one needs the same change in the other.
    CCompBase::DoSaveXml(xml);
    xml.AddElem("FunDataType", m_dataKind);
    xml.AddElem("FontType", m_data.fontFace);
    xml.AddElem("FontSize", static_cast<double>(m_data.fontSize));
    xml.AddElem("FontStyle", m_data.fontStyle);
    for (const ColorField& c : kColorFields)
        comprec::AddU32(xml, c.name, (m_data.*c.field).GetValue());
    xml.AddElem("AllRowNum", static_cast<unsigned int>(m_data.rowCount));
    xml.AddElem("ColumnNum", static_cast<unsigned int>(m_data.columnCount));
    // Lists that fall short of the counts are written out with empty entries, so the record reads back.
    for (uint32_t c = 0; c < m_data.columnCount; ++c)
        xml.AddElem(Numbered("Col %d", int(c)).c_str(),
                    static_cast<unsigned int>(c < m_data.columnWidths.size() ? m_data.columnWidths[c] : 0));
    for (uint32_t r = 0; r < m_data.rowCount; ++r)
        xml.AddElem(Numbered("Row %d", int(r)).c_str(),
                    static_cast<unsigned int>(r < m_data.rowHeights.size() ? m_data.rowHeights[r] : 0));
    // Written row by row, each cell's status directly before its text, with the row number first
    // in the element name.
    for (uint32_t r = 0; r < m_data.rowCount; ++r) {
        for (uint32_t c = 0; c < m_data.columnCount; ++c) {
            const bool hasStatus = r < m_data.cellStatuses.size() && c < m_data.cellStatuses[r].size();
            const bool hasText = r < m_data.cellTexts.size() && c < m_data.cellTexts[r].size();
            xml.AddElem(Numbered("CellStatus%d%d", int(r), int(c)).c_str(),
                        hasStatus ? int(m_data.cellStatuses[r][c]) : 0);
            xml.AddElem(Numbered("CellText%d%d", int(r), int(c)).c_str(),
                        hasText ? m_data.cellTexts[r][c] : std::string());
        }
    }
}

bool CCompTable::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    // The record is read into a local, so a missing element leaves the table's settings and model
    // as they were, although the base part has already been loaded.
    _TABLE_DATA data;
    int kind = 0, style = 0;
    double size = 0;
    // All four elements are required. A size that is not a number becomes 10 below, the only value
    // there that compares unequal to itself.
    if (!xml.GetData("FunDataType", kind) || !xml.GetData("FontType", data.fontFace) ||
        !xml.GetData("FontSize", size) || !xml.GetData("FontStyle", style))
        return false;
    // Kept inside the float range: the record may hold any double.
    data.fontSize = size == size ? static_cast<float>(std::clamp(size, -double(FLT_MAX), double(FLT_MAX))) : 10.0f;
    data.fontStyle = style;
    for (const ColorField& c : kColorFields) {
        uint32_t argb = 0;
        if (!comprec::ReadU32(xml, c.name, argb))
            return false;
        (data.*c.field).SetValue(argb);
    }
    if (!comprec::ReadU32(xml, "AllRowNum", data.rowCount) || !comprec::ReadU32(xml, "ColumnNum", data.columnCount))
        return false;
    // Every list grows only by elements found, so a count the record does not back fails at the first
    // missing element instead of reserving room for it.
    for (uint32_t c = 0; c < data.columnCount; ++c) {
        uint32_t width = 0;
        if (!comprec::ReadU32(xml, Numbered("Col %d", int(c)).c_str(), width))
            return false;
        data.columnWidths.push_back(width);
    }
    for (uint32_t r = 0; r < data.rowCount; ++r) {
        uint32_t height = 0;
        if (!comprec::ReadU32(xml, Numbered("Row %d", int(r)).c_str(), height))
            return false;
        data.rowHeights.push_back(height);
    }
    for (uint32_t r = 0; r < data.rowCount; ++r) {
        // Each row gets exactly columnCount entries or the load fails, so the first row's length,
        // which SetTableDataSetting takes as the column count, holds for every row.
        std::vector<enumCellStatus> statuses;
        std::vector<std::string> texts;
        for (uint32_t c = 0; c < data.columnCount; ++c) {
            int32_t status = 0;
            std::string text;
            if (!comprec::ReadI32(xml, Numbered("CellStatus%d%d", int(r), int(c)).c_str(), status) ||
                !xml.GetData(Numbered("CellText%d%d", int(r), int(c)).c_str(), text))
                return false;
            statuses.push_back(static_cast<enumCellStatus>(status));
            texts.push_back(std::move(text));
        }
        data.cellStatuses.push_back(std::move(statuses));
        data.cellTexts.push_back(std::move(texts));
    }
    // From here on the record is complete and the component may change.
    m_dataKind = kind;
    const CRect r = GetOriginalRect();
    // The result is not passed on: a record with no rows still loads, with its settings stored,
    // even though no rectangle is derived from it.
    SetTableDataSetting(data, CPoint(r.left, r.top));
    return true;
}
