/*
 * Runs dialogs and property sheets through their whole life: built from a template or from added
 * controls, filled from members, read back, validated and ended. Modal runs need no user: a test
 * queues message box answers and a script, then calls DoModal, which hands the dialog to the
 * script. DoDataExchange serves both directions, with UpdateData(false) loading the controls and
 * UpdateData(true) storing them. The remaining tests cover radio groups, centring, modeless
 * dialogs and the special controls a layout can ask for.
 */
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/property_sheet.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <QLineEdit>
#include <QValidator>

#include <vector>

namespace vexa::ui {
namespace {

constexpr uint32_t kDlgMapName = 3978;
constexpr uint32_t kEditName = 1435;

// A page-name dialog: refuses an empty name, keeps the dialog open and selects the text.
class NameDialog : public CDialog {
public:
    explicit NameDialog(CWnd* parent = nullptr) : CDialog(kDlgMapName, parent) {}
    std::string name;
    // Counts presses of OK, including the refused ones.
    int checks = 0;

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText("Rename Page");
        return true;
    }
    // The text is exchanged first, so that on the way back the length check sees the new value. On
    // loading, the same check sets the edit box's limit.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, kEditName, name);
        DDV_MaxChars(dx, name, 64);
    }
    void OnOK() override {
        ++checks;
        // The exchange itself can refuse the data. Returning without EndDialog keeps the dialog
        // open.
        if (!UpdateData(true))
            return;
        // By now the member already holds the empty text: a refused OK does not put the former
        // name back.
        if (name.empty()) {
            MessageBox("The name of page can not be empty.", {}, MB_OK | MB_ICONERROR, this);
            SelectAllText(kEditName);
            return;
        }
        EndDialog(IDOK);
    }
};

class WinDialogTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DialogTemplate tpl;
        tpl.caption = "Map";
        tpl.size = CSize(260, 110);
        tpl.controls = {
            {DialogControlKind::Static, 0xFFFF, "Page Name:", CRect(10, 14, 80, 30)},
            {DialogControlKind::Edit, kEditName, "", CRect(85, 10, 250, 32)},
            {DialogControlKind::DefButton, IDOK, "OK", CRect(90, 70, 165, 95)},
            {DialogControlKind::Button, IDCANCEL, "Cancel", CRect(175, 70, 250, 95)},
        };
        Resources::Instance().AddDialog(kDlgMapName, tpl);
    }
    void TearDown() override {
        // Templates sit in a singleton and would otherwise outlive this test.
        Resources::Instance().Clear();
        UiTest::TearDown();
    }
};

TEST_F(WinDialogTest, ModalDialogExchangesAndValidatesData) {
    NameDialog dlg;
    dlg.name = "L3 Page1";
    // Must be queued before DoModal, since the message box is asked for inside the script, when
    // the empty name is refused.
    services->messageBox.answers.push_back(IDOK);
    // Plays the user's part while DoModal runs; the checks in it see the dialog as it is on
    // screen.
    services->dialogs.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Rename Page");
        EXPECT_EQ(d.GetDlgItemText(kEditName), "L3 Page1") << "members fill the controls first";
        d.SetDlgItemText(kEditName, "");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded()) << "a refused name keeps the dialog open";
        EXPECT_TRUE(qobject_cast<QLineEdit*>(d.GetControl(kEditName))->selectedText().isEmpty());
        d.SetDlgItemText(kEditName, "Core");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "Core");
    // One press with the empty name and one with "Core".
    EXPECT_EQ(dlg.checks, 2);
    EXPECT_FALSE(dlg.IsWindow()) << "the window goes when the modal run ends";
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The name of page can not be empty.");
    EXPECT_EQ(services->messageBox.asked[0].Icon(), MB_ICONERROR);
    EXPECT_EQ(services->dialogs.shown, std::vector<uint32_t>{kDlgMapName});
}

TEST_F(WinDialogTest, CancelKeepsTheMemberAndTheEditIsLimited) {
    NameDialog dlg;
    dlg.name = "keep";
    // Cancel ends the dialog without UpdateData(true), so OnOK's exchange never touches the
    // member.
    services->dialogs.scripts.push_back([](CDialog& d) { d.PressButton(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.name, "keep");

    services->dialogs.scripts.push_back([](CDialog& d) {
        // The length check limits the edit box when the dialog loads its data.
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetControl(kEditName))->maxLength(), 64);
        // One character over the limit. QLineEdit cuts the text to its maxLength of 64, so the
        // check on OK passes and no message box appears.
        d.SetDlgItemText(kEditName, std::string(65, 'x'));
        d.PressButton(IDOK);
    });
    // The same object runs a second time; DoModal builds a fresh window for it.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, std::string(64, 'x'));
    EXPECT_TRUE(services->messageBox.asked.empty());
}

// Two radio groups: each is exclusive on its own and exchanges the index of its checked button.
class OptionsDialog : public CDialog {
public:
    // Indexes count from 0 within a group, so 1 means button 202, and -1 means no button is
    // checked.
    int update = 1;
    int layer = -1;

protected:
    void DoDataExchange(CDataExchange& dx) override {
        // The exchange gets just the first id of a group and finds the other buttons itself, as
        // GetRadioGroup shows below.
        DDX_Radio(dx, 201, update);
        DDX_Radio(dx, 211, layer);
    }
};

TEST_F(WinDialogTest, RadioGroupsExchangeTheirCheckedIndexSeparately) {
    OptionsDialog dlg;
    for (const DialogControl& c : std::vector<DialogControl>{
             {DialogControlKind::Radio, 201, "Automatic", CRect(10, 10, 150, 30)},
             {DialogControlKind::Radio, 202, "Notify", CRect(10, 30, 150, 50)},
             {DialogControlKind::Radio, 203, "Never", CRect(10, 50, 150, 70)},
             {DialogControlKind::Static, 0xFFFF, "Layer:", CRect(10, 80, 150, 100)},
             {DialogControlKind::Radio, 211, "L2", CRect(10, 100, 150, 120)},
             {DialogControlKind::Radio, 212, "L3", CRect(10, 120, 150, 140)},
         })
        dlg.AddControl(c);
    ASSERT_TRUE(dlg.CreateDialogWindow());
    EXPECT_EQ(dlg.GetRadioGroup(201), (std::vector<uint32_t>{201, 202, 203}));
    EXPECT_EQ(dlg.GetRadioGroup(211), (std::vector<uint32_t>{211, 212}));
    // Loads the controls from the members: 202 is checked for index 1, and neither layer button
    // for -1.
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.IsDlgButtonChecked(202), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(211) + dlg.IsDlgButtonChecked(212), 0);

    dlg.CheckDlgButton(212, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(202), 1) << "the other group keeps its choice";
    dlg.CheckDlgButton(203, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(202), 0);
    ASSERT_TRUE(dlg.UpdateData(true));
    // 203 is the third button of its group, hence 2; 212 is the second of the other, hence 1.
    EXPECT_EQ(dlg.update, 2);
    EXPECT_EQ(dlg.layer, 1);

    dlg.layer = -1;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.IsDlgButtonChecked(212), 0) << "-1 clears the group";
    dlg.DestroyWindow();
}

TEST_F(WinDialogTest, CenterWindowOverTheOwnerOrInTheParent) {
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(100, 60, 500, 360), 0, WS_VISIBLE));
    CWnd popup;
    ASSERT_TRUE(popup.Create(&owner, CRect(0, 0, 100, 50), 0, WS_POPUP));
    popup.CenterWindow();
    const CRect o = owner.GetWindowRect();
    const CRect p = popup.GetWindowRect();
    // Equal margins on both sides mean centred, wherever the owner ended up on screen. By the
    // sizes asked for, that is (400 - 100) / 2 = 150 across and (300 - 50) / 2 = 125 down.
    EXPECT_EQ(p.left - o.left, o.right - p.right);
    EXPECT_EQ(p.top - o.top, o.bottom - p.bottom);
    EXPECT_EQ(p.Size(), CSize(100, 50));

    CWnd child;
    ASSERT_TRUE(child.Create(&owner, CRect(0, 0, 40, 20), 0, WS_CHILD | WS_VISIBLE));
    child.CenterWindow();
    CRect c = child.GetWindowRect();
    // Converts the rectangle in place, as a child is centred in its parent's client area: (400 -
    // 40) / 2 = 180 and (300 - 20) / 2 = 140.
    owner.ScreenToClient(c);
    EXPECT_EQ(c, CRect(180, 140, 220, 160));
}

TEST_F(WinDialogTest, ModelessDialogStaysUntilDestroyed) {
    NameDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.SetDlgItemText(kEditName, "Edge");
    // OK on a modeless dialog stores the data, marks it ended and hides it. The window itself
    // lives on until DestroyWindow, which is the caller's to call.
    dlg.PressButton(IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(dlg.IsWindow());
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.name, "Edge");
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.IsWindow());
}

} // namespace
} // namespace vexa::ui

namespace vexa::ui {
namespace {

constexpr uint32_t kUpdatePage = 9206;
constexpr uint32_t kAutoCheck = 9207;
constexpr uint32_t kDays = 9208;

class UpdatePage : public CPropertyPage {
public:
    UpdatePage() : CPropertyPage(kUpdatePage) {}
    int autoCheck = 0;
    int days = 7;
    int applied = 0;
    // The comma expression counts the call and then returns true, which lets the sheet close.
    bool OnApply() override { return ++applied, true; }

protected:
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Check(dx, kAutoCheck, autoCheck);
        DDX_Text(dx, kDays, days);
    }
};

TEST_F(WinDialogTest, ProgressAndDigitsControlsComeFromTheLayout) {
    CDialog dlg;
    dlg.AddControl({DialogControlKind::Progress, 465, "", CRect(10, 10, 200, 30)});
    dlg.AddControl({DialogControlKind::DigitsEdit, 1437, "", CRect(10, 40, 100, 60)});
    ASSERT_TRUE(dlg.CreateDialogWindow());
    // FromWidget leads from the Qt widget back to the CWnd that wraps it; the cast proves the
    // layout made a real progress control.
    auto* bar = dynamic_cast<CProgressCtrl*>(CWnd::FromWidget(dlg.GetControl(465)));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(dlg.GetDlgItem(465), bar);
    bar->SetRange32(0, 50);
    bar->SetPos(20);
    // (20 - 0) / (50 - 0) = 0.4.
    EXPECT_DOUBLE_EQ(bar->Fraction(), 0.4);
    auto* edit = qobject_cast<QLineEdit*>(dlg.GetControl(1437));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->validator(), nullptr);
    // A letter must be Invalid and not merely Intermediate, because QLineEdit refuses the
    // keystroke only then.
    QString typed = "8a0";
    int pos = 0;
    EXPECT_EQ(edit->validator()->validate(typed, pos), QValidator::Invalid);
    typed = "8080";
    EXPECT_EQ(edit->validator()->validate(typed, pos), QValidator::Acceptable);
    dlg.DestroyWindow();
    // Built again, the bar is a new window.
    ASSERT_TRUE(dlg.CreateDialogWindow());
    EXPECT_NE(CWnd::FromWidget(dlg.GetControl(465)), nullptr);
    dlg.DestroyWindow();
}

class WinSheetTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DialogTemplate tpl;
        tpl.caption = "Update";
        tpl.size = CSize(300, 150);
        tpl.controls = {
            {DialogControlKind::CheckBox, kAutoCheck, "Check for updates automatically",
             CRect(10, 10, 290, 30)},
            {DialogControlKind::Edit, kDays, "", CRect(10, 40, 100, 62)},
        };
        Resources::Instance().AddDialog(kUpdatePage, tpl);
    }
    void TearDown() override {
        Resources::Instance().Clear();
        UiTest::TearDown();
    }
};

TEST_F(WinSheetTest, OptionsSheetValidatesAndAppliesItsPage) {
    UpdatePage page;
    CPropertySheet sheet("Options");
    sheet.m_dwFlags |= PSH_NOAPPLYNOW;
    // The sheet is given a bare pointer. The page is declared before the sheet and so outlives it.
    sheet.AddPage(&page);
    services->messageBox.answers.push_back(IDOK);
    // The script receives the sheet, so the page's own controls are reached through the captured
    // page.
    services->dialogs.scripts.push_back([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Options");
        EXPECT_EQ(page.GetDlgItemText(kDays), "7");
        page.CheckDlgButton(kAutoCheck, 1);
        // Not a number, so the first OK stops at the exchange with a message box and OnApply is
        // not reached.
        page.SetDlgItemText(kDays, "x");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded()) << "a page that does not validate keeps the sheet open";
        // Blanks around the number are accepted: " 30 " is stored as 30.
        page.SetDlgItemText(kDays, " 30 ");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page.autoCheck, 1);
    EXPECT_EQ(page.days, 30);
    // Two presses of OK but one apply, since the first press failed validation.
    EXPECT_EQ(page.applied, 1);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Please enter an integer.");
}

TEST_F(WinSheetTest, CancelLeavesThePageValues) {
    UpdatePage page;
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    services->dialogs.scripts.push_back([&](CDialog& d) {
        // The typed value stays in the control: Cancel neither stores it in days nor calls
        // OnApply.
        page.SetDlgItemText(kDays, "99");
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.days, 7);
    EXPECT_EQ(page.applied, 0);
}

} // namespace
} // namespace vexa::ui
