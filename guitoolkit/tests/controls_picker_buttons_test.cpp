/*
 * Checks the colour picker, the browse dialog and two button variants, most of them placed in one
 * parent window. Painting is verified by rendering a control to an image or recording its drawing
 * calls, and input by scripted clicks and keys or by sent messages. The picker's pop-up reports to
 * its owner window, which keeps the codes in order. Folder dialogs are answered from a queue in
 * the fixture's services, which also keeps each request for inspection.
 */
#include "guitoolkit/controls/ov_xt_color_picker.h"
#include "guitoolkit/controls/xt_tip_button.h"
#include "guitoolkit/controls/xtp_browse_dialog_ex.h"
#include "guitoolkit/controls/xtp_button_on_dlg.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_color_palette.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/messages.h"

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexa::ui::CRect;
using vexa::ui::RGB;

class PickerButtonsTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, 0));
    }
    // The parent goes before the base fixture is torn down; the tests destroy the child windows
    // they create in their own bodies, ahead of this.
    void TearDown() override {
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    vexa::ui::CWnd parent;
};

TEST_F(PickerButtonsTest, ColourPickerFaceShowsColourTextAndArrow) {
    OVXTColorPicker picker;
    EXPECT_TRUE(picker.GetPickerStyle() & kOVColorPickerStyleBit);
    ASSERT_TRUE(picker.Create("", vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(0, 0, 100, 30), &parent, 7));
    picker.SetColor(RGB(255, 0, 0));
    const QImage red = vexa::ui::testing::RenderWindow(picker);
    // Face (5, 5) to (80, 25): black frame, red inside.
    EXPECT_EQ(PixelAt(red, 5, 15), 0x000000u);
    EXPECT_EQ(PixelAt(red, 40, 15), 0xFF0000u);
    EXPECT_EQ(PixelAt(red, 79, 15), 0x000000u);
    // Arrow area x 80..96 (gap 4), centre (88, 15): the triangle's upper edge is row 13.
    EXPECT_EQ(PixelAt(red, 88, 14), 0x000000u);
    EXPECT_NE(PixelAt(red, 88, 19), 0x000000u);

    picker.SetColor(vexa::ui::CLR_NONE);
    picker.SetWindowText("Auto");
    const QImage none = vexa::ui::testing::RenderWindow(picker);
    EXPECT_NE(PixelAt(none, 5, 15), 0x000000u) << "no colour, no rectangle";
    EXPECT_EQ(PixelAt(none, 88, 14), 0x000000u) << "the arrow stays";
    // The text's pixels depend on the font, so the calls are recorded instead and searched by how
    // each line begins.
    auto rec = vexa::ui::CDC::CreateRecording(vexa::ui::CSize(100, 30));
    picker.DrawColorPicker(rec.get());
    bool text = false;
    bool rectangle = false;
    for (const std::string& line : rec->Recorded()) {
        text = text || line.rfind("DrawText(\"Auto\"", 0) == 0;
        rectangle = rectangle || line.rfind("Rectangle", 0) == 0;
    }
    EXPECT_TRUE(text);
    EXPECT_FALSE(rectangle);
    picker.DestroyWindow();
}

// A host that keeps the picker notifications it hears.
class PickerHost : public vexa::ui::CWnd {
public:
    PickerHost() {
        // WM_COMMAND carries the notification code in the high word of wParam, and the shift by 16
        // extracts it. The handler captures this, so the host must stay at its address while the
        // handler is in place.
        OnMessage(vexa::ui::WM_COMMAND, [this](vexa::ui::Message& m) {
            codes.push_back(static_cast<uint32_t>(m.wParam >> 16));
            return vexa::ui::LRESULT(0);
        });
    }
    std::vector<uint32_t> codes;
};

TEST_F(PickerButtonsTest, ColourPickerOpensItsPaletteAndAPickReachesTheOwner) {
    namespace ui = vexa::ui;
    PickerHost host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 300, 200), 0, ui::WS_VISIBLE));
    OVXTColorPicker picker;
    ASSERT_TRUE(picker.Create("", ui::WS_CHILD | ui::WS_VISIBLE, CRect(10, 10, 110, 40), &host, 7));
    picker.SetColor(RGB(0, 0, 255));

    // A click opens the pop-up on the current colour.
    ui::testing::InputScript(picker).Click(ui::CPoint(50, 15)).Run();
    // This pointer is good until the pick below closes the pop-up. After that GetPalette returns
    // null and palette must not be used; the next click has to fetch a new one.
    ui::CXTPColorPalette* palette = picker.GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    const auto& colors = ui::CXTPColorPalette::Colors();
    // The pop-up starts with the current colour's cell hot, and up to here the owner has heard of
    // the drop-down alone.
    EXPECT_EQ(colors[static_cast<size_t>(palette->GetHotIndex())], RGB(0, 0, 255));
    EXPECT_EQ(host.codes, (std::vector<uint32_t>{ui::CPN_DROPDOWN}));

    // A click on the red cell picks it: the button shows it and the owner hears of it.
    const int red =
        static_cast<int>(std::find(colors.begin(), colors.end(), RGB(255, 0, 0)) - colors.begin());
    // Red must be in the palette's table, or the search would give an index one past its end. The
    // click goes to the middle of the cell, in the palette's own coordinates.
    const QPoint cell = ui::CXTPColorPalette::CellRect(red).center();
    const ui::CPoint at(cell.x(), cell.y());
    ui::testing::InputScript(palette).Move(at).Click(at).Run();
    // Lets events queued by the click run before the closed state is read.
    ui::testing::PumpEvents();
    EXPECT_EQ(picker.GetPalette(), nullptr) << "closed and gone";
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(host.codes, (std::vector<uint32_t>{ui::CPN_DROPDOWN, ui::CPN_SELENDOK, ui::CPN_CLOSEUP}));
    const QImage face = ui::testing::RenderWindow(picker);
    EXPECT_EQ(PixelAt(face, 40, 15), 0xFF0000u);

    // Escape closes it without a pick.
    host.codes.clear();
    // This time the colour stays as it was and CPN_SELENDCANCEL takes the place of CPN_SELENDOK;
    // the close is reported either way.
    ui::testing::InputScript(picker).Click(ui::CPoint(50, 15)).Run();
    ASSERT_NE(picker.GetPalette(), nullptr);
    ui::testing::InputScript(picker.GetPalette()).Key(Qt::Key_Escape).Run();
    ui::testing::PumpEvents();
    EXPECT_EQ(picker.GetPalette(), nullptr);
    EXPECT_EQ(picker.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(host.codes, (std::vector<uint32_t>{ui::CPN_DROPDOWN, ui::CPN_SELENDCANCEL, ui::CPN_CLOSEUP}));
    picker.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(PickerButtonsTest, TheThreeWindowClassesAreMadeByTheirRunTimeClasses) {
    using vexa::ui::CXTButton;
    using vexa::ui::CXTPButton;
    using vexa::ui::CXTPColorPicker;
    // Each is made by its run-time class and answers it; its base is the toolkit class.
    auto picker = RUNTIME_CLASS(OVXTColorPicker)->CreateObject();
    // The created object stays owned by picker. The cast yields null if the run-time class made
    // some other type, so the assertion guards the calls after it.
    auto* madePicker = dynamic_cast<OVXTColorPicker*>(picker.get());
    ASSERT_NE(madePicker, nullptr);
    EXPECT_EQ(madePicker->GetRuntimeClass(), RUNTIME_CLASS(OVXTColorPicker));
    EXPECT_TRUE(madePicker->IsKindOf(RUNTIME_CLASS(CXTPColorPicker)));
    EXPECT_TRUE(madePicker->GetPickerStyle() & kOVColorPickerStyleBit) << "made by its default constructor";

    auto onDlg = RUNTIME_CLASS(CXTPButtonOnDlg)->CreateObject();
    auto* madeOnDlg = dynamic_cast<CXTPButtonOnDlg*>(onDlg.get());
    ASSERT_NE(madeOnDlg, nullptr);
    EXPECT_EQ(madeOnDlg->GetRuntimeClass(), RUNTIME_CLASS(CXTPButtonOnDlg));
    EXPECT_TRUE(madeOnDlg->IsKindOf(RUNTIME_CLASS(CXTPButton)));

    auto tip = RUNTIME_CLASS(CXTTipButton)->CreateObject();
    auto* madeTip = dynamic_cast<CXTTipButton*>(tip.get());
    ASSERT_NE(madeTip, nullptr);
    EXPECT_EQ(madeTip->GetRuntimeClass(), RUNTIME_CLASS(CXTTipButton));
    EXPECT_TRUE(madeTip->IsKindOf(RUNTIME_CLASS(CXTButton)));
    // IsKindOf follows the chain of base classes, so a class outside that chain must be refused.
    EXPECT_FALSE(madeTip->IsKindOf(RUNTIME_CLASS(OVXTColorPicker)));

    EXPECT_STREQ(RUNTIME_CLASS(OVXTColorPicker)->m_lpszClassName, "OVXTColorPicker");
    EXPECT_EQ(RUNTIME_CLASS(CXTPButtonOnDlg)->m_pBaseClass, RUNTIME_CLASS(CXTPButton));
    EXPECT_EQ(RUNTIME_CLASS(CXTTipButton)->m_pBaseClass, RUNTIME_CLASS(CXTButton));
}

TEST_F(PickerButtonsTest, BrowseDialogTakesItsTitleAsItOpens) {
    struct Case {
        const char* title;
        std::string caption;
    };
    const Case cases[] = {{"Choose the data folder", "Choose the data folder"}, {nullptr, ""}};
    for (const Case& c : cases) {
        CXTPBrowseDialogEx dlg(&parent);
        dlg.SetWindowText(c.title);
        dlg.SetSelPath("/tmp");
        // The answer has to be queued before DoModal asks for it; with IDOK its path becomes the
        // selected folder. The null title of the second case must arrive as an empty caption.
        services->fileDialog.answers.push_back({vexa::ui::IDOK, {"/srv/data"}});
        EXPECT_EQ(dlg.DoModal(), vexa::ui::IDOK);
        ASSERT_FALSE(services->fileDialog.asked.empty());
        const vexa::ui::FileDialogRequest& asked = services->fileDialog.asked.back();
        EXPECT_TRUE(asked.folder);
        EXPECT_EQ(asked.initialDir, "/tmp");
        EXPECT_EQ(asked.title, c.caption);
        EXPECT_EQ(dlg.GetSelPath(), "/srv/data");
    }

    // The toolkit dialog keeps its own title; the subclass's callback replaces it, even by nothing.
    vexa::ui::CXTPBrowseDialog plain;
    plain.SetTitle("Folder");
    services->fileDialog.answers.push_back({vexa::ui::IDCANCEL, {}});
    EXPECT_EQ(plain.DoModal(), vexa::ui::IDCANCEL);
    EXPECT_EQ(services->fileDialog.asked.back().title, "Folder");
    // SetWindowText is not called on this one, so the text given to SetTitle is replaced by an
    // empty caption.
    CXTPBrowseDialogEx untitled;
    untitled.SetTitle("Folder");
    services->fileDialog.answers.push_back({vexa::ui::IDCANCEL, {}});
    untitled.DoModal();
    EXPECT_EQ(services->fileDialog.asked.back().title, "");
}

TEST_F(PickerButtonsTest, BrowseCallbackSetsTheCaptionOnlyOnInitialisation) {
    CXTPBrowseDialogEx dlg;
    dlg.SetWindowText("Title");
    vexa::ui::BrowseWindow wnd{"before"};
    // The data argument carries the dialog as a CXTPBrowseDialog pointer. The cast to the base
    // comes first, because an integer keeps no type and the address of a base part can differ from
    // that of the whole object.
    const auto data = reinterpret_cast<vexa::ui::LPARAM>(static_cast<vexa::ui::CXTPBrowseDialog*>(&dlg));
    // Message 2 stands for a message other than BFFM_INITIALIZED: the callback returns 0 and
    // leaves the caption alone.
    EXPECT_EQ(CXTPBrowseDialogEx::BrowseCtrlCallbackEx(&wnd, 2, 0, data), 0);
    EXPECT_EQ(wnd.caption, "before");
    CXTPBrowseDialogEx::BrowseCtrlCallbackEx(&wnd, vexa::ui::BFFM_INITIALIZED, 0, data);
    EXPECT_EQ(wnd.caption, "Title");
}

TEST_F(PickerButtonsTest, ButtonOnDialogIgnoresOwnerDrawAndStillPaintsItself) {
    CXTPButtonOnDlg button;
    ASSERT_TRUE(button.Create("Go", vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::BS_OWNERDRAW,
                              CRect(0, 0, 80, 24), &parent, 9));
    auto rec = vexa::ui::CDC::CreateRecording(vexa::ui::CSize(80, 24));
    vexa::ui::DRAWITEMSTRUCT dis;
    dis.hDC = rec.get();
    dis.rcItem = CRect(0, 0, 80, 24);
    // Nothing may be recorded here, so rec is still empty when the plain button gets the same
    // request, and what it then holds comes from that button.
    button.DrawItem(&dis);
    EXPECT_TRUE(rec->Recorded().empty());

    vexa::ui::CXTPButton plain;
    ASSERT_TRUE(plain.Create("Go", vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(0, 30, 80, 54), &parent, 10));
    plain.DrawItem(&dis);
    EXPECT_FALSE(rec->Recorded().empty()) << "the toolkit button answers owner-draw requests";

    const QImage shot = vexa::ui::testing::RenderWindow(button);
    const uint32_t face = vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE);
    // GetSysColor returns red in the low byte, while PixelAt gives blue there, so the outer
    // channels are swapped before comparing.
    EXPECT_EQ(PixelAt(shot, 4, 12), ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF))
        << "its own face";
    bool textDrawn = false;
    // Glyph positions vary with the font, so the middle of the button is searched for one dark
    // pixel. The mask 0x808080 tests the top bit of each channel: zero means that red, green and
    // blue are all below 128.
    for (int x = 20; x < 60 && !textDrawn; ++x)
        for (int y = 6; y < 18 && !textDrawn; ++y)
            textDrawn = (PixelAt(shot, x, y) & 0x808080u) == 0;
    EXPECT_TRUE(textDrawn) << "the caption is painted";
    button.DestroyWindow();
    plain.DestroyWindow();
}

TEST_F(PickerButtonsTest, TipButtonKeepsOneToolWithTheLatestText) {
    CXTTipButton button;
    ASSERT_TRUE(button.Create("Tip", vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::BS_OWNERDRAW,
                              CRect(0, 0, 80, 24), &parent, 11));
    button.SetToolTip(nullptr, true);
    EXPECT_FALSE(button.GetToolTipCtrl().IsCreated()) << "no text changes nothing";

    button.SetToolTip("first", false);
    button.SetToolTip("second", false);
    // Held by reference, so the check after the right click sees the control's current state. One
    // tool with the text "second" shows that a repeated SetToolTip replaces the text instead of
    // adding a tool.
    const auto& tip = button.GetToolTipCtrl();
    EXPECT_EQ(tip.GetToolCount(), 1);
    EXPECT_EQ(tip.GetText(&button, 11), "second");
    EXPECT_FALSE(tip.IsActive());
    EXPECT_EQ(tip.GetMaxTipWidth(), 300);

    button.SendMessage(vexa::ui::WM_RBUTTONDOWN, 0, vexa::ui::MAKELPARAM(5, 5));
    EXPECT_TRUE(tip.IsActive()) << "a right click re-activates the tooltip";
    button.DestroyWindow();
}

TEST_F(PickerButtonsTest, RightClickWithoutTipTextDoesNothingMore) {
    CXTTipButton button;
    ASSERT_TRUE(button.Create("Tip", vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::BS_OWNERDRAW,
                              CRect(0, 0, 80, 24), &parent, 12));
    // No text was set, so there is no tip to activate, and the press must not register a tool of
    // its own.
    button.SendMessage(vexa::ui::WM_RBUTTONDOWN, 0, vexa::ui::MAKELPARAM(5, 5));
    EXPECT_EQ(button.GetToolTipCtrl().GetToolCount(), 0);
    EXPECT_TRUE(button.GetToolTipText().empty());
    button.DestroyWindow();
}

} // namespace
