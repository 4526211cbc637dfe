// Shapes, images and buttons on a whole page: written to the page's XML file and read back through the
// library's own component creators.

#include "graphics/drawing/draw_base.h"
#include "graphics/drawing/draw_image.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/shape/comp_button.h"
#include "graphics/shape/comp_image.h"
#include "graphics/shape/comp_simple.h"
#include "platform/ui/testing/ui_harness.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

TEST(ShapePage, ShapesImagesAndButtonsReadBackFromThePagesXml) {
    // A plain TEST has no fixture to set up the application, so it is done here before the
    // graphics are initialised.
    vexa::ui::testing::EnsureApplication();
    InitGraphics();
    const std::string path = vexa::test::TempPath("shape-pages/page.vexa");
    // The path lies in a subfolder, which must exist before the page can be saved there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        // The writing page lives in this block alone. It is gone before the file is read, so what
        // comes back can only be from the file.
        CNetMap map;
        map.SetFullName(path);
        // Component and drawing object get the same type, and the rectangle matches the points'
        // box of 100 by 50.
        auto* polygon = new CCompSimple(9, CRect(10, 10, 110, 60));
        auto* shape = new CDrawBase(9);
        const CPoint points[] = {{0, 0}, {100, 0}, {50, 50}};
        shape->SetPointArray(points, 3);
        shape->SetFillColor(vexa::ui::RGB(1, 2, 3));
        polygon->SetDrawBase(shape);
        map.AddCreatedComponent(polygon, true, true);
        // An image without a file behind it must not keep the page from being saved.
        map.AddCreatedComponent(new CCompImage("missing.png", CRect(0, 0, 40, 30)), true, true);
        auto* button = new CCompButton(CRect(200, 200, 280, 230));
        // The second argument is checked after reading through IsBaseline().
        button->SetMapName("Second page", true);
        button->GetButtonImpl()->SetText("Go");
        button->GetButtonImpl()->SetStyle(4);
        map.AddCreatedComponent(button, true, true);
        ASSERT_TRUE(map.Save());
    }
    CNetMap back;
    back.SetFullName(path);
    // The head is read before the body.
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    // Copied into a vector for access by index; the components still belong to the page. The
    // checks below rely on them coming back in the order they were added.
    std::vector<CCompBase*> comps(back.GetComponentList().begin(), back.GetComponentList().end());
    ASSERT_EQ(comps.size(), 3u);

    auto* polygon = dynamic_cast<CCompSimple*>(comps[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetType(), 9);
    EXPECT_EQ(polygon->GetNormalRect(1.0), CRect(10, 10, 110, 60));
    ASSERT_NE(polygon->GetDrawBase(), nullptr);
    EXPECT_EQ(polygon->GetDrawBase()->GetPointNumber(), 3);
    EXPECT_EQ(polygon->GetDrawBase()->GetPoint(2), CPoint(50, 50));
    EXPECT_EQ(polygon->GetDrawBase()->GetFillColor(), vexa::ui::RGB(1, 2, 3));

    auto* image = dynamic_cast<CCompImage*>(comps[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetNormalRect(1.0), CRect(0, 0, 40, 30));
    // Empty although the image was created with a name, because the record leaves the file name
    // out.
    EXPECT_EQ(image->GetDrawImage()->GetFileName(), "");

    auto* button = dynamic_cast<CCompButton*>(comps[2]);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetMapName(), "Second page");
    EXPECT_TRUE(button->IsBaseline());
    EXPECT_EQ(button->GetButtonImpl()->GetText(), "Go");
    EXPECT_EQ(button->GetButtonImpl()->GetStyle(), 4);
    // The button must point to the page it was read into, not to the one that wrote it.
    EXPECT_EQ(button->GetNetMap(), &back);
}
