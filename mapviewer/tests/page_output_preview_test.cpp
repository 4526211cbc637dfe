// Print preview of a page: crop, the preview's begin step (which crops again) and one undo come in that
// order, the page stays locked until a single end step, and a preview that cannot start says so.

#include "graphics/command/x_commands_controler.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "mapviewer/tests/page_output_test_support.h"
#include "mapwidget/preview/my_preview_view.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/wnd/messages.h"

#include <filesystem>

using page_output_test::PageOutputTest;
namespace ui = vexa::ui;

namespace {

class PagePreview : public PageOutputTest {};

TEST_F(PagePreview, CropBeginAndUndoComeInOrderAndThePageStaysLockedUntilOneEnd) {
    AddDevice({300, 200, 340, 240}, "R1");
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT_PREVIEW);
    ui::CPreviewView* preview = view.GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(dynamic_cast<CMyPreviewView*>(preview), nullptr);
    EXPECT_EQ(view.events, (std::vector<std::string>{"crop", "begin", "crop"}));
    // The undo ran after the preview opened: the begin step's crop is taken back.
    CXCommandsControler& undo = view.GetMapEditCtrl()->GetCmdControler();
    EXPECT_EQ(undo.GetCount(), 2);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_TRUE(view.IsInPrint());
    EXPECT_FALSE(PageLockIsFree());
    EXPECT_GE(preview->m_pPreviewInfo->GetMaxPage(), 1u);

    // Painting the view while the preview is open still works: the lock admits the same thread.
    view.UpdateWindow();

    preview->OnPreviewClose();
    EXPECT_EQ(view.events.back(), "end");
    EXPECT_FALSE(view.IsInPrint());
    pendingLock.wait();
    EXPECT_TRUE(PageLockIsFree());
    // No second end.
    ui::testing::PumpEvents();
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "end"), 1);
}

// The preview's Print button runs the page's own print command, so the devices' neighbour signs stay off
// the paper as they do for File Print.
TEST_F(PagePreview, PrintingFromThePreviewKeepsTheNeighbourSignsOffThePaper) {
    CCompDevice* device = AddDevice({300, 200, 340, 240}, "R1");
    device->SetState(0x80);
    std::vector<int> signAtBegin;
    view.atBegin = [&] { signAtBegin.push_back(device->GetState() & 0x80); };
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT_PREVIEW);
    ui::CPreviewView* preview = view.GetPreview();
    ASSERT_NE(preview, nullptr);
    const std::string pdf = work + "/preview.pdf";
    ui::PrinterSettings settings;
    settings.outputFile = pdf;
    services->printDialog.answers.push_back({ui::IDOK, settings});
    preview->SendMessage(ui::WM_COMMAND, ui::AFX_ID_PREVIEW_PRINT, 0);

    EXPECT_EQ(view.GetPreview(), nullptr);
    EXPECT_EQ(services->printDialog.asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // The preview's begin, then the job's.
    EXPECT_EQ(signAtBegin, (std::vector<int>{0x80, 0}));
    EXPECT_EQ(device->GetState() & 0x80, 0x80);
    EXPECT_FALSE(view.IsInPrint());
    EXPECT_TRUE(PageLockIsFree());
}

// File Print from the viewer while the preview is open closes the preview first, as its own Print button
// does: the preview's end step runs before the job's begin step, and the page is free once the job is over.
TEST_F(PagePreview, FilePrintWhileThePreviewIsOpenClosesItFirst) {
    AddDevice({300, 200, 340, 240}, "R1");
    view.GetHighlightGraphWnd();
    view.ShowLegend(true);
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(view.GetPreview(), nullptr);
    view.events.clear();
    ui::PrinterSettings settings;
    settings.outputFile = work + "/while-preview.pdf";
    services->printDialog.answers.push_back({ui::IDOK, settings});
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT);

    EXPECT_EQ(view.GetPreview(), nullptr);
    EXPECT_EQ(view.events, (std::vector<std::string>{"end", "begin", "crop", "end"}));
    EXPECT_TRUE(std::filesystem::exists(settings.outputFile));
    EXPECT_FALSE(view.IsInPrint());
    EXPECT_TRUE(view.IsLengendVisible());
    EXPECT_TRUE(PageLockIsFree());
}

TEST_F(PagePreview, APreviewThatCannotStartShowsTheStandardFailureMessage) {
    ui::Resources::Instance().AddString(CTopologyBaseView::IDS_COMMAND_FAILED, "Command failed.");
    view.refusePrinting = true;
    services->messageBox.answers.push_back(ui::IDOK);
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(view.GetPreview(), nullptr);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Command failed.");
    // Nothing began, and the crop was taken back.
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "begin"), 0);
    EXPECT_FALSE(view.GetMapEditCtrl()->GetCmdControler().CanUndo());
    EXPECT_TRUE(PageLockIsFree());
}

TEST_F(PagePreview, AViewThatGoesWithItsPreviewOpenReleasesThePage) {
    AddDevice({300, 200, 340, 240}, "R1");
    {
        page_output_test::CroppingView other;
        other.SetNetMap(&map);
        ASSERT_TRUE(other.Create(nullptr, vexa::ui::CRect(0, 0, 300, 200), 0, vexa::ui::WS_VISIBLE));
        doc->AddView(&other);
        other.OnCmdMsg(CTopologyBaseView::ID_FILE_PRINT_PREVIEW);
        ASSERT_NE(other.GetPreview(), nullptr);
        EXPECT_FALSE(PageLockIsFree());
        other.DestroyWindow();
    }
    pendingLock.wait();
    EXPECT_TRUE(PageLockIsFree());
}

} // namespace
