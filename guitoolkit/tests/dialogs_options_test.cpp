/*
 * Runs the proxy options dialog, the font dialog and a property sheet without a person at the
 * screen, and checks what they store and show. Each test queues a callback or a ready answer in
 * the fixture's services first and then calls DoModal, since the callback plays the user while
 * that call is running. The callback reads controls, types text and presses the button that ends
 * the dialog. Afterwards the test compares the shared settings object and the recorded message
 * boxes with what was typed.
 */
#include "core/settings/global_set.h"
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/dialogs/cust_font_dialog.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/dialogs/dlg_internet_option.h"
#include "guitoolkit/dialogs/property_sheet_4_font.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <string>

namespace {

using vexa::ui::CDialog;
using vexa::ui::IDCANCEL;
using vexa::ui::IDOK;

class OptionsTest : public vexa::ui::testing::UiTest {
protected:
    // The base fixture is set up first because the later lines use its services. CGlobalSet is
    // reached through Instance() and shared by the tests, so every proxy value they check is
    // written again here; otherwise one test would see what another stored.
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        services->messageBox.AllowUnscripted(); // the tests read what was asked
        settings = CGlobalSet::Instance();
        settings->SetUseProxyServer(false);
        settings->SetProxyAddr("proxy.example.net");
        settings->SetProxyPort(8080);
        settings->SetProxyUserName("ops");
        // The blanks around the password make a trimming step visible: a trimmed value would read
        // "secret" and fail the comparison in the Cancel test.
        settings->SetProxyPswd(" secret ");
    }
    // Must be called before DoModal, which returns only when the dialog has ended. A test that
    // opens two dialogs queues one script for each, in the order they open.
    void Script(std::function<void(CDialog&)> script) {
        services->dialogs.scripts.push_back(std::move(script));
    }
    CGlobalSet* settings = nullptr;
};

bool Enabled(CDialog& d, uint32_t id) {
    return d.GetControl(id)->isEnabled();
}

TEST_F(OptionsTest, ProxyOffShowsTheStoredValuesDisabledAndStoresPortZero) {
    CDlgInternetOption dlg;
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Internet Connection Options");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_USE_PROXY), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_PROXY_ADDRESS), "proxy.example.net");
        EXPECT_EQ(d.GetDlgItemText(IDC_PROXY_PORT), "8080");
        EXPECT_EQ(d.GetDlgItemText(IDC_PROXY_USER), "ops");
        for (uint32_t id : {IDC_PROXY_ADDRESS, IDC_PROXY_PORT, IDC_PROXY_USER, IDC_PROXY_PASSWORD})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // With the proxy off, a blank address and a blank port are both accepted. The empty port
        // text is stored as 0 in place of 8080, and no message is shown.
        d.SetDlgItemText(IDC_PROXY_ADDRESS, "");
        d.SetDlgItemText(IDC_PROXY_PORT, "");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(settings->GetUseProxyServer());
    EXPECT_EQ(settings->GetProxyPort(), 0);
    EXPECT_EQ(settings->GetProxyAddr(), "");
    EXPECT_TRUE(services->messageBox.asked.empty());
}

TEST_F(OptionsTest, ProxyOnRefusesBlankAddressAndKeepsThePasswordAsTyped) {
    CDlgInternetOption dlg;
    Script([](CDialog& d) {
        d.PressButton(IDC_USE_PROXY);
        for (uint32_t id : {IDC_PROXY_ADDRESS, IDC_PROXY_PORT, IDC_PROXY_USER, IDC_PROXY_PASSWORD})
            EXPECT_TRUE(Enabled(d, id)) << id;
        // The port still holds 8080 here, so the blanks in the address are the only reason for the
        // refusal. Three spaces count as empty, and OK leaves the dialog open for a second try.
        d.SetDlgItemText(IDC_PROXY_ADDRESS, "   ");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        // Address, port and user name lose their outer blanks, so " 3128 " is stored as the number
        // 3128. The password goes in exactly as typed because blanks can be part of it.
        d.SetDlgItemText(IDC_PROXY_ADDRESS, " 10.0.0.8 ");
        d.SetDlgItemText(IDC_PROXY_PORT, " 3128 ");
        d.SetDlgItemText(IDC_PROXY_USER, " admin ");
        d.SetDlgItemText(IDC_PROXY_PASSWORD, "  pass word ");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The size is asserted first because the next lines index element 0. One entry also shows that
    // the second, valid OK asked nothing.
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Proxy address or port cannot be empty.");
    EXPECT_EQ(services->messageBox.asked[0].caption, "Orvant Corrin");
    EXPECT_TRUE(settings->GetUseProxyServer());
    EXPECT_EQ(settings->GetProxyAddr(), "10.0.0.8");
    EXPECT_EQ(settings->GetProxyPort(), 3128);
    EXPECT_EQ(settings->GetProxyUserName(), "admin");
    EXPECT_EQ(settings->GetProxyPswd(), "  pass word ");
}

TEST_F(OptionsTest, NamesHoldAtMost50CharactersAndCancelChangesNothing) {
    CDlgInternetOption dlg;
    Script([](CDialog& d) {
        // 51 characters is one more than the field takes, so exactly one is dropped. The password
        // field cuts 60 to the same 50.
        d.SetDlgItemText(IDC_PROXY_USER, std::string(51, 'u'));
        EXPECT_EQ(d.GetDlgItemText(IDC_PROXY_USER).size(), 50u);
        d.SetDlgItemText(IDC_PROXY_PASSWORD, std::string(60, 'p'));
        EXPECT_EQ(d.GetDlgItemText(IDC_PROXY_PASSWORD).size(), 50u);
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Both fields were edited before Cancel, so finding the SetUp values here shows that edits
    // reach the settings only through OK.
    EXPECT_EQ(settings->GetProxyUserName(), "ops");
    EXPECT_EQ(settings->GetProxyPswd(), " secret ");
}

TEST_F(OptionsTest, FontDialogAsksWithTheColourListDisabled) {
    vexa::ui::LOGFONT lf;
    lf.SetFaceName("Liberation Sans");
    lf.lfHeight = -16;
    // The answer differs from the font passed in only by its bold weight and its colour. Finding
    // these in the dialog afterwards shows that its results come from the answer and not from the
    // starting font.
    vexa::ui::FontDialogResult answer;
    answer.code = IDOK;
    answer.font = lf;
    answer.font.lfWeight = vexa::ui::FW_BOLD;
    answer.color = vexa::ui::RGB(1, 2, 3);
    services->fontDialog.answers.push_back(answer);
    CCustFontDialog dlg(&lf);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(services->fontDialog.asked.size(), 1u);
    EXPECT_TRUE(services->fontDialog.asked[0].colorListDisabled);
    EXPECT_TRUE(services->fontDialog.asked[0].effects) << "even when the flags ask for effects";
    EXPECT_EQ(services->fontDialog.asked[0].font.FaceName(), "Liberation Sans");
    EXPECT_EQ(dlg.GetLogFont().lfWeight, vexa::ui::FW_BOLD);
    EXPECT_EQ(dlg.GetColor(), vexa::ui::RGB(1, 2, 3));
}

// A page needs a dialog template to build its controls, and the message box template serves for
// that. The tests look only at the page's font.
class Page : public vexa::ui::CPropertyPage {
public:
    Page() : CPropertyPage(IDD_MESSAGE_BOX_EX) { m_caption = "Update"; }
};

// Holds copies of names, sizes and captions, so the values can still be compared after DoModal has
// returned and the windows are closed.
struct SheetFaces {
    QString sheet, page;
    int sheetSize = 0, pageSize = 0;
    std::map<QDialogButtonBox::ButtonRole, QString> buttons;
};

// Call it while the sheet is open, since it reads the live widgets of both sheet and page. Without
// a button box the map stays empty, and two buttons of one role would leave only the later
// caption.
SheetFaces Inspect(CDialog& d, vexa::ui::CPropertyPage& page) {
    SheetFaces f;
    f.sheet = d.GetWidget()->font().family();
    f.sheetSize = d.GetWidget()->font().pointSize();
    f.page = page.GetWidget()->font().family();
    f.pageSize = page.GetWidget()->font().pointSize();
    if (auto* box = d.GetWidget()->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            f.buttons[box->buttonRole(b)] = b->text();
    return f;
}

TEST_F(OptionsTest, SheetAndPagesTakeTheTemplateFontAndFixedButtonCaptions) {
    Page page;
    CPropertySheet4Font sheet("Options");
    // This flag takes the Apply button away. The second sheet below leaves it unset and does get
    // one.
    sheet.m_dwFlags |= vexa::ui::PSH_NOAPPLYNOW;
    sheet.SetTemplateFont("MS Shell Dlg 2", 8);
    sheet.AddPage(&page);
    SheetFaces seen;
    Script([&](CDialog& d) {
        seen = Inspect(d, page);
        d.PressButton(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(seen.sheet, "MS Shell Dlg 2");
    EXPECT_EQ(seen.page, "MS Shell Dlg 2");
    EXPECT_EQ(seen.sheetSize, 8);
    EXPECT_EQ(seen.pageSize, 8);
    EXPECT_EQ(seen.buttons[QDialogButtonBox::AcceptRole], "OK");
    EXPECT_EQ(seen.buttons[QDialogButtonBox::RejectRole], "Cancel");
    // Uses count and not the index operator, which would insert an empty caption for the missing
    // role.
    EXPECT_EQ(seen.buttons.count(QDialogButtonBox::ApplyRole), 0u) << "no Apply button was asked for";

    Page other;
    CPropertySheet4Font plain("Options");
    plain.SetTemplateFont("Liberation Serif", 11);
    // A null face and a size of 0 each mean no change, so the sheet still reports Liberation Serif
    // at 11 points.
    plain.SetTemplateFont(nullptr, 0); // keeps both
    plain.AddPage(&other);
    Script([&](CDialog& d) {
        seen = Inspect(d, other);
        d.PressButton(IDCANCEL);
    });
    plain.DoModal();
    EXPECT_EQ(plain.GetFaceName(), "Liberation Serif");
    EXPECT_EQ(plain.GetPointSize(), 11);
    EXPECT_EQ(seen.page, "Liberation Serif");
    EXPECT_EQ(seen.buttons[QDialogButtonBox::ApplyRole], "&Apply");
}

} // namespace
