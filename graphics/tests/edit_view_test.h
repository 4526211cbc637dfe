#pragma once
// The fixture of the edit controller tests: a page shown in an EditView (edit_test_support.h) for each
// test. Before is made ahead of the page and goes after it: registrations the page needs, or symbols that
// its devices borrow.

#include "edit_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

namespace edittest {

struct NothingBefore {};

template <class Before = NothingBefore> class EditViewTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(view.Open(page));
    }
    void TearDown() override {
        view.DestroyWindow();
        UiTest::TearDown();
    }

    Before before;
    CNetMap page;
    EditView view;
};

} // namespace edittest
