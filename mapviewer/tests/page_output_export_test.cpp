// Exporting a page as a PNG image, "Copy to Image" and mailing the map.

#include "graphics/highlight/device_back_color_category.h"
#include "mapviewer/tests/page_output_test_support.h"
#include "mapviewer/tests/viewer_test_support.h"
#include "mapwidget/category/device_color_categories.h"
#include "platform/ui/dlg/file_dialog.h"
#include "testing/log_capture.h"

#include <QImage>

#include <filesystem>

using page_output_test::PageOutputTest;
using vexa::ui::CRect;
using vexa::ui::CSize;
namespace ui = vexa::ui;
namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be decoded gives a null QImage, whose size is 0 x 0, so a
// caller's comparison fails instead of crashing.
QSize ImageSize(const std::string& path) {
    return QImage(QString::fromStdString(path)).size();
}

class PageExport : public PageOutputTest {
protected:
    void TearDown() override {
        // The limit is set through a static member and outlives the view. Left at the 1 pixel one
        // test sets, it would make exports in later tests of the same process return -1.
        CTopologyBaseView::SetExportPixelLimit(0);
        PageOutputTest::TearDown();
    }
};

// The smaller of the two ratios scales both sides, so the shape is kept: 1000 x 700 takes min(0.8,
// 0.857) and becomes 800 x 560, and 1400 x 2800 takes 600/2800 and becomes 300 x 600. At 1000 x
// 500 only the width is over, so the size stays.
TEST_F(PageExport, AThumbnailIsMadeOnlyWhenBothDirectionsExceed800By600) {
    AddDevice({60, 60, 100, 100}, "R1");
    struct Case {
        CSize page;
        bool thumbnail;
        QSize expected;
    };
    const Case cases[] = {
        {{1000, 700}, true, {800, 560}},
        {{1000, 500}, true, {1000, 500}},
        {{1400, 2800}, true, {300, 600}},
        {{1000, 700}, false, {1000, 700}},
    };
    for (const Case& c : cases) {
        // Both sides are packed into one number: 10000700 in a failure message means 1000 x 700.
        SCOPED_TRACE(c.page.cx * 10000 + c.page.cy);
        map.SetNetMapSize(c.page);
        const std::string out = work + "/page.png";
        // Every case writes the same file, so a failed export has to stop the test here. Otherwise
        // the image of the case before would be measured.
        ASSERT_EQ(view.Exportpng(out.c_str(), c.thumbnail, false, false), 0);
        EXPECT_EQ(ImageSize(out), c.expected);
        EXPECT_EQ(map.GetNetMapSize(), c.page);
    }
}

TEST_F(PageExport, LackingMemoryAtZoom1TheImageIsDrawnAt095AndThePageKeeps1) {
    CCompDevice* device = AddDevice({60, 60, 100, 100}, "R1");
    // The mark is set beforehand so that the check after the export can tell whether the drawing
    // lost it.
    device->SetState(0x80);
    map.SetNetMapSize({1000, 700});
    map.SetActiveZoom(1.0);
    // One pixel short of the 700,000 that zoom 1 needs. At 0.95 the image is 950 x 665, or 631,750
    // pixels, which fits, so the first smaller step is taken.
    CTopologyBaseView::SetExportPixelLimit(1000 * 700 - 1);
    const std::string out = work + "/smaller.png";
    ASSERT_EQ(view.Exportpng(out.c_str(), false, false, false), 0);
    EXPECT_EQ(ImageSize(out), QSize(950, 665));
    EXPECT_DOUBLE_EQ(map.GetActiveZoom(), 1.0);
    EXPECT_EQ(map.GetNetMapSize(), CSize(1000, 700));
    EXPECT_EQ(device->GetState() & 0x80, 0x80);
    EXPECT_TRUE(PageLockIsFree());

    // No zoom above 0 fits: nothing is written, and the page is left alone all the same.
    CTopologyBaseView::SetExportPixelLimit(1);
    const std::string none = work + "/none.png";
    EXPECT_EQ(view.Exportpng(none.c_str(), false, false, false), -1);
    EXPECT_FALSE(fs::exists(none));
    EXPECT_DOUBLE_EQ(map.GetActiveZoom(), 1.0);
    EXPECT_TRUE(PageLockIsFree());
}

// A page whose zoomed size passes the integer range has no bitmap at any zoom step: nothing is written.
TEST_F(PageExport, APageZoomedPastTheIntegerRangeIsRefusedCleanly) {
    AddDevice({60, 60, 100, 100}, "R1");
    // One page for each direction, so that neither side goes unchecked: 1,000,000,000 at zoom 4 is
    // 4,000,000,000, past the 2,147,483,647 an int holds, while the other side stays small.
    const CSize pages[] = {{1'000'000'000, 700}, {1000, 1'000'000'000}};
    for (const CSize& page : pages) {
        SCOPED_TRACE(page.cx);
        map.SetNetMapSize(page);
        map.SetActiveZoom(4.0);
        const std::string out = work + "/huge.png";
        EXPECT_EQ(view.Exportpng(out.c_str(), false, false, false), -1);
        EXPECT_FALSE(fs::exists(out));
        EXPECT_DOUBLE_EQ(map.GetActiveZoom(), 4.0);
        EXPECT_EQ(map.GetNetMapSize(), page);
    }
    EXPECT_TRUE(PageLockIsFree());
}

TEST_F(PageExport, ResultsForANullPathAFailingWriterAndAnEmptyPage) {
    AddDevice({60, 60, 100, 100}, "R1");
    map.SetNetMapSize({400, 300});
    EXPECT_EQ(view.Exportpng(nullptr, false, false, false), -1);
    const std::string unwritable = work + "/missing-folder/page.png";
    // The folder does not exist, so the image is made but cannot be saved. That gives 1, apart
    // from the -1 for a null path or for no bitmap at all.
    EXPECT_EQ(view.Exportpng(unwritable.c_str(), false, false, false), 1);
    EXPECT_TRUE(PageLockIsFree());
    map.SetNetMapSize({0, 0}); // no bitmap to be had, for want of pixels rather than memory
    const std::string empty = work + "/empty.png";
    EXPECT_EQ(view.Exportpng(empty.c_str(), false, false, false), -1);
    EXPECT_TRUE(PageLockIsFree());
}

TEST_F(PageExport, AForcedLegendMakesRoomOfTheLegendHeightPlus10WhileDrawingAndGivesItBack) {
    CCompDevice* device = AddDevice({60, 300, 100, 340}, "R1");
    ASSERT_TRUE(map.AddColorCategory(new CRtHopBackColorCategory("hops", ui::RGB(255, 0, 0), 1)));
    map.CalculateColorCategorysPosition();
    const CRect bounds = map.GetColorCategorysBound(1.0);
    // An empty bound would make the height checks below meaningless. A page without device colours
    // gets a fixed room of 75 instead of the height plus 10.
    ASSERT_FALSE(bounds.IsRectEmpty());
    EXPECT_EQ(CTopologyBaseView::LegendRoom(&map), bounds.Height() + 10);
    const CRect before = device->GetNormalRect(1.0);
    const std::string out = work + "/legend.png";
    ASSERT_EQ(view.Exportpng(out.c_str(), false, true, false), 0);
    // The image is the page grown by the room.
    const CRect extent = map.GetRealRect();
    EXPECT_EQ(ImageSize(out), QSize(extent.right, extent.bottom + bounds.Height() + 10));
    EXPECT_EQ(device->GetNormalRect(1.0), before);
    EXPECT_FALSE(map.GetPrintHighlightLegend());
}

// The legend room is taken back whole: content and page size as before, however the legend was asked for.
TEST_F(PageExport, AnExportWithTheLegendLeavesThePageSizeAndContentAsTheyWere) {
    CCompDevice* device = AddDevice({60, 300, 100, 340}, "R1");
    ASSERT_TRUE(map.AddColorCategory(new CRtHopBackColorCategory("hops", ui::RGB(255, 0, 0), 1)));
    map.CalculateColorCategorysPosition();
    struct Case {
        const char* name;
        bool shownWindow;
        bool forced;
    };
    const Case cases[] = {{"forced", false, true}, {"shown", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that anything the first case left behind cannot pass as the
        // starting state of the second.
        map.SetNetMapSize({1000, 700});
        view.GetHighlightGraphWnd();
        view.ShowLegend(c.shownWindow);
        ASSERT_EQ(view.IsLengendVisible() != 0, c.shownWindow);
        // Size and position are taken after the legend is shown or hidden, so the comparison below
        // measures the export alone.
        const CSize sizeBefore = map.GetNetMapSize();
        const CRect before = device->GetNormalRect(1.0);
        const std::string out = work + "/legend.png";
        ASSERT_EQ(view.Exportpng(out.c_str(), false, c.forced, false), 0);
        EXPECT_EQ(map.GetNetMapSize(), sizeBefore);
        EXPECT_EQ(device->GetNormalRect(1.0), before);
    }
}

// An export between the print job's begin and end steps (the preview is open) leaves the job's legend room
// for the end step to give back.
TEST_F(PageExport, AnExportDuringAPrintJobLeavesItsLegendRoomToTheEndStep) {
    CCompDevice* device = AddDevice({60, 60, 100, 100}, "R1");
    view.GetHighlightGraphWnd();
    view.ShowLegend(true);
    auto dc = ui::CDC::CreateRecording(CSize(800, 600));
    ui::CPrintInfo info;
    view.OnBeginPrinting(dc.get(), &info);
    ASSERT_TRUE(map.GetPrintHighlightLegend());
    // The begin step has already moved the content down by the legend room. The export must
    // neither add a second room nor take this one back, so the device has to stay exactly here.
    const CRect during = device->GetNormalRect(1.0);
    const std::string out = work + "/during.png";
    ASSERT_EQ(view.Exportpng(out.c_str(), false, false, false), 0);
    EXPECT_TRUE(map.GetPrintHighlightLegend());
    EXPECT_EQ(device->GetNormalRect(1.0), during);
    view.OnEndPrinting(dc.get(), &info);
    // The end step moves the device up by one room and no more. Had the export given the room back
    // as well, or added its own, the difference would not be one room.
    EXPECT_EQ(during.top - device->GetNormalRect(1.0).top, CTopologyBaseView::LegendRoom(&map));
    EXPECT_TRUE(view.IsLengendVisible());
}

// ---- Copy to Image

TEST_F(PageExport, CopyToImageOffersPngAndNamesTheFileByTheRule) {
    AddDevice({60, 60, 100, 100}, "R1");
    map.SetNetMapSize({400, 300});
    // Kept to check after each command that choosing and writing a file leaves the process's
    // current folder unchanged, since relative paths depend on it.
    const fs::path folder = fs::current_path();
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The extension typed is replaced, never kept in front of ".png".
    const Case cases[] = {
        {"shot.PNG", "shot.PNG"},       {"shot.png", "shot.png"}, {"shot.gif", "shot.png"},
        {"map.GIF", "map.png"},         {"shot", "shot.png"},     {"a.b/shot", "a.b/shot.png"},
        {"a.b/x.y.gif", "a.b/x.y.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The cases under "a.b" need this folder. Its dot also shows that only the file name is
        // searched for an extension: "a.b/shot" becomes "a.b/shot.png", not "a.png".
        fs::create_directories(work + "/a.b");
        ui::FileDialogResult answer;
        answer.code = ui::IDOK;
        answer.paths = {work + "/" + c.chosen};
        services->fileDialog.answers.push_back(answer);
        view.OnCmdMsg(CTopologyBaseView::ID_SEND_TO_IMAGE);
        const std::string written = work + "/" + c.written;
        ASSERT_TRUE(fs::exists(written));
        EXPECT_EQ(ImageSize(written), QSize(400, 300)); // PNG whatever the name
        // Several cases end in shot.png. If the file stayed, the "shot.gif" case would meet it and
        // raise the question about replacing, which is tested separately below.
        fs::remove(written);
        EXPECT_EQ(fs::current_path(), folder);
    }
    ASSERT_FALSE(services->fileDialog.asked.empty());
    const ui::FileDialogRequest& asked = services->fileDialog.asked.front();
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.filter, "Files (*.png)|*.png||");
    EXPECT_EQ(asked.defaultExt, "png");
    EXPECT_EQ(asked.fileName, work + "/Campus");

    // A file under the name written that the dialog did not ask about is replaced only when the user agrees.
    const std::string kept = work + "/kept.png";
    vexa::test::WriteFile(kept, "not an image");
    // No has to come first: Yes overwrites the text in kept.png, and after that nothing could show
    // that No leaves the file alone.
    for (const int answer : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(answer);
        services->messageBox.answers.push_back(answer);
        ui::FileDialogResult chosen;
        chosen.code = ui::IDOK;
        chosen.paths = {work + "/kept.gif"};
        services->fileDialog.answers.push_back(chosen);
        view.OnCmdMsg(CTopologyBaseView::ID_SEND_TO_IMAGE);
        ASSERT_FALSE(services->messageBox.asked.empty());
        EXPECT_EQ(services->messageBox.asked.back().text,
                  "kept.png already exists.\nDo you want to replace it?");
        // Both sides are booleans: after No the old text must still be there, after Yes it must be
        // gone.
        EXPECT_EQ(vexa::test::ReadFile(kept) == "not an image", answer == ui::IDNO);
        EXPECT_FALSE(fs::exists(work + "/kept.gif"));
    }
    fs::remove(kept);

    // Cancelled: nothing written.
    services->fileDialog.answers.push_back({});
    view.OnCmdMsg(CTopologyBaseView::ID_SEND_TO_IMAGE);
    // Only the folder made above may remain, which also shows that no file was left under a name
    // the user typed with another extension.
    EXPECT_EQ(vexa::test::FolderNames(work), std::vector<std::string>{"a.b"});
}

TEST_F(PageExport, ACopyToImageThatCannotBeWrittenSaysSo) {
    AddDevice({60, 60, 100, 100}, "R1");
    map.SetNetMapSize({400, 300});
    struct Case {
        const char* name;
        std::string chosen;
        bool fails;
    };
    const Case cases[] = {
        {"written", work + "/fine.png", false},
        {"missing folder", work + "/missing-folder/shot.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        services->messageBox.answers.push_back(ui::IDOK);
        ui::FileDialogResult answer;
        answer.code = ui::IDOK;
        answer.paths = {c.chosen};
        services->fileDialog.answers.push_back(answer);
        view.OnCmdMsg(CTopologyBaseView::ID_SEND_TO_IMAGE);
        EXPECT_EQ(fs::exists(c.chosen), !c.fails);
        // A failed write shows one message and a successful one shows none, so success stays
        // silent.
        EXPECT_EQ(services->messageBox.asked.size(), c.fails ? 1u : 0u);
        // The case that succeeds never uses its queued OK, which would otherwise be left over for
        // the next case.
        services->messageBox.answers.clear();
    }
}

// ---- mail

class PageMail : public viewer_test::ViewerTest {};

TEST_F(PageMail, MailingASinglePageMapHandsOverTheOpenedFile) {
    const std::string page = work + "/Single.vexa";
    viewer_test::WritePage(page, 7);
    // The cast gives null when the view opened is of another type, so the assertion below guards
    // the calls that follow.
    auto* view = dynamic_cast<CTopologyBaseView*>(Open(page));
    ASSERT_NE(view, nullptr);
    view->OnCmdMsg(CTopologyBaseView::ID_SEND_MAIL);
    EXPECT_EQ(services->mail.attached, std::vector<std::string>{page});

    // A hand-off the composer refuses is logged, and nothing is shown.
    vexa::test::LogCapture log("gui");
    services->mail.result = false;
    view->OnCmdMsg(CTopologyBaseView::ID_SEND_MAIL);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(page), std::string::npos);
    EXPECT_TRUE(services->messageBox.asked.empty());
}

TEST_F(PageOutputTest, MailDoesNothingWithoutThePackageFile) {
    doc->SetPathName(work + "/gone.vexa", false);
    view.OnCmdMsg(CTopologyBaseView::ID_SEND_MAIL);
    EXPECT_TRUE(services->mail.attached.empty());
}

} // namespace

// A page zoomed in or out is exported at its zoom, with what is hidden left out, and keeps the zoom.
TEST_F(PageExport, AZoomedPageIsExportedAtItsZoomWithoutHiddenDevicesAndKeepsIt) {
    AddDevice({60, 60, 120, 120}, "R1");
    CCompDevice* hidden = AddDevice({200, 60, 260, 120}, "R2");
    hidden->SetVisible(0);
    map.SetNetMapSize({400, 300});
    for (const double zoom : {0.5, 2.0}) {
        SCOPED_TRACE(zoom);
        map.SetActiveZoom(zoom);
        const std::string out = work + "/zoomed.png";
        ASSERT_EQ(view.Exportpng(out.c_str(), false, false, false), 0);
        const QImage image(QString::fromStdString(out));
        ASSERT_EQ(image.size(), QSize(int(400 * zoom), int(300 * zoom)));
        // The background is sampled at page point (350, 250), clear of both devices. The same page
        // point is used at either zoom: pixel (175, 125) at 0.5 and (700, 500) at 2.
        const QColor back = image.pixelColor(int(350 * zoom), int(250 * zoom));
        // Counts the pixels that differ from the background in a rectangle given in page
        // coordinates. The far edges are left out: at zoom 0.5, 60 to 120 covers pixels 30 to 59.
        const auto differs = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = int(y0 * zoom); y < int(y1 * zoom); ++y)
                for (int x = int(x0 * zoom); x < int(x1 * zoom); ++x)
                    n += image.pixelColor(x, y) != back;
            return n;
        };
        EXPECT_GT(differs(60, 60, 120, 120), 0) << "the shown device is drawn";
        // The area reaches 10 units beyond the hidden device on each side, so a stray outline
        // would be caught too, and it still stays clear of the shown device, which ends at 120.
        EXPECT_EQ(differs(190, 50, 270, 130), 0) << "the hidden device is left out";
        EXPECT_DOUBLE_EQ(map.GetActiveZoom(), zoom);
        // Without this the second zoom could find the first zoom's image under the same name.
        fs::remove(out);
    }
}
