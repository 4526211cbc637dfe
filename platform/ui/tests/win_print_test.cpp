/*
 * Runs print jobs, print preview, print setup and the font record exchange without a person at the
 * dialogs. A test queues an answer in the fixture's services before the call that opens the
 * dialog, and afterwards reads from the asked list what the dialog was given. The jobs that run
 * write to PDF files in a temporary folder, so no real printer is needed. A view that logs its
 * printing callbacks as strings lets the tests compare their exact order.
 */
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QFont>
#include <QPrinter>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using WinPrintTest = testing::UiTest;

// Prints three sheets and notes the steps.
class SheetView : public CView {
public:
    // Jobs and previews append to the same list and the class never empties it, so a test clears
    // it before the part it wants to look at.
    std::vector<std::string> steps;

    // The last page has to be set before DoPreparePrinting, which may ask the dialog: the job test
    // expects to find the 3 in that request.
    bool OnPreparePrinting(CPrintInfo* info) override {
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    // The suffix records that the device context really is a printing one; otherwise the step
    // would read plain "begin" and the comparisons would fail.
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override {
        steps.push_back(std::string("begin") + (dc->IsPrinting() ? " printing" : ""));
    }
    // A call without print info leaves no step, so drawing outside a job or preview cannot disturb
    // the list.
    void OnPrepareDC(CDC*, CPrintInfo* info) override {
        if (info)
            steps.push_back("prepare " + std::to_string(info->m_nCurPage));
    }
    // The preview test reads pixels of this rectangle, so its coordinates and the ones checked
    // there belong together.
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        steps.push_back("sheet " + std::to_string(info->m_nCurPage));
        dc->Rectangle(CRect(10, 10, 200, 100));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { steps.push_back("end"); }
};

TEST_F(WinPrintTest, PrintJobRunsEverySheetIntoThePrinterChosenInTheDialog) {
    SheetView view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    const std::string pdf = vexa::test::TempDir() + "/out.pdf";
    PrintDialogResult ok;
    ok.code = IDOK;
    ok.settings.outputFile = pdf;
    ok.settings.landscape = true;
    services->printDialog.answers.push_back(ok);

    CPrintInfo info;
    ASSERT_TRUE(view.RunPrintJob(info));
    // Begin and end frame the whole job, while prepare runs again before each sheet.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"begin printing", "prepare 1", "sheet 1", "prepare 2",
                                                    "sheet 2", "prepare 3", "sheet 3", "end"}));
    ASSERT_EQ(services->printDialog.asked.size(), 1u);
    EXPECT_EQ(services->printDialog.asked[0].maxPage, 3);
    EXPECT_FALSE(services->printDialog.asked[0].setupOnly);
    std::ifstream in(pdf, std::ios::binary);
    const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 can match only at the very start, so this means "starts with %PDF". A
    // missing or empty file gives npos and fails.
    EXPECT_EQ(head.rfind("%PDF", 0), 0u);
    EXPECT_GT(info.m_rectDraw.Width(), info.m_rectDraw.Height()) << "landscape sheet";

    // Cancelled dialog: nothing printed.
    view.steps.clear();
    services->printDialog.answers.push_back(PrintDialogResult{});
    CPrintInfo again;
    EXPECT_FALSE(view.RunPrintJob(again));
    // An empty list also rules out a lone begin or end: a cancelled job must stop before the first
    // callback.
    EXPECT_TRUE(view.steps.empty());
}

// A printer that cannot make copies itself (a PDF file, say) gets every copy the dialog asked for, each
// with its sheets in order, in one job.
TEST_F(WinPrintTest, CopiesThePrinterCannotMakeArePrintedByTheJob) {
    SheetView view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    for (const int copies : {1, 2}) {
        SCOPED_TRACE(copies);
        const std::string pdf = vexa::test::TempDir() + "/copies" + std::to_string(copies) + ".pdf";
        PrintDialogResult ok;
        ok.code = IDOK;
        ok.settings.outputFile = pdf;
        ok.settings.copies = copies;
        // The premise of the test: a printer that made copies itself would need each sheet only
        // once, and the expected steps below would not apply.
        ASSERT_FALSE(CreatePrinter(ok.settings)->supportsMultipleCopies());
        services->printDialog.answers.push_back(ok);
        view.steps.clear();
        CPrintInfo info;
        ASSERT_TRUE(view.RunPrintJob(info));
        // For two copies this gives 1 + 2 * 6 + 1 = 14 steps: sheets 1, 2, 3 and again 1, 2, 3
        // between a single begin and end.
        std::vector<std::string> expected{"begin printing"};
        for (int c = 0; c < copies; ++c)
            for (const char* n : {"1", "2", "3"})
                expected.insert(expected.end(), {std::string("prepare ") + n, std::string("sheet ") + n});
        expected.push_back("end");
        EXPECT_EQ(view.steps, expected);
        // The page count is an extra check that runs only where pdfinfo is installed; the step
        // list is compared either way.
        if (vexa::test::RunTool({"sh", "-c", "command -v pdfinfo"}) == 0) {
            const std::string out = vexa::test::TempDir() + "/copies.txt";
            ASSERT_EQ(vexa::test::RunTool({"pdfinfo", pdf}, {}, out), 0);
            // The run of spaces has to match the tool's column layout. Two copies of three sheets
            // give 6 pages.
            EXPECT_NE(vexa::test::ReadFile(out).find("Pages:           " + std::to_string(3 * copies)),
                      std::string::npos);
        }
    }
}

// A printer that cannot start (here a PDF file in a folder that is not there) fails the job before its
// steps run, rather than running every step into nothing and answering success.
TEST_F(WinPrintTest, APrinterThatCannotStartFailsTheJobBeforeItsSteps) {
    SheetView view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    PrintDialogResult ok;
    // The dialog is accepted, so the failure below has to come from the printer and not from a
    // cancel.
    ok.code = IDOK;
    ok.settings.outputFile = vexa::test::TempDir() + "/no-such-folder/out.pdf";
    services->printDialog.answers.push_back(ok);
    CPrintInfo info;
    EXPECT_FALSE(view.RunPrintJob(info));
    EXPECT_TRUE(view.steps.empty());
}

TEST_F(WinPrintTest, PreviewTurnsThePrintedSheetsAndEndsOnce) {
    SheetView view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    ASSERT_TRUE(view.DoPrintPreview(30723, nullptr));
    CPreviewView* preview = view.GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(services->printDialog.asked.empty()) << "a preview asks no print dialog";
    // Opening the preview runs the begin step alone; sheets are drawn when a page is rendered.
    EXPECT_EQ(view.steps, std::vector<std::string>{"begin printing"});
    EXPECT_EQ(preview->m_nCurrentPage, 1u);

    // The sheet is drawn by the view's own steps, at the printer's page in 96-dpi pixels.
    view.steps.clear();
    // Page 2 is asked for while page 1 is current, so the steps must carry the number passed in.
    const QImage sheet = preview->RenderPage(2);
    EXPECT_EQ(view.steps, (std::vector<std::string>{"prepare 2", "sheet 2"}));
    EXPECT_EQ(sheet.size(), QSize(preview->GetSheetSize().cx, preview->GetSheetSize().cy));
    EXPECT_GT(sheet.width(), 500);
    // OnPrint's rectangle runs from (10, 10) to (200, 100): the first pixel lies on its outline,
    // the second inside it. On a scaled sheet the corner would land elsewhere.
    EXPECT_EQ(sheet.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(50, 50), QColor(Qt::white));

    // Page turning stays within the range the begin step set.
    const auto command = [&](uint32_t id) { preview->SendMessage(WM_COMMAND, id, 0); };
    // Three turns from page 1 would reach 4; the last page is 3, so the third turn has no effect.
    command(AFX_ID_PREVIEW_NEXT);
    command(AFX_ID_PREVIEW_NEXT);
    command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->m_nCurrentPage, 3u);
    command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->m_nCurrentPage, 2u);
    // Two steps out lead from ZOOM_IN to ZOOM_OUT below, so three steps in are one more than
    // needed and must stop at the end.
    command(AFX_ID_PREVIEW_ZOOMIN);
    command(AFX_ID_PREVIEW_ZOOMIN);
    command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->m_nZoomState, uint32_t(CPreviewView::ZOOM_IN));
    EXPECT_EQ(preview->GetTotalSize(), preview->GetSheetSize());
    command(AFX_ID_PREVIEW_ZOOMOUT);
    command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->m_nZoomState, uint32_t(CPreviewView::ZOOM_OUT));
    EXPECT_LE(preview->GetZoomScale(), 1.0);

    // Print from the preview: the preview ends, then the job runs with its dialog.
    view.steps.clear();
    PrintDialogResult ok;
    ok.code = IDOK;
    ok.settings.outputFile = vexa::test::TempDir() + "/preview.pdf";
    services->printDialog.answers.push_back(ok);
    // The steps were cleared while the preview was open, so the first entry is the preview's end,
    // followed by the job's own begin to end.
    command(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(view.GetPreview(), nullptr);
    ASSERT_FALSE(view.steps.empty());
    EXPECT_EQ(view.steps.front(), "end");
    EXPECT_EQ(std::count(view.steps.begin(), view.steps.end(), "end"), 2)
        << "once for the preview, once for the job";
    EXPECT_TRUE(std::filesystem::exists(ok.settings.outputFile));

    // Closing the preview window ends it too, once.
    ASSERT_TRUE(view.DoPrintPreview(30723, nullptr));
    // Cleared after opening, so the begin step is gone and only what closing causes remains.
    view.steps.clear();
    // The message goes to the window around the preview, not to the preview itself.
    view.GetPreview()->GetParent()->SendMessage(WM_CLOSE);
    EXPECT_EQ(view.GetPreview(), nullptr);
    EXPECT_EQ(view.steps, std::vector<std::string>{"end"});
}

TEST_F(WinPrintTest, PrintSetupKeepsTheChosenPrinterForLaterJobs) {
    // Has to outlive the job further down: the test hands the view no settings, yet the chosen
    // printer is expected in its dialog request.
    CWinApp app("Vexa Reader");
    PrintDialogResult chosen;
    chosen.code = IDOK;
    chosen.settings.printerName = "Office";
    chosen.settings.copies = 2;
    services->printDialog.answers.push_back(chosen);
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_PRINT_SETUP));
    ASSERT_EQ(services->printDialog.asked.size(), 1u);
    EXPECT_TRUE(services->printDialog.asked[0].setupOnly);
    EXPECT_EQ(app.GetPrinterSettings(), chosen.settings);

    // The next print dialog starts from it.
    SheetView view;
    ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    CPrintInfo info;
    // Cancelling is enough here, since only the request that reached the dialog matters.
    services->printDialog.answers.push_back(PrintDialogResult{}); // cancelled
    EXPECT_FALSE(view.RunPrintJob(info));
    ASSERT_EQ(services->printDialog.asked.size(), 2u);
    EXPECT_EQ(services->printDialog.asked[1].current.printerName, "Office");
}

TEST_F(WinPrintTest, FontDialogExchangesTheFontRecord) {
    LOGFONT lf;
    // A negative height means the character height in pixels, so -16 becomes a pixel size of 16,
    // and the way back has to restore the sign.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.SetFaceName("Arial");
    const QFont f = FontFromLogFont(lf);
    EXPECT_EQ(f.pixelSize(), 16);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    const LOGFONT back = LogFontFromFont(f);
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.FaceName(), "Arial");
    EXPECT_EQ(back.lfItalic, 1);

    FontDialogResult picked;
    picked.code = IDOK;
    picked.font = back;
    // Differs from the -16 in the request, so the result can be told from a request handed
    // straight back.
    picked.font.lfHeight = -20;
    picked.color = RGB(255, 0, 0);
    services->fontDialog.answers.push_back(picked);
    FontDialogRequest req;
    req.font = lf;
    const FontDialogResult got = UiServices::FontDialog().Run(req);
    EXPECT_EQ(got.code, IDOK);
    EXPECT_EQ(got.font.lfHeight, -20);
    EXPECT_EQ(got.color, RGB(255, 0, 0));
    ASSERT_EQ(services->fontDialog.asked.size(), 1u);
    // The whole record is compared, so the dialog must be given the caller's font unchanged.
    EXPECT_EQ(services->fontDialog.asked[0].font, lf);
}

} // namespace
} // namespace vexa::ui
