// The document a page's head read parsed serves the body read only while the file is the one it parsed.

#include "graphics/map/net_map.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <string>

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

class SilentBoxes : public vexa::ui::MessageBoxService {
public:
    int Show(const vexa::ui::MessageBoxRequest&) override { return vexa::ui::IDOK; }
};

} // namespace

TEST(PageFile, BodyReadParsesAgainWhenTheFileChangedAfterTheHead) {
    SilentBoxes boxes;
    vexa::ui::MessageBoxService* previous = vexa::ui::UiServices::Set(&boxes);
    const std::string text = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/map/empty_body.vexa");
    // A body without its Ioobjs element does not load.
    std::string broken = text;
    broken.erase(broken.find("\t\t<Ioobjs/>"), std::string("\t\t<Ioobjs/>\n").size());
    struct Case {
        const char* name;
        std::string bodyText; // what the file holds when the body is read; empty: unchanged
        bool loads;
    };
    const Case cases[] = {
        {"unchanged", "", true},
        {"rewritten without Ioobjs", broken, false},
    };
    for (const Case& c : cases) {
        const std::string path =
            TempPath(std::string("maps/kept_") + (c.loads ? "same" : "changed") + ".vexa");
        WriteFile(path, text);
        CNetMap map;
        map.SetFullName(path);
        ASSERT_TRUE(map.LoadHead()) << c.name;
        if (!c.bodyText.empty())
            WriteFile(path, c.bodyText);
        EXPECT_EQ(map.Load(), c.loads) << c.name;
        EXPECT_EQ(map.IsLoaded(), c.loads) << c.name;
    }
    vexa::ui::UiServices::Set(previous);
}
