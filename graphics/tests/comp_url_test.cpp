// Opening a component's hyperlink: web and mail links through the desktop, files only inside the page's
// folder and after the user agrees, nothing else.

#include "graphics/comp/comp_base.h"
#include "graphics/map/net_map.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Runs OnOpenURL against a temporary tree in which the page's folder, maps, has a sibling folder,
// other, so that a target can exist and still lie outside. Open hands a link to the component, and
// the tests then read two recorders of the fixture: what reached the opener and what the user was
// asked. The component points at the page and is declared after it, so it is destroyed first.
class CompUrl : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = fs::path(vexa::test::TempPath("url"));
        fs::create_directories(root / "maps" / "data");
        fs::create_directories(root / "other");
        vexa::test::WriteFile((root / "maps" / "data" / "r1.cfg").string(), "x");
        vexa::test::WriteFile((root / "other" / "r2.cfg").string(), "x");
        page.SetFullName((root / "maps" / "page.vexa").string());
        comp.SetNetMap(&page);
    }
    // Opens url and answers what was opened.
    std::vector<std::string> Open(const std::string& url) {
        // Only the opened list starts afresh on each call. The asked list keeps growing, so the
        // count of 3 further down covers three calls.
        services->urlOpen.opened.clear();
        comp.SetURL(url.c_str());
        comp.OnOpenURL();
        return services->urlOpen.opened;
    }
    fs::path root;
    CNetMap page;
    CCompBase comp{52};
};

TEST_F(CompUrl, WebLinksReachTheOpener) {
    EXPECT_EQ(Open("  https://example.com/docs \t"), (std::vector<std::string>{"https://example.com/docs"}));
    EXPECT_EQ(comp.GetURL(), "https://example.com/docs") << "the member is kept trimmed";
    EXPECT_EQ(Open("mailto:noc@example.com"), (std::vector<std::string>{"mailto:noc@example.com"}));
    EXPECT_TRUE(Open("   ").empty());
    EXPECT_TRUE(services->messageBox.asked.empty());
}

TEST_F(CompUrl, FilesInsideThePageFolderAfterYes) {
    const std::string inside = (root / "maps" / "data" / "r1.cfg").string();
    // One answer for each of the three Open calls below, in that order: No for the first, Yes for
    // the other two.
    services->messageBox.answers = {vexa::ui::IDNO, vexa::ui::IDYES, vexa::ui::IDYES};
    EXPECT_TRUE(Open("file://" + inside).empty()) << "the user said No";
    ASSERT_EQ(Open("file://" + inside).size(), 1u);
    EXPECT_EQ(services->urlOpen.opened[0].rfind("file://", 0), 0u);
    EXPECT_EQ(Open("data/r1.cfg").size(), 1u) << "relative to the page's folder";
    EXPECT_EQ(services->messageBox.asked.size(), 3u);
}

TEST_F(CompUrl, NothingOutsideOrOfAnotherScheme) {
    // Both r2.cfg links name a file that exists, so a refusal can't come from a missing file. The
    // second one starts with the maps folder as text and leaves it through "..", which a plain
    // prefix comparison would let pass.
    for (const std::string& url : {"file://" + (root / "other" / "r2.cfg").string(),
                                   (root / "maps" / ".." / "other" / "r2.cfg").string(),
                                   std::string("javascript:alert(1)"), std::string("ftp://example.com/x"),
                                   std::string("file:///etc/passwd"), std::string("/usr/bin/xterm")})
        EXPECT_TRUE(Open(url).empty()) << url;
    EXPECT_TRUE(services->messageBox.asked.empty()) << "nothing outside is offered";

    // The loop ended on an Open that cleared the list and returned it empty, so anything found
    // here would come from this component.
    CCompBase loose(52);
    loose.SetURL("data/r1.cfg");
    loose.OnOpenURL();
    EXPECT_TRUE(services->urlOpen.opened.empty()) << "a component on no page opens no file";
}
