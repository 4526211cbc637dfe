// The about box: the build date text for a fixed file time, the product string (with 114387 when
// "updateParams.ini" is missing), the version text, the hidden OK button and the web link.

#include "core/settings/ov_environment.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "reader/about/about_dlg.h"
#include "reader/about/product_string.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QWidget>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <utime.h>

namespace {

using namespace vexa::ui;

// 5 March 2024, 12:00 UTC (tests run in UTC).
constexpr std::time_t kFileTime = 1709640000;

// The version lives in a process-wide singleton, so the fixture saves both the current and the
// shown version, sets them to a known reader version 8 with minor 1m2, and puts them back
// afterwards. Without that, later tests would run with these values.
class AboutDlgTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        saved = OVEnvironment::Instance()->GetCurrentVersion();
        savedShow = OVEnvironment::Instance()->GetCurrentVersionShow();
        CVersion version;
        version.SetRunModel(OVVersion_Reader);
        version.SetMajorVersion(8);
        version.SetMinorVersion("1m2");
        OVEnvironment::Instance()->SetCurrentVersion(version);
        OVEnvironment::Instance()->SetCurrentVersionShow(version);
        // A product number left in this file by an earlier test would replace the default 114387
        // that the tests expect.
        std::filesystem::remove(vexa::test::RootDir() + "/conf/updateParams.ini");
    }
    void TearDown() override {
        OVEnvironment::Instance()->SetCurrentVersion(saved);
        OVEnvironment::Instance()->SetCurrentVersionShow(savedShow);
        UiTest::TearDown();
    }
    // The build date is taken from the modification time of the program file, so the content is
    // irrelevant and the time is set after writing, which would otherwise stamp the current time.
    std::string Program() {
        const std::string path = vexa::test::TempDir() + "/vexareader";
        vexa::test::WriteFile(path, "program");
        utimbuf times{kFileTime, kFileTime};
        utime(path.c_str(), &times);
        return path;
    }
    CVersion saved;
    CVersion savedShow;
};

TEST_F(AboutDlgTest, BuildDateInTheCurrentLocale) {
    // Month names come from LC_TIME; the C locale's are English.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    // The previous locale name was copied into a string first, because this call may overwrite the
    // buffer that setlocale returned.
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    EXPECT_EQ(CAboutDlg::FormatBuildDate(kFileTime), "Version 1.0 March 05 2024");
    // 5 March is day 65 of the leap year 2024, so 300 days of 86400 seconds later is day 365, 30
    // December.
    EXPECT_EQ(CAboutDlg::FormatBuildDate(kFileTime + 300 * 86400), "Version 1.0 December 30 2024");
    EXPECT_EQ(CAboutDlg::BuildDateOf(Program()), "Version 1.0 March 05 2024");
    EXPECT_EQ(CAboutDlg::BuildDateOf(vexa::test::TempDir() + "/missing"), std::nullopt);
    std::setlocale(LC_TIME, before.c_str());
}

TEST_F(AboutDlgTest, ProductStringTurnsBlanksAndDotsIntoD) {
    EXPECT_EQ(GetCurProductID(), 114387);
    // Major 8 and minor 1m2 come out as 8D1M2: a D stands between them and the letters are upper
    // case.
    EXPECT_EQ(GetProductString(), "OVDVXR8D1M2-114387");
    const std::string ini = vexa::test::RootDir() + "/conf/updateParams.ini";
    // The file is read on each call, so the new number shows at once. A negative number, as
    // written further down, falls back to the default.
    vexa::test::WriteFile(ini, "[versionManager]\nCurProductID=2051\n");
    EXPECT_EQ(GetProductString(), "OVDVXR8D1M2-2051");
    vexa::test::WriteFile(ini, "[versionManager]\nCurProductID=-1\n");
    EXPECT_EQ(GetCurProductID(), 114387);
}

TEST_F(AboutDlgTest, ShowsVersionDateAndProductWithOnlyTheCloseBox) {
    const std::string program = Program();
    // The script has to be queued before DoModal, which runs it on the open dialog; the command at
    // its end closes the dialog and gives DoModal its result.
    services->dialogs.scripts.push_back([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetTemplateId(), 7062u);
        EXPECT_EQ(dlg.GetDlgItemText(CAboutDlg::IDC_BUILD_DATE), "Version 1.0 March 05 2024");
        EXPECT_EQ(dlg.GetDlgItemText(CAboutDlg::IDC_VERSION),
                  OVEnvironment::Instance()->GetCurrentVersionShow().GetRunModelFullStr());
        // The comparison above would also hold if both texts were empty.
        EXPECT_FALSE(dlg.GetDlgItemText(CAboutDlg::IDC_VERSION).empty());
        EXPECT_EQ(dlg.GetDlgItemText(CAboutDlg::IDC_PRODUCT_ID), "  Product ID: OVDVXR8D1M2-114387");
        // The text is filled in although the control is hidden. isVisibleTo asks about the
        // control's own state, whether or not the dialog is on screen.
        EXPECT_FALSE(dlg.GetControl(CAboutDlg::IDC_PRODUCT_ID)->isVisibleTo(dlg.GetWidget()));
        // OK is hidden by shrinking it to nothing, so the control still exists and its command
        // still closes the dialog.
        EXPECT_EQ(dlg.GetControl(IDOK)->geometry(), QRect(0, 0, 0, 0));
        for (uint32_t id : {CAboutDlg::IDC_BANNER, CAboutDlg::IDC_WEB_LINK, CAboutDlg::IDC_COPYRIGHT})
            EXPECT_NE(dlg.GetDlgItem(id), nullptr) << id;

        // The web address opens through OpenUrl.
        auto& about = static_cast<CAboutDlg&>(dlg);
        // Releasing the button inside the link is enough to open it; the fake service records the
        // address, which is compared after the dialog closes.
        about.GetWebLink().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CAboutDlg dlg(nullptr, program);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(services->urlOpen.opened, std::vector<std::string>{CAboutDlg::kDefaultWebAddress});
}

TEST_F(AboutDlgTest, UnreadableProgramFileLeavesTheDateUnset) {
    services->dialogs.scripts.push_back([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(CAboutDlg::IDC_BUILD_DATE), "");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    // No such file exists, so there is no date to show; the field stays empty and the dialog still
    // opens and closes normally.
    CAboutDlg dlg(nullptr, vexa::test::TempDir() + "/no-such-program");
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
