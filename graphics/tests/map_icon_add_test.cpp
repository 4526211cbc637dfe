// Icons of analysis objects added through the map editor: refused without an edit control or a symbol,
// else added with the object's name and id and a name label of their own.

#include "edit_test_support.h"
#include "graphics/comp/comp_icon_base.h"
#include "graphics/label/comp_label.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

class MapIconAdd : public vexa::ui::testing::AppTest {
protected:
    edittest::GraphicsLibrary library;
    CSymbol symbol{2002};
    CNetMap page;
    edittest::EditView view;

    void SetUp() override {
        AppTest::SetUp();
        symbol.SetOriginWidth(60);
        symbol.SetOriginHeight(30);
        ASSERT_TRUE(view.Open(page));
    }
    ~MapIconAdd() override { page.SetParentWnd(nullptr); }

    // The live labels whose parent is the component.
    std::vector<CCompLabel*> LabelsOf(const CCompBase* comp) {
        std::vector<CCompLabel*> out;
        for (CCompBase* each : page.GetComponentList())
            if (auto* label = dynamic_cast<CCompLabel*>(each);
                label && !label->IsDeleted() &&
                static_cast<uint32_t>(label->GetParentCompID()) == comp->GetObjectID())
                out.push_back(label);
        return out;
    }
};

} // namespace

TEST_F(MapIconAdd, WithoutAnEditControlNothingIsAdded) {
    const std::size_t before = page.GetComponentList().size();
    EXPECT_EQ(page.AddIconComponent(CRect(10, 10, 50, 50), &symbol, nullptr, "P", OVGuid2(7)), nullptr);
    EXPECT_EQ(page.AddIconComponent(CRect(10, 10, 50, 50), nullptr, &view.ctrl, "P", OVGuid2(7)), nullptr);
    EXPECT_EQ(page.GetComponentList().size(), before);
}

TEST_F(MapIconAdd, TheIconIsAppendedNamedAndLabelledWithItsName) {
    CCompIconBase* icon = page.AddIconComponent(CRect(10, 10, 50, 50), &symbol, &view.ctrl, "P", OVGuid2(7));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetType(), 2002);
    EXPECT_EQ(page.GetComponentByID(icon->GetObjectID()), icon);
    EXPECT_EQ(std::string(icon->GetObjectName()), "P");
    EXPECT_EQ(static_cast<long long>(icon->GetObjectGuid()), 7);
    const std::vector<CCompLabel*> labels = LabelsOf(icon);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->GetValueString(), "P");

    // Another icon of another object gets its own label.
    CCompIconBase* other =
        page.AddIconComponent(CRect(100, 10, 140, 50), &symbol, &view.ctrl, "Q", OVGuid2(8));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(LabelsOf(other).size(), 1u);
    EXPECT_EQ(LabelsOf(other).front()->GetValueString(), "Q");
    EXPECT_EQ(LabelsOf(icon).front()->GetValueString(), "P");
}
