/*
 * Checks how a frame ties an icon and a text to a command id, and carries both over to that
 * command's QAction. State given before the action exists must reach it when GetAction makes it,
 * and a later menu must rename an action already made. The fixture registers icons of one solid
 * colour each, so reading a single pixel tells which assignment won.
 */
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QAction>
#include <QPixmap>

#include <string>

namespace vexa::ui {
namespace {

class CommandNamesTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Each id stands for one colour in the expectations below: 4010 red, 4011 green, 4012
        // blue.
        for (const auto& [id, colour] :
             {std::pair{4010u, QColor(Qt::red)}, std::pair{4011u, QColor(Qt::green)},
              std::pair{4012u, QColor(Qt::blue)}}) {
            QPixmap image(16, 16);
            image.fill(colour);
            Resources::Instance().AddImage(ResourceKind::Icon, id, image);
        }
    }
    void TearDown() override {
        // The registry is a singleton, so images left here would still be registered for the next
        // test.
        Resources::Instance().Clear();
        UiTest::TearDown();
    }
    static QColor ColourOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixelColor(8, 8); }
};

TEST_F(CommandNamesTest, LatestIconAssignedBeforeTheActionCounts) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    // Assignments of many commands, some of them more than once, none with an action yet.
    for (uint32_t id = 32000; id < 32100; ++id)
        frame.SetCommandIcon(id, 4010);
    frame.SetCommandIcon(32010, 4011);
    frame.SetCommandIcon(32020, 4011);
    frame.SetCommandIcon(32020, 4012);
    QPixmap drawn(16, 16);
    // Yellow is none of the resource colours, so this pixel can come from nothing but the QIcon
    // overload.
    drawn.fill(Qt::yellow);
    frame.SetCommandQIcon(32030, QIcon(drawn));
    frame.SetCommandQIcon(32040, QIcon(drawn));
    // The two setters share one slot per command: the resource icon set last replaces the drawn
    // one, so 32040 ends green.
    frame.SetCommandIcon(32040, 4011);
    struct Case {
        uint32_t command;
        QColor colour;
    };
    for (const Case& c : {Case{32000, Qt::red}, Case{32010, Qt::green}, Case{32020, Qt::blue},
                          Case{32030, Qt::yellow}, Case{32040, Qt::green}, Case{32099, Qt::red}}) {
        SCOPED_TRACE(c.command);
        // Read before GetAction below, while the command still has no action; the third check
        // repeats it afterwards.
        EXPECT_EQ(ColourOf(frame.GetCommandIcon(c.command)), c.colour);
        EXPECT_EQ(ColourOf(frame.GetAction(c.command)->icon()), c.colour);
        EXPECT_EQ(ColourOf(frame.GetCommandIcon(c.command)), c.colour)
            << "and it stays once the action is made";
    }
    // One past the loop's last id, 32099, so no icon was ever assigned.
    EXPECT_TRUE(frame.GetCommandIcon(32100).isNull());
}

TEST_F(CommandNamesTest, ActionsTakeTheTextOfTheCommandsLastMenuItem) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    QAction* early = frame.GetAction(33019);
    CMenu menu;
    CMenu& file = menu.AppendPopup("&File");
    file.AppendMenu(MF_STRING, 32823, "Open");
    // 33019 occurs twice with different texts. The later item, under View, wins, which gives
    // "Options" without the dots.
    file.AppendPopup("More").AppendMenu(MF_STRING, 33019, "Options...");
    menu.AppendPopup("&View").AppendMenu(MF_STRING, 33019, "Options");
    menu.AppendPopup("&Tools").AppendMenu(MF_STRING, 32823, "Open again");
    frame.SetMenu(menu);
    EXPECT_EQ(early->text(), "Options") << "an action made before the menu";
    EXPECT_EQ(frame.GetAction(32823)->text(), "Open again") << "an action made after it";
    EXPECT_TRUE(frame.GetAction(34815)->text().isEmpty()) << "a command of no item";

    CMenu other;
    other.AppendPopup("&Help").AppendMenu(MF_STRING, 34815, "Orvant Help");
    frame.SetMenu(other);
    EXPECT_EQ(frame.GetAction(34815)->text(), "Orvant Help") << "an existing action renamed by the new menu";
    EXPECT_EQ(frame.GetAction(32823)->text(), "Open again")
        << "an action the new menu does not name keeps its text";
}

} // namespace
} // namespace vexa::ui
