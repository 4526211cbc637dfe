// Printing a page: the sheet layout, the sheet numbers and the information box, checked on a PDF with the
// poppler tools and on a recording context; the page comes back as it was apart from the crop.

#include "core/settings/global_set.h"
#include "graphics/command/x_commands_controler.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/l2/l2_switch_param.h"
#include "graphics/label/comp_label.h"
#include "mapviewer/legend/dlg_highlight_graph.h"
#include "mapviewer/tests/page_output_test_support.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/gdi/dc.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using page_output_test::PageOutputTest;
using vexa::ui::CRect;
using vexa::ui::CSize;
namespace ui = vexa::ui;
namespace fs = std::filesystem;

namespace {

bool HavePoppler() {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (vexa::test::RunTool({"sh", "-c", std::string("command -v ") + tool}) != 0)
            return false;
    return true;
}

std::string PdfText(const std::string& pdf, int page, const std::string& out) {
    const std::string n = std::to_string(page);
    EXPECT_EQ(vexa::test::RunTool({"pdftotext", "-f", n, "-l", n, "-layout", pdf, "-"}, {}, out), 0);
    return vexa::test::ReadFile(out);
}

// The rows of a recording that start with the call's name.
std::vector<std::string> Calls(const ui::CDC& dc, const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& line : dc.Recorded())
        if (line.rfind(name + "(", 0) == 0)
            out.push_back(line);
    return out;
}

// Whether the text holds a time written "%Y-%m-%d %H:%M".
bool HasPrintTime(const std::string& text) {
    const std::string shape = "dddd-dd-dd dd:dd";
    for (size_t at = 0; at + shape.size() <= text.size(); ++at) {
        size_t i = 0;
        for (; i < shape.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[at + i]);
            if (shape[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(shape[i]))
                break;
        }
        if (i == shape.size())
            return true;
    }
    return false;
}

int PdfPages(const std::string& info) {
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    return -1;
}

// Whether the text holds the word, not merely as the start or end of a longer one.
bool HasWord(const std::string& text, const std::string& word) {
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if ((at == 0 || !isWordChar(text[at - 1])) &&
            (at + word.size() == text.size() || !isWordChar(text[at + word.size()])))
            return true;
    return false;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class PagePrint : public PageOutputTest {
protected:
    ui::PrinterSettings PdfSettings(const std::string& file) {
        ui::PrinterSettings s;
        s.outputFile = file;
        return s;
    }
    // One sheet's printable area in screen pixels, as the begin step computes it.
    CSize SheetOf(const ui::PrinterSettings& settings) {
        const QRect r = ui::CreatePrinter(settings)->pageLayout().paintRectPixels(96);
        return CSize(r.width(), r.height());
    }
};

TEST_F(PagePrint, PrintsToPdfOnNumberedSheetsWithTheInfoBoxOnTheLastOnly) {
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
    const std::string pdf = work + "/out.pdf";
    const ui::PrinterSettings settings = PdfSettings(pdf);
    const CSize sheet = SheetOf(settings);
    ASSERT_GT(sheet.cx, 300);
    // Content 2.5 sheets wide and 1.2 sheets high at zoom 1.
    CCompDevice* known = AddDevice({60, 60, 100, 100}, "Known");
    CCompDevice* far = AddDevice(
        {sheet.cx * 5 / 2 - 60, sheet.cy * 6 / 5 - 60, sheet.cx * 5 / 2 - 20, sheet.cy * 6 / 5 - 20}, "Far");
    known->SetState(0x80);
    map.SetNetMapSize({sheet.cx * 5 / 2, sheet.cy * 6 / 5});
    map.SetActiveZoom(1.0);
    const CRect knownBefore = known->GetNormalRect(1.0);
    const CRect farBefore = far->GetNormalRect(1.0);
    const CSize sizeBefore = map.GetNetMapSize();
    CGlobalSet::Instance()->SetCurUser("printer-author");

    services->printDialog.answers.push_back({ui::IDOK, settings});
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT);

    EXPECT_EQ(view.GetPagesAcross(), 3);
    EXPECT_EQ(view.GetPagesDown(), 2);
    ASSERT_EQ(vexa::test::RunTool({"pdfinfo", pdf}, {}, work + "/info.txt"), 0);
    EXPECT_EQ(PdfPages(vexa::test::ReadFile(work + "/info.txt")), 6);
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PdfText(pdf, page, work + "/page.txt");
        EXPECT_NE(text.find(std::to_string(page) + "/6"), std::string::npos);
        const bool box = page == 6;
        for (const char* word : {"Map Name", "Print Time", "Author", "Campus", "printer-author"})
            EXPECT_EQ(text.find(word) != std::string::npos, box) << word;
        EXPECT_EQ(HasPrintTime(text), box);
    }

    // Sheet 1 at 96 dpi: the known device's grey body where the layout puts it, past the page margin and
    // the printer's physical offset (the same margin again on a PDF).
    ASSERT_EQ(vexa::test::RunTool({"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", pdf,
                                   work + "/sheet"}),
              0);
    const QImage image(QString::fromStdString(work + "/sheet.png"));
    ASSERT_FALSE(image.isNull());
    const QRect paint = ui::CreatePrinter(settings)->pageLayout().paintRectPixels(96);
    const QRect full = ui::CreatePrinter(settings)->pageLayout().fullRectPixels(96);
    const int offX = paint.left() - full.left();
    const int offY = paint.top() - full.top();
    // Where the crop put the device while printing.
    view.OnFileUndo();
    view.OnFileRedo();
    const CRect placed = known->GetNormalRect(1.0);
    const QColor body =
        image.pixelColor(2 * offX + placed.CenterPoint().x, 2 * offY + placed.CenterPoint().y);
    EXPECT_LT(body.red(), 200);
    EXPECT_EQ(body.red(), body.blue());
    const QColor beside = image.pixelColor(2 * offX + placed.right + 30, 2 * offY + placed.CenterPoint().y);
    EXPECT_EQ(beside, QColor(Qt::white));

    // The page as before apart from the crop, which is one undo step; the marks back; the lock free.
    CXCommandsControler& undo = view.GetMapEditCtrl()->GetCmdControler();
    EXPECT_EQ(undo.GetCount(), 1);
    view.OnFileUndo();
    EXPECT_EQ(known->GetNormalRect(1.0), knownBefore);
    EXPECT_EQ(far->GetNormalRect(1.0), farBefore);
    EXPECT_EQ(map.GetNetMapSize(), sizeBefore);
    EXPECT_EQ(known->GetState() & 0x80, 0x80);
    EXPECT_FALSE(view.IsInPrint());
    EXPECT_TRUE(PageLockIsFree());
}

// A page many sheets large at 100 %: every sheet carries only the devices of its own share, so the file grows
// with the number of sheets and not with the sheets times the whole page.
TEST_F(PagePrint, EachSheetOfALargePageHoldsOnlyItsShare) {
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
    const CSize sheet = SheetOf(PdfSettings(work + "/probe.pdf"));
    ASSERT_GT(sheet.cx, 300);
    // Devices every 200 pixels over four sheets across and two down, each named by a label under it.
    std::vector<std::pair<CCompDevice*, std::string>> devices;
    for (int y = 40; y + 60 < sheet.cy * 2; y += 200)
        for (int x = 40; x + 90 < sheet.cx * 4; x += 200) {
            const std::string name = "D" + std::to_string(x) + "x" + std::to_string(y);
            CCompDevice* d = AddDevice({x, y, x + 32, y + 32}, name);
            auto* label = new CCompLabel(CRect(x, y + 34, x + 80, y + 50));
            label->SetValueType(1);
            label->SetParentCompID(static_cast<int>(d->GetObjectID()));
            label->SetDeviceName(name);
            label->SetValueString(name);
            label->SetValueAlias(name);
            map.AddCreatedComponent(label, true, true);
            devices.emplace_back(d, name);
        }
    map.SetNetMapSize({sheet.cx * 4, sheet.cy * 2});
    // Every label prints at both sizes, so the two files differ only by how the page is shared out.
    map.SetIntelligentZoom(0);
    auto print = [&](double zoom, const std::string& pdf) {
        map.SetActiveZoom(zoom);
        services->printDialog.answers.push_back({ui::IDOK, PdfSettings(pdf)});
        view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT);
        // The crop stays, so the devices lie where they were printed.
        view.OnFileUndo();
        view.OnFileRedo();
        return static_cast<int64_t>(fs::file_size(pdf));
    };

    // At half size the page takes two sheets; at 100 % eight, which together hold the page once again.
    const int64_t half = print(0.5, work + "/half.pdf");
    EXPECT_EQ(view.GetPagesAcross() * view.GetPagesDown(), 2);
    const std::string pdf = work + "/full.pdf";
    const int64_t full = print(1.0, pdf);
    ASSERT_EQ(view.GetPagesAcross(), 4);
    ASSERT_EQ(view.GetPagesDown(), 2);
    ASSERT_EQ(vexa::test::RunTool({"pdfinfo", pdf}, {}, work + "/info.txt"), 0);
    ASSERT_EQ(PdfPages(vexa::test::ReadFile(work + "/info.txt")), 8);
    // Sheets that each held the whole page would make it four times the half-size file.
    EXPECT_LT(full, half * 2) << half << " " << full;

    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PdfText(pdf, page, work + "/page.txt");
        const int column = (page - 1) % 4, row = (page - 1) / 4;
        const CRect share(column * sheet.cx, row * sheet.cy, (column + 1) * sheet.cx, (row + 1) * sheet.cy);
        int inside = 0;
        for (const auto& [device, name] : devices) {
            CRect r = device->GetNormalRect(1.0);
            r.right = r.left + 80;
            r.bottom = r.top + 50;
            CRect meet;
            if (!meet.IntersectRect(r, share)) {
                EXPECT_FALSE(HasWord(text, name)) << name << " lies on another sheet";
            } else if (meet == r) {
                ++inside;
                EXPECT_TRUE(HasWord(text, name)) << name;
            }
        }
        EXPECT_GT(inside, 4);
    }
}

// The dialog offers pages before the sheets are counted, so a range may run past the last sheet: the job
// prints the sheets the range holds and no blank paper after them.
TEST_F(PagePrint, APageRangePastTheLastSheetPrintsOnlyTheSheetsThere) {
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
    const CSize sheet = SheetOf(PdfSettings(work + "/probe.pdf"));
    ASSERT_GT(sheet.cx, 300);
    // Two sheets across, one down.
    AddDevice({40, 40, 80, 80}, "Left");
    AddDevice({sheet.cx * 3 / 2, 40, sheet.cx * 3 / 2 + 40, 80}, "Right");
    map.SetActiveZoom(1.0);
    const struct {
        int from, to;
        std::vector<std::string> numbers;
    } cases[] = {{1, 9, {"1/2", "2/2"}}, {2, 65535, {"2/2"}}, {2, 2, {"2/2"}}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        const std::string pdf = work + "/range" + std::to_string(++run) + ".pdf";
        ui::PrinterSettings settings = PdfSettings(pdf);
        settings.pageRange = true;
        settings.fromPage = c.from;
        settings.toPage = c.to;
        services->printDialog.answers.push_back({ui::IDOK, settings});
        view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT);
        view.OnFileUndo();
        ASSERT_EQ(view.GetPagesAcross() * view.GetPagesDown(), 2);
        ASSERT_EQ(vexa::test::RunTool({"pdfinfo", pdf}, {}, work + "/info.txt"), 0);
        ASSERT_EQ(PdfPages(vexa::test::ReadFile(work + "/info.txt")), int(c.numbers.size()));
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_NE(PdfText(pdf, int(i) + 1, work + "/page.txt").find(c.numbers[i]), std::string::npos)
                << c.numbers[i];
        EXPECT_FALSE(view.IsInPrint());
    }
}

TEST_F(PagePrint, ACancelledDialogPrintsNothingAndLeavesThePageAlone) {
    AddDevice({60, 60, 100, 100}, "R1");
    services->printDialog.answers.push_back({ui::IDCANCEL, {}});
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT);
    EXPECT_TRUE(view.events.empty());
    EXPECT_EQ(view.GetMapEditCtrl()->GetCmdControler().GetCount(), 0);
    EXPECT_TRUE(PageLockIsFree());
}

// ---- on a recording context

class PagePrintRecording : public PageOutputTest {
protected:
    // Begins a job on a recording "printer" of 96 dpi, so a sheet is w x h screen pixels.
    std::unique_ptr<ui::CDC> Begin(CSize sheet) {
        auto dc = ui::CDC::CreateRecording(sheet);
        view.OnBeginPrinting(dc.get(), &info);
        return dc;
    }
    void PrintSheet(ui::CDC& dc, uint32_t n) {
        dc.ClearRecord();
        info.m_nCurPage = n;
        view.OnPrepareDC(&dc, &info);
        view.OnPrint(&dc, &info);
    }
    ui::CPrintInfo info;
};

TEST_F(PagePrintRecording, TheInfoBoxFollowsItsFormulasOnTheLastSheet) {
    AddDevice({60, 60, 100, 100}, "R1");
    AddDevice({1500, 900, 1540, 940}, "R2");
    CGlobalSet::Instance()->SetCurUser("me");
    auto dc = Begin({800, 600});
    ASSERT_EQ(view.GetPagesAcross() * view.GetPagesDown(), int(info.GetMaxPage()));
    ASSERT_GT(info.GetMaxPage(), 1u);
    const int last = int(info.GetMaxPage());
    const int column = (last - 1) % view.GetPagesAcross();
    const int row = (last - 1) / view.GetPagesAcross();

    PrintSheet(*dc, 1);
    EXPECT_TRUE(Has(Calls(*dc, "TextOut"), "TextOut(400,550,\"1/" + std::to_string(last) + "\")"));
    for (const std::string& line : Calls(*dc, "TextOut"))
        EXPECT_EQ(line.find("Map Name"), std::string::npos);

    PrintSheet(*dc, uint32_t(last));
    ui::CFont font;
    ASSERT_TRUE(CDlgHighlightGraph::CreateLegendFont(font));
    dc->SelectObject(font);
    const int labelWidth = dc->GetTextExtent("Workspace").cx;
    // The time drawn, as its width depends on its digits (kerned pairs such as "11").
    std::string printed;
    const auto isStamp = [](const std::string& t) {
        const std::string shape = "dddd-dd-dd dd:dd";
        if (t.size() != shape.size())
            return false;
        for (size_t i = 0; i < t.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i])
                return false;
        return true;
    };
    for (const std::string& line : Calls(*dc, "TextOut")) {
        const size_t open = line.find(",\""), close = line.rfind("\")");
        if (open != std::string::npos && close != std::string::npos && close > open + 2 &&
            isStamp(line.substr(open + 2, close - open - 2)))
            printed = line.substr(open + 2, close - open - 2);
    }
    ASSERT_FALSE(printed.empty());
    const int valueWidth = std::max(dc->GetTextExtent("Campus").cx, dc->GetTextExtent(printed).cx);
    const int right = (column + 1) * 800 - 25;
    const int top = (row + 1) * 600 - 125;
    const int left = std::max(column * 800 + 25, right - valueWidth - labelWidth - 20);
    const int divider = left + labelWidth + 10;
    const auto moves = Calls(*dc, "MoveTo");
    const auto lines = Calls(*dc, "LineTo");
    for (int y : {top, top + 25, top + 50, top + 75}) {
        EXPECT_TRUE(Has(moves, "MoveTo(" + std::to_string(left) + "," + std::to_string(y) + ")")) << y;
        EXPECT_TRUE(Has(lines, "LineTo(" + std::to_string(right) + "," + std::to_string(y) + ")")) << y;
    }
    for (int x : {left, divider, right})
        EXPECT_TRUE(Has(lines, "LineTo(" + std::to_string(x) + "," + std::to_string(top + 75) + ")")) << x;
    const auto texts = Calls(*dc, "TextOut");
    const auto at = [](int x, int y, const std::string& t) {
        return "TextOut(" + std::to_string(x) + "," + std::to_string(y) + ",\"" + t + "\")";
    };
    EXPECT_TRUE(Has(texts, at(left + 5, top + 5, "Map Name")));
    EXPECT_TRUE(Has(texts, at(divider + 5, top + 5, "Campus")));
    EXPECT_TRUE(Has(texts, at(left + 5, top + 30, "Print Time")));
    EXPECT_TRUE(Has(texts, at(left + 5, top + 55, "Author")));
    EXPECT_TRUE(Has(texts, at(divider + 5, top + 55, "me")));
    const std::string number = std::to_string(last) + "/" + std::to_string(last);
    EXPECT_TRUE(Has(texts, at(column * 800 + 400, (row + 1) * 600 - 50, number)));
    EXPECT_TRUE(Has(Calls(*dc, "SelectObject"), "SelectObject(Pen(0,2,#000000))"));
    view.OnEndPrinting(dc.get(), &info);
}

TEST_F(PagePrintRecording, SheetsAreLaidOutFromTheZoomedContentAndPlacedByTheirColumnAndRow) {
    AddDevice({60, 60, 100, 100}, "R1");
    AddDevice({700, 500, 740, 540}, "R2");
    map.SetActiveZoom(2.0);
    // A printing context over an 800 x 600 sheet at 96 dpi.
    QImage sheet(800, 600, QImage::Format_RGB32);
    QPainter painter(&sheet);
    ui::CDC dc(&painter, true);
    view.OnBeginPrinting(&dc, &info);
    // The crop leaves the content's extent; at zoom 2 it spans that many sheets.
    const CRect extent = map.GetRealRect();
    EXPECT_EQ(view.GetPagesAcross(), int(extent.right * 2.0 / 800 + 1));
    EXPECT_EQ(view.GetPagesDown(), int(extent.bottom * 2.0 / 600 + 1));
    ASSERT_GE(view.GetPagesAcross(), 2);
    ASSERT_GE(view.GetPagesDown(), 2);
    info.m_nCurPage = uint32_t(view.GetPagesAcross() + 1); // first column, second row
    view.OnPrepareDC(&dc, &info);
    EXPECT_EQ(dc.GetViewportOrg(), ui::CPoint(0, -600));
    info.m_nCurPage = 2;
    view.OnPrepareDC(&dc, &info);
    EXPECT_EQ(dc.GetViewportOrg(), ui::CPoint(-800, 0));
    // Past the last sheet nothing is drawn.
    auto recording = ui::CDC::CreateRecording({800, 600});
    info.m_nCurPage = info.GetMaxPage() + 1;
    view.OnPrint(recording.get(), &info);
    EXPECT_TRUE(recording->Recorded().empty());
    view.OnEndPrinting(&dc, &info);
    EXPECT_TRUE(PageLockIsFree());
}

// A page as large as pages may be, zoomed in: its sheets are more than an int counts, so the count stops
// at the largest an int holds, whole rows of sheets, and the last sheet numbered is printed as the last.
TEST_F(PagePrintRecording, ASheetCountPastTheIntRangeStopsAtItsLargestWholeRows) {
    AddDevice({40, 40, 80, 80}, "Near");
    AddDevice({16000000, 16000000, 16000040, 16000040}, "Far");
    map.SetNetMapSize({16000100, 16000100});
    map.SetActiveZoom(5.0);
    auto dc = Begin({800, 600});
    const CRect extent = map.GetRealRect();
    const int across = int(extent.right * 5.0 / 800 + 1);
    ASSERT_GT(int64_t(extent.bottom * 5.0 / 600 + 1) * across, int64_t(INT32_MAX));
    EXPECT_EQ(view.GetPagesAcross(), across);
    EXPECT_EQ(view.GetPagesDown(), INT32_MAX / across);
    const uint32_t last = info.GetMaxPage();
    EXPECT_EQ(int64_t(last), int64_t(view.GetPagesAcross()) * view.GetPagesDown());

    PrintSheet(*dc, last);
    const std::string number = std::to_string(last) + "/" + std::to_string(last);
    bool numbered = false, boxed = false;
    for (const std::string& line : Calls(*dc, "TextOut")) {
        numbered = numbered || line.find("\"" + number + "\"") != std::string::npos;
        boxed = boxed || line.find("Map Name") != std::string::npos;
    }
    EXPECT_TRUE(numbered);
    EXPECT_TRUE(boxed);
    view.OnEndPrinting(dc.get(), &info);

    // On a 1200-dpi printer at the largest zoom a page keeps, the last sheet lies farther out than the
    // printer's coordinates reach: it is placed as far out as they go.
    map.SetActiveZoom(64.0);
    ui::PrinterSettings settings;
    settings.outputFile = work + "/far.pdf";
    const std::unique_ptr<QPrinter> printer = ui::CreatePrinter(settings);
    ui::CDC paper(static_cast<QPagedPaintDevice*>(printer.get()));
    ui::CPrintInfo job;
    view.OnBeginPrinting(&paper, &job);
    ASSERT_GT(view.GetPagesAcross(), 1);
    job.m_nCurPage = job.GetMaxPage();
    view.OnPrepareDC(&paper, &job);
    const auto placed = [](int64_t index, int extent) {
        return int(std::clamp<int64_t>(-index * extent, INT32_MIN, INT32_MAX));
    };
    const int64_t sheet = int64_t(job.m_nCurPage) - 1;
    EXPECT_EQ(paper.GetViewportOrg(),
              ui::CPoint(placed(sheet % view.GetPagesAcross(), paper.GetDeviceCaps(ui::HORZRES)),
                         placed(sheet / view.GetPagesAcross(), paper.GetDeviceCaps(ui::VERTRES))));
    view.OnEndPrinting(&paper, &job);
}

TEST_F(PagePrintRecording, TheLayer2KeyIsADotted148By60BoxWithItsThreeRows) {
    auto dc = ui::CDC::CreateRecording();
    CDlgHighlightGraph::DrawL2LinkKey(dc.get(), CRect(100, 50, 0, 0));
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    const auto pen = [](uint32_t style, int width, ui::COLORREF color) {
        char text[64];
        std::snprintf(text, sizeof text, "SelectObject(Pen(%u,%d,#%06X))", style, width, unsigned(color));
        return std::string(text);
    };
    const std::vector<std::string> expected = {
        pen(ui::PS_DOT, p.m_accessLinkWidth, p.m_accessLinkColor),
        "SelectObject(Brush(null))",
        "Rectangle(100,50,248,110)",
        "SelectObject(Font(\"Arial\",-11,400,0))",
        "SetBkMode(1)",
        pen(ui::PS_SOLID, p.m_accessLinkWidth, p.m_accessLinkColor),
        "MoveTo(103,57)",
        "LineTo(147,57)",
        "TextOut(155,52,\"Access Link\")",
        pen(ui::PS_SOLID, p.m_trunkLinkWidth, p.m_trunkLinkColor),
        "MoveTo(103,77)",
        "LineTo(147,77)",
        "TextOut(155,72,\"Trunk Link\")",
        pen(ui::PS_SOLID, p.m_channelLinkWidth, p.m_channelLinkColor),
        "MoveTo(103,97)",
        "LineTo(147,97)",
        "TextOut(155,92,\"P-Channel Link\")",
    };
    std::vector<std::string> drawn = dc->Recorded();
    ASSERT_GE(drawn.size(), expected.size());
    drawn.resize(expected.size()); // then the context's objects go back
    EXPECT_EQ(drawn, expected);
}

TEST_F(PagePrintRecording, LegendRoomIsTheLegendHeightPlus10Or75AndIsGivenBack) {
    CCompDevice* device = AddDevice({60, 60, 100, 100}, "R1");
    ASSERT_EQ(CTopologyBaseView::LegendRoom(&map), 75); // no device colours
    view.GetHighlightGraphWnd();
    view.ShowLegend(true);
    auto dc = Begin({800, 600});
    ASSERT_TRUE(map.GetPrintHighlightLegend());
    const CRect during = device->GetNormalRect(1.0);
    view.OnEndPrinting(dc.get(), &info);
    const CRect after = device->GetNormalRect(1.0);
    EXPECT_EQ(during.top - after.top, 75);
    EXPECT_EQ(during.left, after.left);
    EXPECT_FALSE(map.GetPrintHighlightLegend());
    EXPECT_TRUE(view.IsLengendVisible());
}

// The page the job ends with is the cropped page, with or without the legend on paper.
TEST_F(PagePrintRecording, AJobEndsWithThePageAsCroppedWhetherTheLegendIsShownOrNot) {
    CCompDevice* device = AddDevice({300, 200, 340, 240}, "R1");
    view.GetHighlightGraphWnd();
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend);
        view.ShowLegend(legend);
        view.OnCmdMsg(CTopologyBaseView::ID_CROP_SIZE);
        const CSize cropped = map.GetNetMapSize();
        const CRect placed = device->GetNormalRect(1.0);
        auto dc = Begin({800, 600});
        ASSERT_EQ(map.GetPrintHighlightLegend(), legend);
        view.OnEndPrinting(dc.get(), &info);
        EXPECT_EQ(map.GetNetMapSize(), cropped);
        EXPECT_EQ(device->GetNormalRect(1.0), placed);
    }
}

} // namespace
