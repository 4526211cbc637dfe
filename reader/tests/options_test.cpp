// The Options sheet of the main frame and the proxy dialog its page opens: what they show of the stored
// settings and what OK stores.

#include "core/settings/global_set.h"
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/dialogs/dlg_internet_option.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "reader/center/check_update_page.h"

#include <QRadioButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using vexa::ui::CDialog;
using vexa::ui::IDOK;

class OptionsSheetTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        services->messageBox.AllowUnscripted();
        settings = CGlobalSet::Instance();
        savedOption = settings->GetCheckUpdateOption();
        savedProxy = {settings->GetUseProxyServer(), settings->GetProxyAddr(), settings->GetProxyPort()};
    }
    void TearDown() override {
        settings->SetCheckUpdateOption(savedOption);
        settings->SetUseProxyServer(savedProxy.use);
        settings->SetProxyAddr(savedProxy.address);
        settings->SetProxyPort(savedProxy.port);
        UiTest::TearDown();
    }
    void Script(std::function<void(CDialog&)> script) {
        services->dialogs.scripts.push_back(std::move(script));
    }
    // The index of the checked update choice, -1 when none is.
    static int CheckedChoice(CDialog& sheet) {
        int index = 0, checked = -1;
        for (QRadioButton* radio : sheet.GetWidget()->findChildren<QRadioButton*>()) {
            if (radio->isChecked())
                checked = index;
            ++index;
        }
        return checked;
    }
    CGlobalSet* settings = nullptr;
    int savedOption = 2;
    struct {
        bool use;
        std::string address;
        int port;
    } savedProxy{};
};

// The stored choice is shown (a negative one as the second), and OK keeps a choice the page has no
// button for instead of storing none. Run in a process of its own, so the settings are bound to this
// test's files.
TEST_F(OptionsSheetTest, OkWithoutAChosenUpdateOptionKeepsTheStoredOne) {
    struct Case {
        int stored;
        int shown;
        int afterOk;
    };
    // A stored value with no button shows none chosen, and OK keeps it rather than storing "none".
    const Case cases[] = {{0, 0, 0}, {3, 3, 3}, {-1, 1, 1}, {9, -1, 9}};
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int wrong = 0;
            for (const Case& c : cases) {
                settings->SetCheckUpdateOption(c.stored);
                int shown = -2;
                Script([&](CDialog& d) {
                    shown = CheckedChoice(d);
                    d.PressButton(IDOK);
                });
                ShowUpdateOptions(nullptr);
                const int stored = settings->GetCheckUpdateOption();
                if (shown != c.shown || stored != c.afterOk) {
                    std::fprintf(stderr, "stored %d: shown %d, after OK %d\n", c.stored, shown, stored);
                    ++wrong;
                }
            }
            std::fflush(stderr);
            std::_Exit(wrong);
        },
        ::testing::ExitedWithCode(0), "");
}

// A proxy in use needs a port a connection can use; anything else is refused with the dialog kept open.
TEST_F(OptionsSheetTest, ProxyPortOutOfRangeIsRefused) {
    settings->SetUseProxyServer(true);
    settings->SetProxyAddr("proxy.example.net");
    settings->SetProxyPort(8080);
    for (const char* port : {"0", "-1", "65536", "99999", "abc", "80x"}) {
        SCOPED_TRACE(port);
        services->messageBox.asked.clear();
        bool ended = true;
        CDlgInternetOption dlg;
        Script([&](CDialog& d) {
            d.SetDlgItemText(IDC_PROXY_PORT, port);
            d.PressButton(IDOK);
            ended = d.IsEnded();
            if (!ended)
                d.PressButton(vexa::ui::IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_FALSE(ended);
        EXPECT_EQ(services->messageBox.asked.size(), 1u);
        EXPECT_EQ(settings->GetProxyPort(), 8080);
    }
}

} // namespace
