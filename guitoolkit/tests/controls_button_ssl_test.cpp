/*
 * Checks two owner-drawn button classes that take over controls of a dialog: default-button
 * handling, radio and check behaviour, colours, cursor, link, pictures and the attached menu. Each
 * test that needs a window subclasses a control of the fixture's dialog by its id and then sends
 * it messages as the dialog or the mouse would. Link opening and popup menus go to recording
 * services, so a test queues the answer first and looks at what was asked afterwards. Painting is
 * checked through a device context that writes its calls down as text.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/button_ssl.h"
#include "guitoolkit/controls/control_resources.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/messages.h"

#include <QAction>
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using Kind = vexa::ui::DialogControlKind;

class ButtonSslTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        // Ids 11 to 13 form the radio group and have to stay consecutive, because a test reaches
        // them as 11 + i. The buttons are 70 x 20, which the mouse positions and the drawing
        // rectangle below rely on.
        dlg.AddControl({Kind::DefButton, 1, "OK", CRect(10, 10, 80, 30)});
        dlg.AddControl({Kind::Button, 3, "Link", CRect(90, 10, 160, 30)});
        dlg.AddControl({Kind::Radio, 11, "One", CRect(10, 40, 80, 60)});
        dlg.AddControl({Kind::Radio, 12, "Two", CRect(10, 60, 80, 80)});
        dlg.AddControl({Kind::Radio, 13, "Three", CRect(10, 80, 80, 100)});
        dlg.AddControl({Kind::CheckBox, 14, "Check", CRect(10, 100, 80, 120)});
        ASSERT_TRUE(dlg.CreateDialogWindow());
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    // Sends press and release straight to the button, so the effect is complete on return. Point
    // (5, 5) is at the left, clear of the menu arrow part at the right end.
    static void Click(vexa::ui::CButton& button) {
        button.SendMessage(vexa::ui::WM_LBUTTONDOWN, vexa::ui::MK_LBUTTON, vexa::ui::MAKELPARAM(5, 5));
        button.SendMessage(vexa::ui::WM_LBUTTONUP, 0, vexa::ui::MAKELPARAM(5, 5));
    }
    vexa::ui::CDialog dlg;
};

TEST_F(ButtonSslTest, DefaultButtonCodesFollowTheDialogManagerAndStayOwnerDrawn) {
    COddButton ok;
    // 31 is 0x1F, the full type mask, so an object without a control cannot be mistaken for a real
    // type.
    EXPECT_EQ(ok.GetControlType(), 31u) << "before subclassing";
    ASSERT_TRUE(ok.SubclassDlgItem(1, &dlg));
    EXPECT_TRUE(ok.IsDefault());
    // The default push button is reported as plain type 0, with its default state kept apart in
    // IsDefault(), because the type bits of the window style now say owner-drawn.
    EXPECT_EQ(ok.GetControlType(), 0u);
    EXPECT_EQ(ok.GetStyle() & 0x1F, vexa::ui::BS_OWNERDRAW);
    struct Case {
        uint32_t style;
        uint32_t code;
        bool isDefault;
    };
    // The rows build on each other. The first sends no style and checks the state taken over from
    // the dialog. The last follows a row that made the button default, and a check box style
    // leaves that state alone.
    const Case cases[] = {
        {~0u, vexa::ui::DLGC_DEFPUSHBUTTON, true},
        {vexa::ui::BS_PUSHBUTTON, vexa::ui::DLGC_UNDEFPUSHBUTTON, false},
        {vexa::ui::BS_DEFPUSHBUTTON, vexa::ui::DLGC_DEFPUSHBUTTON, true},
        {vexa::ui::BS_AUTOCHECKBOX, vexa::ui::DLGC_DEFPUSHBUTTON, true},
    };
    for (const Case& c : cases) {
        if (c.style != ~0u)
            ok.SendMessage(vexa::ui::BM_SETSTYLE, c.style, 1);
        const auto code = static_cast<uint32_t>(ok.SendMessage(vexa::ui::WM_GETDLGCODE));
        // The dialog code may carry other flags, so just the two default-button bits are compared.
        EXPECT_EQ(code & (vexa::ui::DLGC_DEFPUSHBUTTON | vexa::ui::DLGC_UNDEFPUSHBUTTON), c.code) << c.style;
        EXPECT_EQ(ok.IsDefault(), c.isDefault);
        EXPECT_EQ(ok.GetStyle() & 0x1F, vexa::ui::BS_OWNERDRAW);
    }
    ok.EnableDefault(false);
    EXPECT_FALSE(ok.IsDefault());
    // Neither bit is set now: the button is not the default and does not offer itself as a
    // candidate, unlike after BS_PUSHBUTTON, where the second bit was set.
    EXPECT_EQ(static_cast<uint32_t>(ok.SendMessage(vexa::ui::WM_GETDLGCODE)) &
                  (vexa::ui::DLGC_DEFPUSHBUTTON | vexa::ui::DLGC_UNDEFPUSHBUTTON),
              0u)
        << "may not become the default any more";

    COddButton radio;
    ASSERT_TRUE(radio.SubclassDlgItem(11, &dlg));
    EXPECT_EQ(radio.GetControlType(), vexa::ui::BS_AUTORADIOBUTTON);
    EXPECT_TRUE(radio.SendMessage(vexa::ui::WM_GETDLGCODE) & vexa::ui::DLGC_RADIOBUTTON);
}

// The check types listed share the bit of value 2, and that bit wins: 6 = 4 + 2 and 11 = 8 + 2 + 1
// are checks although they contain the radio values 4 and 9. Type 8 alone is neither; it takes the
// lowest bit as well, 9 = 8 + 1, to make a radio.
TEST_F(ButtonSslTest, KindsAreTestedByBits) {
    for (uint32_t type : {2u, 3u, 6u, 7u, 10u, 11u})
        EXPECT_TRUE(COddButton::IsCheckType(type) && !COddButton::IsRadioType(type)) << type;
    for (uint32_t type : {4u, 5u, 9u})
        EXPECT_TRUE(COddButton::IsRadioType(type) && !COddButton::IsCheckType(type)) << type;
    for (uint32_t type : {0u, 1u, 8u})
        EXPECT_FALSE(COddButton::IsRadioType(type) || COddButton::IsCheckType(type)) << type;
}

TEST_F(ButtonSslTest, ARadioGroupOfThreeClearsTheOthersAndCheckBoxesToggle) {
    CButtonSSL radios[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radios[i].SubclassDlgItem(11 + i, &dlg));
    // One is marked on either side of the button to be clicked, so clearing has to reach both ways
    // from the middle of the group.
    radios[0].SetSSLCheck(true, true);
    radios[2].SetSSLCheck(true, true);
    Click(radios[1]);
    EXPECT_EQ((std::vector<int>{int(radios[0].SendMessage(vexa::ui::BM_GETCHECK)),
                                int(radios[1].SendMessage(vexa::ui::BM_GETCHECK)),
                                int(radios[2].SendMessage(vexa::ui::BM_GETCHECK))}),
              (std::vector<int>{0, 1, 0}));

    CButtonSSL check;
    ASSERT_TRUE(check.SubclassDlgItem(14, &dlg));
    Click(check);
    EXPECT_TRUE(check.GetSSLCheck());
    Click(check);
    EXPECT_FALSE(check.GetSSLCheck());
    check.SendMessage(vexa::ui::BM_SETCHECK, 2);
    EXPECT_FALSE(check.GetSSLCheck()) << "values other than 0 and 1 change nothing";
}

TEST_F(ButtonSslTest, ColoursStyleLinkAndCursor) {
    CButtonSSL link;
    ASSERT_TRUE(link.SubclassDlgItem(3, &dlg));
    vexa::ui::COLORREF colour = 0;
    // Index 6 is out of range: both the setter and the getter refuse it instead of touching
    // another entry.
    EXPECT_FALSE(link.SetSSLColor(6, vexa::ui::RGB(1, 2, 3), true));
    EXPECT_FALSE(link.GetSSLColor(6, &colour));
    EXPECT_TRUE(link.SetSSLColor(SSL_OVER_TEXT_COLOR, vexa::ui::RGB(1, 2, 3), true));
    ASSERT_TRUE(link.GetSSLColor(SSL_OVER_TEXT_COLOR, &colour));
    EXPECT_EQ(colour, vexa::ui::RGB(1, 2, 3));
    // Going back to the defaults discards the colour set above, and the hover text is the system's
    // button text colour again.
    link.SetSSLDefaultColors(false);
    link.GetSSLColor(SSL_OVER_TEXT_COLOR, &colour);
    EXPECT_EQ(colour, vexa::ui::GetSysColor(vexa::ui::COLOR_BTNTEXT));

    // Setting a link brings a hand cursor, but not over a cursor chosen explicitly. Id 0 removes
    // the chosen one and an unknown id fails, so the second SetSSLButtonURL finds no cursor and
    // installs the hand.
    EXPECT_TRUE(link.SetSSLButtonCursor(IDC_ZOOM_BAR_HAND));
    const Qt::CursorShape custom = link.GetCustomCursor()->shape();
    link.SetSSLButtonURL("https://example.org/help");
    EXPECT_EQ(link.GetCustomCursor()->shape(), custom) << "an own cursor stays";
    EXPECT_TRUE(link.SetSSLButtonCursor(0));
    EXPECT_FALSE(link.HasCustomCursor());
    EXPECT_FALSE(link.SetSSLButtonCursor(9999));
    link.SetSSLButtonURL("https://example.org/help");
    EXPECT_EQ(link.GetCustomCursor()->shape(), Qt::PointingHandCursor);

    Click(link);
    EXPECT_EQ(services->urlOpen.opened, (std::vector<std::string>{"https://example.org/help"}));
    // A null address turns the link off, so the second click opens nothing and the count stays at
    // 1.
    link.SetSSLButtonURL(nullptr);
    Click(link);
    EXPECT_EQ(services->urlOpen.opened.size(), 1u);

    CButtonSSL ok;
    ASSERT_TRUE(ok.SubclassDlgItem(1, &dlg));
    ok.SetSSLButtonStyle(0);
    // The style change is posted and not applied at once, so the queue is emptied before the
    // default state is read.
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(ok.IsDefault()) << "the posted style keeps the present default state";
    EXPECT_EQ(ok.GetSSLButtonStyle(), 0u);
}

TEST_F(ButtonSslTest, ThreeImagesFromOneBitmapAndTheDisabledStateDrawsImageZeroDisabled) {
    RegisterTestBitmap(9501, FrameStrip({Qt::red}, 16, 16));
    CButtonSSL button;
    ASSERT_TRUE(button.SubclassDlgItem(3, &dlg));
    // One picture is enough: with the other arguments 0 the button still ends up with three
    // images, the further ones derived from the first.
    ASSERT_TRUE(button.SetSSLButtonBitmaps(9501, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(button.GetImageCount(), 3);

    auto dc = vexa::ui::CDC::CreateRecording();
    // The structure is filled by hand and DrawItem called directly, so the drawn state depends on
    // itemState and not on the control's real one.
    vexa::ui::DRAWITEMSTRUCT dis;
    dis.hDC = dc.get();
    dis.rcItem = CRect(0, 0, 70, 20);
    dis.itemState = vexa::ui::ODS_DISABLED;
    button.DrawItem(&dis);
    EXPECT_EQ(button.GetSSLState(), SSL_STATE_DISABLED);
    const auto& lines = dc->Recorded();
    const auto state = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("DrawState", 0) == 0; });
    ASSERT_NE(state, lines.end());
    // The recorded line holds the flags as a decimal number, so the combined value is turned into
    // text and searched for.
    EXPECT_NE(state->find(std::to_string(vexa::ui::DST_ICON | vexa::ui::DSS_DISABLED)), std::string::npos)
        << *state;

    // Without this the search below would stop at the line from the disabled drawing.
    dc->ClearRecord();
    dis.itemState = 0;
    button.DrawItem(&dis);
    EXPECT_EQ(button.GetSSLState(), SSL_STATE_UP);
    const auto normal = std::find_if(dc->Recorded().begin(), dc->Recorded().end(),
                                     [](const std::string& l) { return l.rfind("DrawState", 0) == 0; });
    ASSERT_NE(normal, dc->Recorded().end());
    EXPECT_EQ(normal->find(std::to_string(vexa::ui::DST_ICON | vexa::ui::DSS_DISABLED)), std::string::npos);
}

TEST_F(ButtonSslTest, MenuArrowPartShowsTheFirstSubmenu) {
    vexa::ui::CMenu menu;
    vexa::ui::CMenu& sub = menu.AppendPopup("Menu");
    sub.AppendMenu(vexa::ui::MF_STRING, 501, "First");
    vexa::ui::Resources::Instance().AddMenu(9601, menu);
    CButtonSSL button;
    ASSERT_TRUE(button.SubclassDlgItem(3, &dlg));
    EXPECT_EQ(button.GetSSLMenuItemCount(), uint32_t(-1)) << "no menu loaded";
    ASSERT_TRUE(button.SetSSLButtonMenu(9601));
    EXPECT_EQ(button.GetSSLMenuItemCount(), 1u);
    // Queued before the press, because the popup is asked for while the message is being handled.
    // The answer 0 stands for no choice.
    services->popupMenu.answers.push_back(0);
    // x = 65 is in the arrow part at the right end of the 70-pixel button, which opens the menu on
    // the press itself.
    button.SendMessage(vexa::ui::WM_LBUTTONDOWN, vexa::ui::MK_LBUTTON, vexa::ui::MAKELPARAM(65, 5));
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    // The first entry is 501 and not the "Menu" popup, so the submenu was shown and not the bar
    // that holds it.
    EXPECT_EQ(services->popupMenu.asked[0].menu.GetMenuItemID(0), 501u);
    // SendMessage returns after the popup has been answered, so the open state is already cleared.
    EXPECT_FALSE(button.IsMenuOpen());
    button.SendMessage(vexa::ui::WM_LBUTTONUP, 0, vexa::ui::MAKELPARAM(65, 5));
}

// Goes through the menu functions in sequence on one button. Every step after the load works on
// what the earlier ones left, so ids changed or removed on the way stay that way to the end.
TEST_F(ButtonSslTest, MenuOperationsAnswerWithoutAMenuAndActOnTheLoadedOne) {
    namespace ui = vexa::ui;
    CButtonSSL button;
    ASSERT_TRUE(button.SubclassDlgItem(3, &dlg));
    ui::MENUITEMINFO info;
    info.fMask = ui::MIIM_ID;
    ui::CBitmap mark(QImage(8, 8, QImage::Format_RGB32));
    // No menu: the unsigned answers are -1, the others 0.
    EXPECT_EQ(button.GetSSLMenuState(501, ui::MF_BYCOMMAND), uint32_t(-1));
    EXPECT_FALSE(button.CheckSSLMenuRadioItem(501, 503, 502, ui::MF_BYCOMMAND));
    EXPECT_FALSE(button.GetSSLMenuItemInfo(501, &info));
    EXPECT_FALSE(button.ModifySSLMenu(501, ui::MF_BYCOMMAND, 601, "New"));
    EXPECT_FALSE(button.ModifySSLMenu(501, ui::MF_BYCOMMAND, 601, &mark));
    EXPECT_FALSE(button.RemoveSSLMenu(501, ui::MF_BYCOMMAND));
    EXPECT_FALSE(button.SetSSLMenuItemBitmaps(501, ui::MF_BYCOMMAND, &mark, &mark));
    // The cast picks the overload that takes a name; a null name is refused like an unknown one.
    EXPECT_FALSE(button.SetSSLButtonMenu(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(button.SetSSLButtonMenu("NoSuchMenu"));

    // Loaded by name (any case); "#id" names a numbered menu.
    ui::CMenu menu;
    ui::CMenu& sub = menu.AppendPopup("Views");
    sub.AppendMenu(ui::MF_STRING, 501, "Small");
    sub.AppendMenu(ui::MF_STRING | ui::MF_CHECKED, 502, "Medium");
    sub.AppendMenu(ui::MF_STRING, 503, "Large");
    sub.AppendMenu(ui::MF_SEPARATOR);
    sub.AppendMenu(ui::MF_STRING | ui::MF_GRAYED, 504, "Details");
    ui::Resources::Instance().AddMenu("ViewMenu", menu);
    ui::Resources::Instance().AddMenu(9602, menu);
    // Digits after "#" are read as a number, so "#96x2" fails. The menu used from here on is the
    // one loaded by name, which differs in case from "ViewMenu".
    EXPECT_TRUE(button.SetSSLButtonMenu("#9602"));
    EXPECT_FALSE(button.SetSSLButtonMenu("#96x2"));
    ASSERT_TRUE(button.SetSSLButtonMenu("VIEWMENU"));
    // Loading a menu leaves the menu style set without a separate call for it.
    EXPECT_EQ(button.GetSSLButtonStyle() & SSL_BS_MENU_BTN, SSL_BS_MENU_BTN);

    // States, a popup telling its item count in the high byte.
    EXPECT_EQ(button.GetSSLMenuState(502, ui::MF_BYCOMMAND), ui::MF_CHECKED);
    EXPECT_EQ(button.GetSSLMenuState(504, ui::MF_BYCOMMAND), ui::MF_GRAYED);
    // The five entries are the three sizes, the separator and "Details", so the separator counts
    // too.
    EXPECT_EQ(button.GetSSLMenuState(0, ui::MF_BYPOSITION), ui::MF_POPUP | (5u << 8));
    EXPECT_EQ(button.GetSSLMenuState(999, ui::MF_BYCOMMAND), uint32_t(-1));

    // One radio item of a range checked, the others cleared; the separator is passed over.
    ASSERT_TRUE(button.CheckSSLMenuRadioItem(501, 503, 503, ui::MF_BYCOMMAND));
    EXPECT_EQ(button.GetSSLMenuState(503, ui::MF_BYCOMMAND), ui::MF_CHECKED | ui::MF_RADIOCHECK);
    EXPECT_EQ(button.GetSSLMenuState(502, ui::MF_BYCOMMAND), 0u);
    EXPECT_EQ(button.GetSSLMenuState(501, ui::MF_BYCOMMAND), 0u);
    // The failed call must not clear marks on its way, so 503 is read again to show that it kept
    // its state.
    EXPECT_FALSE(button.CheckSSLMenuRadioItem(501, 999, 501, ui::MF_BYCOMMAND)) << "no such range";
    EXPECT_EQ(button.GetSSLMenuState(503, ui::MF_BYCOMMAND), ui::MF_CHECKED | ui::MF_RADIOCHECK);

    // The mask selects which fields are filled in. The state and the radio flag, which
    // GetSSLMenuState returns in one value, come back here in separate fields.
    info.fMask = ui::MIIM_ID | ui::MIIM_STATE | ui::MIIM_FTYPE | ui::MIIM_STRING | ui::MIIM_SUBMENU;
    ASSERT_TRUE(button.GetSSLMenuItemInfo(503, &info));
    EXPECT_EQ(info.wID, 503u);
    EXPECT_EQ(info.fState, ui::MF_CHECKED);
    EXPECT_EQ(info.fType, ui::MF_RADIOCHECK);
    EXPECT_EQ(info.dwTypeData, "Large");
    // With true as the last argument the number is a position: 0 is the "Views" popup itself. The
    // submenu pointer equals the one in the button's own menu, so no copy is handed out.
    ASSERT_TRUE(button.GetSSLMenuItemInfo(0, &info, true));
    EXPECT_EQ(info.hSubMenu, button.GetSSLMenu()->GetSubMenu(0));
    EXPECT_EQ(info.dwTypeData, "Views");

    // Text and bitmap forms of modify, remove, check-mark pictures.
    ASSERT_TRUE(button.ModifySSLMenu(501, ui::MF_BYCOMMAND | ui::MF_GRAYED, 511, "Tiny"));
    EXPECT_EQ(button.GetSSLMenuString(511, ui::MF_BYCOMMAND), "Tiny");
    EXPECT_EQ(button.GetSSLMenuState(511, ui::MF_BYCOMMAND), ui::MF_GRAYED);
    ui::CBitmap picture(QImage(16, 16, QImage::Format_RGB32));
    // The bitmap form drops the text, so "Medium" becomes an empty string and the item is known by
    // its picture.
    ASSERT_TRUE(button.ModifySSLMenu(502, ui::MF_BYCOMMAND, 512, &picture));
    EXPECT_EQ(button.GetSSLMenuState(512, ui::MF_BYCOMMAND), ui::MF_BITMAP);
    info.fMask = ui::MIIM_BITMAP | ui::MIIM_STRING;
    ASSERT_TRUE(button.GetSSLMenuItemInfo(512, &info));
    EXPECT_EQ(info.hbmpItem, picture.Shared());
    EXPECT_EQ(info.dwTypeData, "");
    // The unchecked picture comes first and the checked one second. Null leaves that side without
    // a picture.
    ASSERT_TRUE(button.SetSSLMenuItemBitmaps(503, ui::MF_BYCOMMAND, nullptr, &mark));
    info.fMask = ui::MIIM_CHECKMARKS;
    ASSERT_TRUE(button.GetSSLMenuItemInfo(503, &info));
    EXPECT_EQ(info.hbmpChecked, mark.Shared());
    EXPECT_EQ(info.hbmpUnchecked, nullptr);
    ASSERT_TRUE(button.RemoveSSLMenu(504, ui::MF_BYCOMMAND));
    // The id disappeared with the first removal, so the second finds nothing. Of the five entries
    // four are left, the separator included.
    EXPECT_FALSE(button.RemoveSSLMenu(504, ui::MF_BYCOMMAND));
    EXPECT_EQ(button.GetSSLMenu()->GetSubMenu(0)->GetMenuItemCount(), 4);

    // The menu the arrow part shows is the changed one, pictures included.
    services->popupMenu.answers.push_back(0);
    button.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::MAKELPARAM(65, 5));
    button.SendMessage(ui::WM_LBUTTONUP, 0, ui::MAKELPARAM(65, 5));
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    QMenu shown;
    services->popupMenu.asked[0].menu.FillQMenu(shown);
    const QList<QAction*> actions = shown.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Tiny");
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->text().isEmpty());
    EXPECT_FALSE(actions[1]->icon().isNull()) << "the bitmap in place of the text";
    EXPECT_TRUE(actions[2]->isChecked());
    EXPECT_FALSE(actions[2]->icon().isNull()) << "the checked mark's picture";
}

} // namespace
