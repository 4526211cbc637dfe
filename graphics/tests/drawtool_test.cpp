/*
 * Checks the default pen and colours, how a tool set finds tools by type, and how a scribble tool
 * takes its pen from a context. A set finds nothing until a current type is set. The last point is
 * a static of CDrawTool, so it is shared by the tools and outlives a test.
 */
#include "graphics/drawtool/draw_context.h"
#include "graphics/drawtool/draw_tool.h"
#include "graphics/drawtool/global_color.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using DrawtoolTest = vexa::ui::testing::AppTest;

using drawtool::CDrawTool;
using drawtool::CDrawTools;
using drawtool::CScribbleDrawTool;

TEST_F(DrawtoolTest, ContextAndColoursStartAsDocumented) {
    const CDrawContext context;
    EXPECT_EQ(context.lineWidth, 1);
    EXPECT_EQ(context.lineStyle, 0);
    EXPECT_EQ(context.lineColor, vexa::ui::RGB(0, 0, 200));
    EXPECT_EQ(context.fillColor, vexa::ui::RGB(255, 255, 255));
    EXPECT_EQ(GlobalColor().xorColor, vexa::ui::RGB(255, 128, 64));
    EXPECT_EQ(GlobalColor().gluePointColor, vexa::ui::RGB(0, 0, 255));
}

TEST_F(DrawtoolTest, ToolSetFindsOnlyWithACurrentType) {
    CDrawTools tools;
    auto* first = new CScribbleDrawTool(3, 0, 1, 0);
    auto* second = new CDrawTool(3);
    EXPECT_TRUE(tools.AddDrawTool(first));
    EXPECT_FALSE(tools.AddDrawTool(first));
    EXPECT_FALSE(tools.AddDrawTool(nullptr));
    EXPECT_TRUE(tools.AddDrawTool(second));
    EXPECT_EQ(tools.GetCurDrawTool(), nullptr);
    // A tool of type 3 has been added, but without a current type even a direct search fails.
    EXPECT_EQ(tools.FindDrawTool(3), nullptr);

    // No tool has type 5, so there is still no current tool, yet type 3 can now be found.
    tools.SetCurToolType(5);
    EXPECT_EQ(tools.GetCurDrawTool(), nullptr);
    EXPECT_EQ(tools.FindDrawTool(3), first);
    tools.RemoveDrawTool(9);
    // Removes only the first tool of the type; the second then answers for it. Type 9 before it
    // matched nothing.
    tools.RemoveDrawTool(3);
    EXPECT_EQ(tools.FindDrawTool(3), second);
    tools.Clear();
    EXPECT_EQ(tools.FindDrawTool(3), nullptr);
    // Clear empties the set but keeps the current type.
    EXPECT_EQ(tools.GetCurToolType(), 5);
}

TEST_F(DrawtoolTest, ScribbleTakesThePenOfTheContext) {
    CScribbleDrawTool tool(1, 0, 1, 0);
    CDrawContext context;
    context.lineStyle = 2;
    context.lineWidth = 4;
    tool.SetDrawContext(context);
    EXPECT_EQ(tool.GetPenStyle(), 2);
    EXPECT_EQ(tool.GetPenWidth(), 4);
    EXPECT_EQ(tool.GetPenColor(), vexa::ui::RGB(0, 0, 200));

    // Without a view holding the capture nothing is drawn and the last point stays.
    CDrawTool::m_last = vexa::ui::CPoint(1, 1);
    tool.OnMouseMove(nullptr, 0, vexa::ui::CPoint(9, 9));
    EXPECT_EQ(CDrawTool::m_last, vexa::ui::CPoint(1, 1));
}

} // namespace
