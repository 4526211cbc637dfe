// The map page's print preview view: the wheel turns sheets, message 0x2731 asks for one timer tick
// 100 ms later, and File Print posts the preview's own print command.

#include "mapwidget/preview/my_preview_view.h"
#include "platform/ui/app/view.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <memory>

namespace ui = vexa::ui;

namespace {

// A print view of a fixed number of sheets.
class SheetsView : public ui::CView {
public:
    // The three sheets give the wheel test both a middle sheet and a last one to stop at.
    void OnBeginPrinting(ui::CDC*, ui::CPrintInfo* info) override { info->SetMaxPage(sheets); }
    uint32_t sheets = 3;
};

// Counts timer ticks and print commands as they arrive, so the tests can see when each happens and
// how often.
class CountingPreview : public CMyPreviewView {
public:
    void OnPreviewPrint() override { ++prints; }
    int ticks = 0;
    int prints = 0;

protected:
    void OnTimer(uint32_t id) override {
        // Only timer 1 is counted, but every id still goes on to the base class, so the preview's
        // own timer handling runs as usual.
        if (id == 1)
            ++ticks;
        CMyPreviewView::OnTimer(id);
    }
};

class PreviewView : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(view.Create(nullptr, ui::CRect(0, 0, 400, 300), 0, ui::WS_VISIBLE));
        // The factory makes the preview a CountingPreview, which is why the cast below can
        // succeed.
        ASSERT_TRUE(view.DoPrintPreview(30723, nullptr, [] { return std::make_unique<CountingPreview>(); }));
        preview = dynamic_cast<CountingPreview*>(view.GetPreview());
        ASSERT_NE(preview, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no preview to close.
        if (view.GetPreview())
            view.GetPreview()->OnPreviewClose();
        view.DestroyWindow();
        UiTest::TearDown();
    }
    bool Wheel(int16_t delta) { return preview->OnMouseWheel(0, delta, ui::CPoint(10, 10)); }

    SheetsView view;
    CountingPreview* preview = nullptr;
};

TEST_F(PreviewView, ZoomedOutTheWheelTurnsToTheNextOrPreviousSheetWhileThereIsOne) {
    ASSERT_EQ(preview->m_nZoomState, uint32_t(ui::CPreviewView::ZOOM_OUT));
    struct Step {
        int16_t delta;
        uint32_t page;
    };
    // Towards the user: next; on the last sheet nothing. Away: previous; on the first nothing.
    const Step steps[] = {{-120, 2}, {-120, 3}, {-120, 3}, {120, 2}, {120, 1}, {120, 1}};
    // From sheet 1, two notches towards the user reach sheet 3 and the third leaves it there; the
    // way back stops at sheet 1 likewise. The wheel message counts as handled even when no sheet
    // turns.
    for (const Step& s : steps) {
        EXPECT_TRUE(Wheel(s.delta));
        EXPECT_EQ(preview->m_nCurrentPage, s.page) << s.delta;
    }
}

TEST_F(PreviewView, ZoomedInTheWheelScrollsTheSheetFirst) {
    // It takes two zoom steps to get from ZOOM_OUT to ZOOM_IN.
    preview->OnZoomIn();
    preview->OnZoomIn();
    ASSERT_EQ(preview->m_nZoomState, uint32_t(ui::CPreviewView::ZOOM_IN));
    // Without room to scroll, the position check at the end could not tell scrolling from doing
    // nothing.
    ASSERT_GT(preview->GetScrollLimit(ui::SB_VERT), 0);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(preview->m_nCurrentPage, 1u);
    EXPECT_GT(preview->GetScrollPosition().y, 0);
}

TEST_F(PreviewView, Message0x2731GivesOneTimerTick100msLater) {
    EXPECT_EQ(preview->SendMessage(CMyPreviewView::WM_REPAINT_PREVIEW), 0);
    clock->Advance(99);
    EXPECT_EQ(preview->ticks, 0);
    clock->Advance(1);
    EXPECT_EQ(preview->ticks, 1);
    // Ten more periods without another tick show that the timer does not repeat.
    clock->Advance(1000);
    EXPECT_EQ(preview->ticks, 1);
}

TEST_F(PreviewView, FilePrintIsEnabledAndPostsThePreviewsPrintCommand) {
    ui::CCmdUI update(CMyPreviewView::ID_FILE_PRINT);
    ASSERT_TRUE(preview->OnUpdateCmdMsg(update));
    EXPECT_TRUE(update.IsEnabled());
    preview->OnCmdMsg(CMyPreviewView::ID_FILE_PRINT);
    EXPECT_EQ(preview->prints, 0); // posted, not sent
    // The command waits in the queue until the events are pumped; only then does the count go from
    // 0 to 1.
    ui::testing::PumpEvents();
    EXPECT_EQ(preview->prints, 1);
}

} // namespace
