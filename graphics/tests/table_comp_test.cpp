// The table component: making it from settings, its XML record, drawing range, resizing and copying.

#include "comp_test_support.h"
#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_table.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_xml.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using comptest::LoadXml;
using comptest::TextFile;
using comptest::Without;
using comptest::Xml;
using vexa::ui::CDC;
using vexa::ui::Color;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr enumCellStatus N = CELL_STATUS_NORMAL;
constexpr enumCellStatus H = CELL_STATUS_HIDDEN;

// rows x columns, every column 100 wide but the second 50, rows 20 high.
_TABLE_DATA Settings(uint32_t rows, uint32_t columns) {
    // Two rows and two columns make a table of 100 + 50 = 150 by 20 + 20 = 40, the size that
    // several tests below start from. Each text is "row/column", so a cell read into the wrong
    // place shows up in a comparison.
    _TABLE_DATA d;
    d.rowCount = rows;
    d.columnCount = columns;
    for (uint32_t c = 0; c < columns; ++c)
        d.columnWidths.push_back(c == 1 ? 50 : 100);
    d.rowHeights.assign(rows, 20);
    for (uint32_t r = 0; r < rows; ++r) {
        d.cellStatuses.emplace_back(columns, N);
        std::vector<std::string> texts;
        for (uint32_t c = 0; c < columns; ++c)
            texts.push_back(std::to_string(r) + "/" + std::to_string(c));
        d.cellTexts.push_back(texts);
    }
    return d;
}

class TableComp : public vexa::ui::testing::AppTest {};

} // namespace

TEST_F(TableComp, FactoryAndSettings) {
    // Needed by the tests that have components made from a type number. Those that construct a
    // CCompTable directly do without it.
    InitGraphics();
    std::unique_ptr<CCompBase> made(CNetMap::CreateComponent(75));
    auto* table = dynamic_cast<CCompTable*>(made.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetBaseType(), 18);
    // -1 is the kind of a table made without one; a constructor argument sets it, as the 3 and 4
    // in later tests do.
    EXPECT_EQ(table->GetDataKind(), -1);

    // Comes back as a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CCompTable> t(CCompTable::AddNewTableComponent(Settings(2, 2), CPoint(30, 40)));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetOriginalRect(), CRect(0, 0, 150, 40)) << "the rectangle's corner stays, the size is the sum";
    // The given point goes to the model only. The component's rectangle has to be placed
    // separately, as the XML test does with SetNormalRect.
    EXPECT_EQ(t->GetTableManage()->GetOrgPoint(), CPoint(30, 40));

    // Statuses that do not cover the texts are refused by the model: the table never lays out.
    _TABLE_DATA shortStatuses = Settings(2, 2);
    shortStatuses.cellStatuses.pop_back();
    CCompTable broken;
    EXPECT_FALSE(broken.SetTableDataSetting(shortStatuses, CPoint()));
    // The refused settings are still stored in the component, with their single row of statuses,
    // so a false result does not mean that the old data was kept.
    EXPECT_EQ(broken.GetTableSettingData().cellStatuses.size(), 1u);
    auto dc = CDC::CreateRecording();
    broken.OnDraw(dc.get(), 1.0, 1);
    EXPECT_FALSE(broken.HasBeenDrawn());

    CCompTable empty;
    EXPECT_FALSE(empty.SetTableDataSetting(_TABLE_DATA(), CPoint()));
}

TEST_F(TableComp, XmlRoundTrip) {
    CCompTable t(3);
    // Far too large on purpose: only the corner (10, 20) should survive, with the right and bottom
    // worked out anew from the column and row sizes.
    t.SetNormalRect(CRect(10, 20, 900, 900));
    _TABLE_DATA d = Settings(3, 2);
    d.cellStatuses[2][1] = CELL_STATUS_ERROR;
    // Holds characters with a meaning in XML, which have to be escaped on writing and restored on
    // reading.
    d.cellTexts[1][0] = "a <b> & c";
    d.oddRowColor = Color(0x00FFFFFFu);
    d.fontFace = "Tahoma";
    d.fontSize = 11.5f;
    d.fontStyle = 2;
    ASSERT_TRUE(t.SetTableDataSetting(d, CPoint(10, 20)));
    const std::string doc = Xml(t);
    // Colours are written as signed 32-bit decimals with the alpha byte on top: opaque black
    // 0xFF000000 becomes -16777216, and white with zero alpha becomes 16777215. The reader has to
    // take the negative numbers back to the same bits.
    for (const char* part : {"<TableBorderColor>-16777216</TableBorderColor>", "<OddRowColor>16777215</OddRowColor>",
                             "<BackgroundColor>-1</BackgroundColor>", "<FunDataType>3</FunDataType>"})
        EXPECT_NE(doc.find(part), std::string::npos) << part << "\n" << doc;

    std::string moved = doc;
    const std::string right = "<RectRight>160</RectRight>";
    ASSERT_NE(moved.find(right), std::string::npos) << doc;
    // Falsifies the stored right edge. The loaded table must ignore it and arrive at 10 + 150 =
    // 160 again, and at 20 + 3 * 20 = 80 for the bottom.
    moved.replace(moved.find(right), right.size(), "<RectRight>999</RectRight>");
    CCompTable back;
    ASSERT_TRUE(LoadXml(back, moved)) << moved;
    const _TABLE_DATA r = back.GetTableSettingData();
    EXPECT_EQ(back.GetDataKind(), 3);
    EXPECT_EQ(r.fontFace, "Tahoma");
    EXPECT_FLOAT_EQ(r.fontSize, 11.5f);
    EXPECT_EQ(r.fontStyle, 2);
    EXPECT_EQ(r.oddRowColor, Color(0x00FFFFFFu));
    EXPECT_EQ(r.tableBorderColor, Color(0xFF000000u));
    EXPECT_EQ(r.columnWidths, d.columnWidths);
    EXPECT_EQ(r.rowHeights, d.rowHeights);
    EXPECT_EQ(r.cellStatuses, d.cellStatuses);
    EXPECT_EQ(r.cellTexts, d.cellTexts);
    EXPECT_EQ(back.GetOriginalRect(), CRect(10, 20, 160, 80)) << "right and bottom come from the sizes";

    // Leaving out any one of these must fail the whole load. They range from the head of the
    // record to CellText21, the very last cell at row 2, column 1.
    for (const char* required : {"FunDataType", "FontSize", "HeaderTxtColor", "ColumnNum", "CellText21"}) {
        CCompTable missing;
        EXPECT_FALSE(LoadXml(missing, Without(doc, required))) << required;
    }
}

TEST_F(TableComp, RepeatedCellNamesReadIntoTheirOwnCells) {
    CCompTable t;
    // Cell names join the two indexes without a separator, so 1 with 11 and 11 with 1 both end in
    // 111. The two cells get different statuses, so a reader that took the first match for both
    // would fail the comparison. Reading has to follow the order of the document.
    _TABLE_DATA d = Settings(12, 12); // row 1 column 11 and row 11 column 1 share a name
    d.cellStatuses[1][11] = CELL_STATUS_WARNING;
    d.cellStatuses[11][1] = CELL_STATUS_GREYED;
    ASSERT_TRUE(t.SetTableDataSetting(d, CPoint()));
    const std::string doc = Xml(t);
    const size_t first = doc.find("<CellStatus111>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(doc.find("<CellStatus111>", first + 1), std::string::npos) << "the name is written twice";
    CCompTable back;
    ASSERT_TRUE(LoadXml(back, doc));
    const _TABLE_DATA r = back.GetTableSettingData();
    EXPECT_EQ(r.cellStatuses, d.cellStatuses);
    EXPECT_EQ(r.cellTexts, d.cellTexts);
    EXPECT_EQ(r.columnWidths, d.columnWidths);
}

TEST_F(TableComp, LineTextTableIsEmptyAndStaysSo) {
    CCompTable t;
    t.SetNormalRect(CRect(1, 2, 3, 4));
    // The line text form carries no table data, so loading it leaves no rows and no columns.
    TextFile f(comptest::LineText(t));
    CCompTable fromText;
    ASSERT_TRUE(fromText.Load(f.file));
    const std::string doc = Xml(fromText);
    EXPECT_NE(doc.find("<AllRowNum>0</AllRowNum>"), std::string::npos);
    EXPECT_NE(doc.find("<ColumnNum>0</ColumnNum>"), std::string::npos);
    EXPECT_EQ(doc.find("CellStatus"), std::string::npos);
    CCompTable back;
    // A record with zero rows and columns loads, although SetTableDataSetting refuses empty data.
    // Such a table has nothing to lay out and is never marked as drawn.
    ASSERT_TRUE(LoadXml(back, doc));
    auto dc = CDC::CreateRecording();
    back.OnDraw(dc.get(), 1.0, 1);
    EXPECT_FALSE(back.HasBeenDrawn());
}

TEST_F(TableComp, DrawnOnlyBetweenHalfAndOneAndAHalf) {
    CCompTable t;
    ASSERT_TRUE(t.SetTableDataSetting(Settings(2, 2), CPoint()));
    auto dc = CDC::CreateRecording();
    for (const auto& [zoom, drawn] : {std::pair{0.49, false}, {0.5, true}, {1.5, true}, {1.51, false}}) {
        // Set to the opposite of what is expected, so OnDraw has to write the state in every case
        // and cannot pass by leaving it alone.
        t.SetDrawnState(!drawn);
        t.OnDraw(dc.get(), zoom, 1);
        EXPECT_EQ(t.HasBeenDrawn(), drawn) << zoom;
        // The zoom is kept even when it lies outside the range and nothing is drawn.
        EXPECT_EQ(t.GetZoom(), zoom);
    }
}

TEST_F(TableComp, ResizingRescalesShownColumns) {
    CCompTable t;
    ASSERT_TRUE(t.SetTableDataSetting(Settings(2, 2), CPoint()));
    ASSERT_EQ(t.GetOriginalRect(), CRect(0, 0, 150, 40));
    // The width doubles from 150 to 300, so 100 and 50 become 200 and 100. The height grows from
    // 40 to 60, a factor of 1.5, so each 20 becomes 30.
    t.OnAdjustRect(CRect(0, 0, 300, 60), 1.0);
    EXPECT_EQ(t.GetTableSettingData().columnWidths, (std::vector<uint32_t>{200, 100}));
    EXPECT_EQ(t.GetTableSettingData().rowHeights, (std::vector<uint32_t>{30, 30}));
    EXPECT_EQ(t.GetOriginalRect(), CRect(0, 0, 300, 60));
    // The sizes live both in the component's settings and in the model, and a resize has to change
    // the two together.
    EXPECT_EQ(t.GetTableManage()->GetColumnWidths(), (std::vector<uint32_t>{200, 100}));

    // A hidden header cell takes no width and does not scale.
    _TABLE_DATA d = Settings(2, 3);
    d.cellStatuses[0][1] = H;
    d.cellStatuses[1][1] = H;
    CCompTable hidden;
    ASSERT_TRUE(hidden.SetTableDataSetting(d, CPoint()));
    EXPECT_EQ(hidden.GetOriginalRect(), CRect(0, 0, 200, 40));
    // The shown width halves from 200 to 100, so the outer columns go from 100 to 50. The middle
    // one was 50 already and keeps it: scaled along, it would be 25.
    hidden.OnAdjustRect(CRect(0, 0, 100, 40), 1.0);
    EXPECT_EQ(hidden.GetTableSettingData().columnWidths, (std::vector<uint32_t>{50, 50, 50}));
    EXPECT_EQ(hidden.GetOriginalRect(), CRect(0, 0, 100, 40));
}

TEST_F(TableComp, ResizingFromAnEmptyRectangleKeepsTheSizes) {
    CCompTable t;
    _TABLE_DATA d = Settings(2, 2);
    t.SetTableDataSetting(d, CPoint());
    // An old side of zero gives no ratio to scale by. One flat side is enough to keep both sets of
    // sizes: in the first case the height goes from 40 to 80, yet the rows stay at 20.
    for (CRect flat : {CRect(0, 0, 0, 40), CRect(0, 0, 150, 0)}) {
        t.SetNormalRect(flat);
        t.OnAdjustRect(CRect(0, 0, 300, 80), 1.0);
        EXPECT_EQ(t.GetTableSettingData().columnWidths, d.columnWidths);
        EXPECT_EQ(t.GetTableSettingData().rowHeights, d.rowHeights);
    }
}

TEST_F(TableComp, CopyBuildsItsOwnModel) {
    auto original = std::make_unique<CCompTable>(4);
    ASSERT_TRUE(original->SetTableDataSetting(Settings(3, 2), CPoint(5, 5)));
    CCompTable copy(*original);
    CCompTable assigned;
    assigned = *original;
    // The original goes before either copy is used, so a model shared with it would be gone by the
    // time the copies lay out and draw.
    original.reset();
    for (CCompTable* t : {&copy, &assigned}) {
        EXPECT_NE(t->GetTableManage(), nullptr);
        EXPECT_EQ(t->GetDataKind(), 4);
        EXPECT_EQ(t->GetTableSettingData().cellTexts.size(), 3u);
        EXPECT_TRUE(t->GetTableManage()->ExecuteAllTableCellMiscSet());
        auto dc = CDC::CreateRecording();
        t->OnDraw(dc.get(), 1.0, 1);
        EXPECT_TRUE(t->HasBeenDrawn());
    }
}

TEST_F(TableComp, IconsTablesAndBusesSurviveAPageRoundTrip) {
    InitGraphics();
    CNetMap page;
    auto* table = new CCompTable();
    table->SetTableDataSetting(Settings(3, 2), CPoint());
    // The page has the component from here on; nothing in the test deletes it.
    page.AddCreatedComponent(table, true, true);
    auto* bus = new CCompBus();
    bus->SetInitData(2);
    bus->SetTwoPoint(CPoint(0, 0), CPoint(300, 0));
    page.AddCreatedComponent(bus, true, true);
    auto* icon = new CCompApplication(4001);
    icon->SetObjectName("billing");
    page.AddCreatedComponent(icon, true, true);
    CMarkup out;
    NetMapXml::Write(page, out);

    CNetMap back;
    CMarkup in;
    ASSERT_TRUE(in.SetDoc(out.GetDoc()));
    ASSERT_TRUE(NetMapXml::ReadBody(back, in));
    std::vector<int16_t> types;
    for (CCompBase* c : back.GetComponentList())
        types.push_back(c->GetType());
    // The types come back in the order in which the components were added, so the front of the
    // list is the table.
    EXPECT_EQ(types, (std::vector<int16_t>{75, 58, 4001}));
    auto* readTable = dynamic_cast<CCompTable*>(back.GetComponentList().front());
    ASSERT_NE(readTable, nullptr);
    EXPECT_EQ(readTable->GetTableSettingData().cellTexts, Settings(3, 2).cellTexts);
}

// A damaged page may give widths and heights of any size: the table's rectangle stays on the page, and so
// does the page's drawn area.
TEST_F(TableComp, HugeSizesReadFromAPageKeepTheTableOnThePage) {
    _TABLE_DATA data = Settings(2, 2);
    // The widths add up to 8000000000, beyond any 32-bit number; an unsigned 32-bit sum would wrap
    // to 3705032704 and look plausible.
    data.columnWidths = {4000000000u, 4000000000u};
    data.rowHeights = {20, 4000000000u};
    CCompTable written;
    written.SetTableDataSetting(data, CPoint(0, 0));
    written.SetNormalRect(CRect(-50, -30, 100, 40));
    auto* table = new CCompTable();
    ASSERT_TRUE(comptest::LoadXml(*table, Xml(written)));
    // The sizes themselves are kept just as they were read. Only the rectangle made from them is
    // cut off, with its right and bottom at kPageCoordinateLimit.
    EXPECT_EQ(table->GetTableSettingData().columnWidths, data.columnWidths);
    const CRect r = table->GetOriginalRect();
    EXPECT_EQ(r.TopLeft(), CPoint(-50, -30));
    EXPECT_EQ(r.BottomRight(), CPoint(kPageCoordinateLimit, kPageCoordinateLimit));

    CNetMap page;
    page.AddCreatedComponent(table, true, true);
    // The page's drawn area reaches a little past the table on each side, so it may cross the
    // limit by a margin of less than 100 but no more.
    const CRect drawn = page.GetRealRect();
    EXPECT_LT(drawn.left, -50);
    EXPECT_LT(drawn.top, -30);
    for (const int side : {drawn.right, drawn.bottom}) {
        EXPECT_GT(side, kPageCoordinateLimit);
        EXPECT_LT(side, kPageCoordinateLimit + 100);
    }
}

TEST_F(TableComp, ResizingInsideOutGivesNoNegativeSizes) {
    CCompTable t;
    ASSERT_TRUE(t.SetTableDataSetting(Settings(2, 2), CPoint(0, 0)));
    // The new rectangle ends left of and above its start, a factor of -1 on both axes. A width of
    // -100 stored in a uint32_t would become 4294967196, so the sizes have to stop at 0.
    t.OnAdjustRect(CRect(0, 0, -150, -40), 1.0);
    EXPECT_EQ(t.GetTableSettingData().columnWidths, (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(t.GetTableSettingData().rowHeights, (std::vector<uint32_t>{0, 0}));
}
