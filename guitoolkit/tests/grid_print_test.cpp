// Printing the grid: page layout, headings, footer, page order, document name and a whole job to PDF.
#include "grid_test_support.h"

#include "platform/ui/app/print_info.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui = vexa::ui;

namespace {

// An A4 sheet at the recording context's 96 dots per inch.
const ui::CSize kSheet(794, 1123);

// A grid whose footer shows a fixed time, with its page parts open to the test.
class PrintGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;
    using CGridCtrl::PrintHeader;
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March. Month, day, hour, minute
    // and second are single digits, so padding with a zero would show up in the footer text.
    std::tm PrintTime() const override {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 9;
        t.tm_min = 5;
        t.tm_sec = 2;
        return t;
    }
};

// Keeps the recorded DrawText lines and cuts out the quoted text. The end is the last quote-comma
// pair in the line, so a text with such a pair inside it is not cut short at the first one.
std::vector<std::string> Texts(const ui::CDC& dc) {
    std::vector<std::string> out;
    const std::string head = "DrawText(\"";
    for (const std::string& line : dc.Recorded())
        if (line.rfind(head, 0) == 0)
            out.push_back(line.substr(head.size(), line.rfind("\",") - head.size()));
    return out;
}

// Compares whole texts, not parts: looking for "1,1" does not match a cell labelled "11,1".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class GridPrintTest : public gridtest::GridTest {
protected:
    // Builds the same fixture as Make, but with a PrintGrid and one heading row and column. The
    // row count includes the heading, so a grid of 5 rows has data rows 1 to 4.
    void MakePrintGrid(int rows, int cols) {
        host = std::make_unique<gridtest::GridHost>();
        ASSERT_TRUE(host->Create(nullptr, ui::CRect(0, 0, 440, 340), 0, ui::WS_VISIBLE));
        grid = std::make_unique<PrintGrid>(rows, cols, 1, 1);
        ASSERT_TRUE(grid->Create(ui::CRect(0, 0, 400, 300), host.get(), gridtest::kGridId));
        Label();
    }
    // Lays the job out; the page count.
    int Begin() {
        // Each layout starts from a new recording and a fresh info, so the page count and current
        // page of an earlier job cannot leak in. The sheet rectangle has to be set before
        // OnBeginPrinting.
        dc = ui::CDC::CreateRecording(kSheet);
        info = ui::CPrintInfo();
        info.m_rectDraw = ui::CRect(0, 0, kSheet.cx, kSheet.cy);
        grid->OnBeginPrinting(dc.get(), &info);
        return static_cast<int>(info.GetMaxPage());
    }
    // The texts printed on one page.
    std::vector<std::string> Page(int page, const std::string& title = "Devices") {
        // Clearing first limits the result to this page. Begin must have run before, since it
        // creates dc and lays out the pages.
        dc->ClearRecord();
        info.m_nCurPage = static_cast<uint32_t>(page);
        grid->OnPrint(dc.get(), &info, title);
        return Texts(*dc);
    }
    // The fewest data rows that need a second page.
    int RowsForTwoPages(int cols) {
        // Grows the grid one data row at a time until the layout first reaches two pages. The
        // limit depends on row height and sheet size, so it is searched for and not written down
        // as a number.
        for (int rows = 2; rows < 200; ++rows) {
            MakePrintGrid(rows + 1, cols);
            if (Begin() == 2)
                return rows;
        }
        // No size below 200 gave two pages; the caller's ASSERT_GT then stops the test.
        return -1;
    }

    std::unique_ptr<ui::CDC> dc;
    ui::CPrintInfo info;
};

TEST_F(GridPrintTest, RowsThatFitPrintOnePageAndTheNextRowStartsPageTwoWithHeadings) {
    const int rows = RowsForTwoPages(3);
    ASSERT_GT(rows, 2);
    MakePrintGrid(rows, 3); // one row fewer
    EXPECT_EQ(Begin(), 1);
    EXPECT_EQ(info.m_nCurPage, 1u);

    MakePrintGrid(rows + 1, 3);
    ASSERT_EQ(Begin(), 2);
    // If the search returned 40, the grid now has 41 rows and its last data row is 40, so the text
    // to look for is "40,1".
    const std::string last = std::to_string(rows) + ",1";
    const std::vector<std::string> first = Page(1);
    EXPECT_TRUE(Has(first, "Devices"));
    EXPECT_TRUE(Has(first, "1,1"));
    EXPECT_FALSE(Has(first, last));
    const std::vector<std::string> second = Page(2);
    EXPECT_TRUE(Has(second, last));
    EXPECT_FALSE(Has(second, "1,1"));
    EXPECT_TRUE(Has(second, "0,1")) << "headings repeat";
    EXPECT_TRUE(Has(second, std::to_string(rows) + ",0")) << "row headings print beside their rows";
    EXPECT_TRUE(Has(second, "第2页 共2页"));

    // A hidden row takes no room: the rows fit one page again.
    grid->SetRowHeight(2, 0);
    // The pages are worked out in OnBeginPrinting, so the new row height counts only after another
    // Begin.
    EXPECT_EQ(Begin(), 1);
    EXPECT_FALSE(Has(Page(1), "2,1"));
}

TEST_F(GridPrintTest, WysiwygPrintsPagesAcrossRowPageByRowPage) {
    // Three data rows fit one page in height, so each further page can only come from the 30 data
    // columns.
    MakePrintGrid(4, 31);
    grid->EnableWysiwygPrinting(true);
    const int pages = Begin();
    ASSERT_GE(pages, 2) << "one row-page, several pages across";
    const std::vector<std::string> first = Page(1);
    const std::vector<std::string> second = Page(2);
    EXPECT_TRUE(Has(first, "1,1"));
    EXPECT_TRUE(Has(first, "0,0")) << "the corner prints with the first headings";
    EXPECT_FALSE(Has(first, "1,30"));
    EXPECT_FALSE(Has(second, "1,1"));
    EXPECT_TRUE(Has(second, "1,0")) << "the second page across shows the first rows";
    // The last page must end with the bottom right cell, row 3 and column 30.
    EXPECT_TRUE(Has(Page(pages), "3,30"));

    grid->EnableWysiwygPrinting(false);
    EXPECT_EQ(Begin(), 1) << "scaled to the paper width";
    EXPECT_TRUE(Has(Page(1), "1,30"));
}

TEST_F(GridPrintTest, FooterShowsPageOfPagesAndTheDateWithoutLeadingZeros) {
    MakePrintGrid(3, 3);
    Begin();
    // Overrides the laid out count after Begin. The footer must take its total from the print
    // info, so page 3 of 5 can be printed although this small grid does not fill five pages.
    info.SetMaxPage(5);
    const std::vector<std::string> texts = Page(3);
    EXPECT_TRUE(Has(texts, "第3页 共5页"));
    EXPECT_TRUE(Has(texts, "2024-3-7 9:5:2"));
    EXPECT_EQ(dc->GetMapMode(), ui::MM_ANISOTROPIC);
}

TEST_F(GridPrintTest, AnEmptyTitleKeepsItsRule) {
    MakePrintGrid(3, 3);
    Begin();
    dc->ClearRecord();
    // A small rectangle with round edges makes the rule easy to name: it runs along the bottom,
    // from (0,24) to (100,24).
    info.m_rectDraw = ui::CRect(0, 0, 100, 24);
    static_cast<PrintGrid&>(*grid).PrintHeader(dc.get(), &info, "");
    EXPECT_TRUE(Texts(*dc).empty());
    const auto& rec = dc->Recorded();
    const auto move = std::find(rec.begin(), rec.end(), "MoveTo(0,24)");
    ASSERT_NE(move, rec.end());
    // The search starts at the MoveTo, so a LineTo recorded before it would not count.
    EXPECT_NE(std::find(move, rec.end(), "LineTo(100,24)"), rec.end());
}

TEST_F(GridPrintTest, DocumentNameFallsBackToTheFirstCaptionUpTheParents) {
    MakePrintGrid(2, 2);
    host->SetWindowText("Interface table");
    ui::Resources::Instance().AddString(57344, "");
    EXPECT_EQ(grid->PrintDocumentName(), "Interface table");
    ui::Resources::Instance().AddString(57344, "Viewer");
    // The stored string wins although the host still has its caption.
    EXPECT_EQ(grid->PrintDocumentName(), "Viewer");
    // Resources is one shared instance, so the string must not stay set for later tests.
    ui::Resources::Instance().AddString(57344, "");
}

TEST_F(GridPrintTest, OneJobWritesAPdfThroughThePrintDialog) {
    MakePrintGrid(5, 4);
    ui::PrintDialogResult answer;
    answer.code = ui::IDOK;
    answer.settings.outputFile = vexa::test::TempPath("grid.pdf");
    // The dialog service replies from this queue, so no real dialog opens and the job goes to the
    // given file.
    services->printDialog.answers.push_back(answer);
    EXPECT_TRUE(grid->Print("Devices"));
    ASSERT_EQ(services->printDialog.asked.size(), 1u);
    EXPECT_FALSE(services->printDialog.asked[0].setupOnly);
    EXPECT_FALSE(services->printDialog.asked[0].current.pageRange);
    EXPECT_EQ(vexa::test::ReadFile(answer.settings.outputFile).substr(0, 4), "%PDF");

    // A default result does not carry the IDOK set above, so Print has to report that nothing was
    // printed.
    services->printDialog.answers.push_back(ui::PrintDialogResult{});
    EXPECT_FALSE(grid->Print("Devices")) << "cancelled";
}

} // namespace
